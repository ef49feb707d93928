#include "Platform/UI/ImageCodec.h"

#include <cairo.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Foundation/Log.h"

namespace vorn::platform::codec {
namespace {

cairo_status_t writePngChunk(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// libjpeg reports a fatal error by calling error_exit; we jump back to the caller from there.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

SurfaceHandle newSurface(int width, int height) {
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return surface;
}

// Shrinks a picture fed row by row (premultiplied ARGB, top to bottom) into a surface of the output
// size: each output pixel is the mean of the source pixels that fall on it, so a large picture is never
// held whole.
class RowShrinker {
  public:
    bool start(int width, int height, int outWidth, int outHeight) {
        width_ = width;
        height_ = height;
        outWidth_ = outWidth;
        outHeight_ = outHeight;
        surface_ = newSurface(outWidth, outHeight);
        if (!surface_) {
            return false;
        }
        columnOf_.resize(static_cast<std::size_t>(width));
        columnWidths_.assign(static_cast<std::size_t>(outWidth), 0);
        for (int x = 0; x < width; ++x) {
            const int column = static_cast<int>(static_cast<std::int64_t>(x) * outWidth / width);
            columnOf_[static_cast<std::size_t>(x)] = column;
            ++columnWidths_[static_cast<std::size_t>(column)];
        }
        sums_.assign(static_cast<std::size_t>(outWidth) * 4, 0);
        cairo_surface_flush(surface_.get());
        return true;
    }

    void addRow(const std::uint32_t* pixels) {
        if (row_ >= height_) {
            return;
        }
        if (outWidth_ == width_ && outHeight_ == height_) {  // kept at its size: the row as it is
            std::copy(pixels, pixels + width_, outRow(row_++));
            return;
        }
        for (int x = 0; x < width_; ++x) {
            std::uint64_t* sum = &sums_[static_cast<std::size_t>(columnOf_[static_cast<std::size_t>(x)]) * 4];
            const std::uint32_t pixel = pixels[x];
            sum[0] += pixel >> 24;
            sum[1] += (pixel >> 16) & 0xFF;
            sum[2] += (pixel >> 8) & 0xFF;
            sum[3] += pixel & 0xFF;
        }
        ++rowsSummed_;
        ++row_;
        const int nextOutRow = row_ == height_
                                   ? outHeight_
                                   : static_cast<int>(static_cast<std::int64_t>(row_) * outHeight_ / height_);
        if (nextOutRow != outRow_) {
            writeOutRow();
            outRow_ = nextOutRow;
        }
    }

    // The surface once every row came; none before.
    SurfaceHandle finish() {
        if (!surface_ || row_ != height_) {
            return nullptr;
        }
        cairo_surface_mark_dirty(surface_.get());
        return std::move(surface_);
    }

  private:
    std::uint32_t* outRow(int row) {
        unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const int stride = cairo_image_surface_get_stride(surface_.get());
        return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
    }

    void writeOutRow() {
        std::uint32_t* out = outRow(outRow_);
        for (int column = 0; column < outWidth_; ++column) {
            std::uint64_t* sum = &sums_[static_cast<std::size_t>(column) * 4];
            const std::uint64_t count =
                static_cast<std::uint64_t>(rowsSummed_) * columnWidths_[static_cast<std::size_t>(column)];
            const auto mean = [count](std::uint64_t total) {
                return static_cast<std::uint32_t>((total + count / 2) / count);
            };
            out[column] = mean(sum[0]) << 24 | mean(sum[1]) << 16 | mean(sum[2]) << 8 | mean(sum[3]);
            std::fill(sum, sum + 4, 0);
        }
        rowsSummed_ = 0;
    }

    int width_ = 0;
    int height_ = 0;
    int outWidth_ = 0;
    int outHeight_ = 0;
    int row_ = 0;
    int outRow_ = 0;
    int rowsSummed_ = 0;
    std::vector<int> columnOf_;
    std::vector<int> columnWidths_;
    std::vector<std::uint64_t> sums_;
    SurfaceHandle surface_;
};

// The size of a `width` × `height` picture shrunk to cover `box`; a picture less than twice the size it
// needs keeps its own (and its size in points exactly). Of the widths a little above the least one, the
// one whose height comes out whole (or nearest to whole) is taken, so that the picture keeps its
// proportions where its sides allow.
constexpr double kLeastShrink = 0.5;

PixelBox coveringSize(int width, int height, PixelBox box) {
    if (box.width <= 0 || box.height <= 0 || width <= 0 || height <= 0) {
        return {width, height};
    }
    const double shrink = std::min(
        1.0, std::max(static_cast<double>(box.width) / width, static_cast<double>(box.height) / height));
    if (shrink > kLeastShrink) {
        return {width, height};
    }
    constexpr int kWidthsTried = 64;
    const int least = std::max(1, static_cast<int>(std::ceil(width * shrink)));
    int bestWidth = least;
    double bestError = 1;
    for (int candidate = least; candidate <= std::min(width, least + kWidthsTried); ++candidate) {
        const double exactHeight = static_cast<double>(height) * candidate / width;
        const double error = std::fabs(exactHeight - std::round(exactHeight));
        if (error < bestError - 1e-9) {
            bestWidth = candidate;
            bestError = error;
        }
        if (error < 1e-9) {
            break;
        }
    }
    const int outHeight =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * bestWidth / width)));
    return {bestWidth, outHeight};
}

// The largest of libjpeg's fractions 1/1, 1/2, 1/4 and 1/8 that still leaves the picture at least
// `wanted`.
unsigned jpegScaleDenominator(unsigned width, unsigned height, PixelBox wanted) {
    unsigned denominator = 8;
    while (denominator > 1 &&
           ((width + denominator - 1) / denominator < static_cast<unsigned>(wanted.width) ||
            (height + denominator - 1) / denominator < static_cast<unsigned>(wanted.height))) {
        denominator /= 2;
    }
    return denominator;
}

// What a JPEG decoding gives back besides its rows: the file's size, and whether to stop at the header.
struct JpegHeader {
    bool only = false;
    int width = 0;
    int height = 0;
};

// Decodes into `shrinker`, at a fraction of the picture's size where that still covers `box` (or reads
// the header alone). Kept free of objects with destructors because of longjmp: the row buffers and the
// shrinker are the caller's.
bool decodeJpegRows(std::string_view bytes, std::uint64_t maxPixels, PixelBox box, RowShrinker& shrinker,
                    std::vector<unsigned char>& rgb, std::vector<std::uint32_t>& argb, JpegHeader& header,
                    JpegError& error) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    header.width = static_cast<int>(info.image_width);
    header.height = static_cast<int>(info.image_height);
    if (header.only) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    if (static_cast<std::uint64_t>(info.image_width) * info.image_height > maxPixels) {
        std::snprintf(error.message, sizeof error.message, "%u x %u pixels are too many", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    const PixelBox wanted =
        coveringSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height), box);
    info.scale_num = 1;
    info.scale_denom = jpegScaleDenominator(info.image_width, info.image_height, wanted);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    const PixelBox out{std::min(wanted.width, width), std::min(wanted.height, height)};
    if (!shrinker.start(width, height, out.width, out.height)) {
        std::snprintf(error.message, sizeof error.message, "no bitmap of %d x %d pixels", out.width,
                      out.height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    rgb.resize(static_cast<std::size_t>(width) * 3);
    argb.resize(static_cast<std::size_t>(width));
    while (info.output_scanline < info.output_height) {
        unsigned char* row = rgb.data();
        jpeg_read_scanlines(&info, &row, 1);
        for (int x = 0; x < width; ++x) {
            argb[static_cast<std::size_t>(x)] = 0xFF000000u | (std::uint32_t(rgb[x * 3]) << 16) |
                                                (std::uint32_t(rgb[x * 3 + 1]) << 8) | rgb[x * 3 + 2];
        }
        shrinker.addRow(argb.data());
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The PNG being read: its bytes, and how far its rows have come. Once every row that carries data is
// decoded, the library would go on unfolding whatever image data follows (however far it unfolds) and
// read to the chunk's end: the next read stops it there instead.
struct PngInput {
    std::string_view bytes;
    std::size_t at = 0;
    int width = 0;
    int height = 0;
    int passes = 1;
    std::uint64_t rowsWithData = 0;  // rows the library decodes, over all passes
    std::uint64_t rowsDecoded = 0;
    bool rowsFilled = false;
    std::string_view problem;  // the library's word for why it stopped
};

// The library's errors end in its jump back to the reader, which logs them as it sees fit.
void stopOnPngError(png_structp png, png_const_charp message) {
    auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
    input->problem = input->rowsFilled ? std::string_view() : message;  // the library's own static text
    png_longjmp(png, 1);
}

void readPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (input->rowsFilled) {
        png_error(png, "every row is decoded");
    }
    if (input->bytes.size() - input->at < length) {
        png_error(png, "the file ends early");
    }
    std::memcpy(data, input->bytes.data() + input->at, length);
    input->at += length;
}

// Called on every row the library decodes, before it is handed over.
void countPngRow(png_structp png, png_row_infop, png_bytep) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    input->rowsFilled = ++input->rowsDecoded == input->rowsWithData;
}

// The rows that carry data in a PNG of `passes` passes (1, or Adam7's 7; a pass may be empty).
std::uint64_t pngRowsWithData(int width, int height, int passes) {
    if (passes == 1) {
        return static_cast<std::uint64_t>(height);
    }
    std::uint64_t rows = 0;
    for (int pass = 0; pass < passes; ++pass) {
        if (PNG_PASS_COLS(static_cast<png_uint_32>(width), pass) > 0) {
            rows += PNG_PASS_ROWS(static_cast<png_uint_32>(height), pass);
        }
    }
    return rows;
}

void ignorePngWarning(png_structp, png_const_charp) {}

// The colour premultiplied by the alpha, rounded as cairo does.
std::uint32_t premultiplied(std::uint32_t alpha, std::uint32_t colour) {
    const std::uint32_t product = alpha * colour + 0x80;
    return (product + (product >> 8)) >> 8;
}

// Rows of `width` RGBA pixels (straight alpha), as the PNG library gives them, premultiplied into
// cairo's ARGB and handed to `shrinker`.
void addPngRow(const unsigned char* rgba, int width, std::vector<std::uint32_t>& argb,
               RowShrinker& shrinker) {
    for (int x = 0; x < width; ++x) {
        const unsigned char* pixel = &rgba[static_cast<std::size_t>(x) * 4];
        const std::uint32_t alpha = pixel[3];
        argb[static_cast<std::size_t>(x)] = alpha << 24 | premultiplied(alpha, pixel[0]) << 16 |
                                            premultiplied(alpha, pixel[1]) << 8 |
                                            premultiplied(alpha, pixel[2]);
    }
    shrinker.addRow(argb.data());
}

// Chunks of text and colour profiles nothing here reads, whose folded data could unfold at length.
constexpr png_byte kIgnoredPngChunks[] = {'i', 'C', 'C', 'P', '\0', 'i', 'T', 'X', 't', '\0',
                                          't', 'E', 'X', 't', '\0', 'z', 'T', 'X', 't', '\0'};

// Reads a PNG's rows into `rgba`: one row at a time, each handed to `shrinker` (which shrinks it to
// cover `box`) by the caller as it comes; an interlaced PNG, whose rows come in passes, whole. Reading
// stops once every row is filled: image data past them, however far it would unfold, is never read.
// Answers false when the PNG is unreadable; `input` then tells whether its rows were filled all the same
// (the library was stopped reading past them). Kept free of objects with destructors because of the
// library's longjmp: the buffers and the shrinker are the caller's.
bool readPngRows(PngInput& input, PixelBox box, RowShrinker& shrinker, std::vector<unsigned char>& rgba,
                 std::vector<std::uint32_t>& argb) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, stopOnPngError, ignorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &input, readPngBytes);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredPngChunks, 4);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_read_user_transform_fn(png, countPngRow);
    input.passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    input.width = static_cast<int>(png_get_image_width(png, info));
    input.height = static_cast<int>(png_get_image_height(png, info));
    input.rowsWithData = pngRowsWithData(input.width, input.height, input.passes);
    const PixelBox out = coveringSize(input.width, input.height, box);
    const auto rowBytes = static_cast<std::size_t>(input.width) * 4;
    if (png_get_rowbytes(png, info) != rowBytes ||
        !shrinker.start(input.width, input.height, out.width, out.height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    argb.resize(static_cast<std::size_t>(input.width));
    rgba.resize(rowBytes * static_cast<std::size_t>(input.passes == 1 ? 1 : input.height));
    for (int pass = 0; pass < input.passes; ++pass) {
        for (int y = 0; y < input.height; ++y) {
            png_read_row(png, rgba.data() + (input.passes == 1 ? 0 : rowBytes * static_cast<std::size_t>(y)),
                         nullptr);
            if (input.passes == 1) {
                addPngRow(rgba.data(), input.width, argb, shrinker);
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// A PNG's rows into `shrinker`.
bool decodePngRows(std::string_view bytes, PixelBox box, RowShrinker& shrinker) {
    PngInput input{bytes};
    std::vector<unsigned char> rgba;
    std::vector<std::uint32_t> argb;
    const bool read = readPngRows(input, box, shrinker, rgba, argb);
    if (!read && !input.rowsFilled) {
        logFormat("PNG decoding failed: %@", input.problem.empty() ? "no memory" : input.problem);
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(input.width) * 4;
    if (input.passes == 1) {
        if (!read) {
            addPngRow(rgba.data(), input.width, argb,
                      shrinker);  // the last row, stopped before it was handed over
        }
        return true;
    }
    for (int y = 0; y < input.height; ++y) {
        addPngRow(rgba.data() + rowBytes * static_cast<std::size_t>(y), input.width, argb, shrinker);
    }
    return true;
}

// A whole surface fed through a shrinker.
SurfaceHandle shrinkSurface(cairo_surface_t* surface, PixelBox out) {
    RowShrinker shrinker;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (!shrinker.start(width, height, out.width, out.height)) {
        return nullptr;
    }
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        shrinker.addRow(
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride));
    }
    return shrinker.finish();
}

bool encodeJpegPixels(const std::vector<unsigned char>& rgb, int width, int height, int quality,
                      unsigned char*& output, unsigned long& outputSize, JpegError& error) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output, &outputSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row =
            const_cast<unsigned char*>(rgb.data() + static_cast<std::size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Width and height of the IHDR chunk, which a PNG file holds right after its signature; none when it
// does not.
std::optional<std::pair<std::uint64_t, std::uint64_t>> pngDimensions(std::string_view bytes) {
    constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 4 + 4;  // signature, length, "IHDR", width, height
    if (bytes.size() < kHeaderEnd || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const auto bigEndian = [&bytes](std::size_t at) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return std::pair{bigEndian(16), bigEndian(20)};
}

// The PNG's size when its header names one within `maxPixels`; logs the refusal otherwise.
std::optional<std::pair<std::uint64_t, std::uint64_t>> pngSizeWithin(std::string_view bytes,
                                                                     std::uint64_t maxPixels) {
    const auto dimensions = pngDimensions(bytes);
    if (!dimensions || dimensions->first * dimensions->second > maxPixels) {
        logFormat("PNG refused: its header claims no size or more than %@ pixels", maxPixels);
        return std::nullopt;
    }
    return dimensions;
}

CoveringSurface decodePngCovering(std::string_view bytes, PixelBox box, std::uint64_t maxPixels) {
    const auto dimensions = pngSizeWithin(bytes, maxPixels);
    if (!dimensions) {
        return {};
    }
    RowShrinker shrinker;
    if (!decodePngRows(bytes, box, shrinker)) {
        return {};
    }
    SurfaceHandle surface = shrinker.finish();
    if (!surface) {
        return {};
    }
    const double shrink = static_cast<double>(cairo_image_surface_get_width(surface.get())) /
                          static_cast<double>(dimensions->first);
    return {std::move(surface), shrink};
}

CoveringSurface decodeJpegCovering(std::string_view bytes, PixelBox box, std::uint64_t maxPixels) {
    RowShrinker shrinker;
    std::vector<unsigned char> rgb;
    std::vector<std::uint32_t> argb;
    JpegHeader header;
    JpegError error{};
    if (!decodeJpegRows(bytes, maxPixels, box, shrinker, rgb, argb, header, error)) {
        logFormat("JPEG decoding failed: %@", error.message);
        return {};
    }
    SurfaceHandle surface = shrinker.finish();
    if (!surface) {
        return {};
    }
    const double shrink = static_cast<double>(cairo_image_surface_get_width(surface.get())) / header.width;
    return {std::move(surface), shrink};
}

}  // namespace

bool looksLikePng(std::string_view bytes) {
    return bytes.size() >= 8 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n";
}

bool looksLikeJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && bytes.substr(0, 3) == "\xff\xd8\xff";
}

SurfaceHandle decodePng(std::string_view bytes, std::uint64_t maxPixels) {
    if (!looksLikePng(bytes)) {
        return nullptr;
    }
    return decodePngCovering(bytes, {}, maxPixels).surface;
}

SurfaceHandle decodeJpeg(std::string_view bytes, std::uint64_t maxPixels) {
    if (!looksLikeJpeg(bytes)) {
        return nullptr;
    }
    return decodeJpegCovering(bytes, {}, maxPixels).surface;
}

std::optional<std::uint64_t> claimedPixels(std::string_view bytes) {
    if (looksLikePng(bytes)) {
        const auto dimensions = pngDimensions(bytes);
        return dimensions ? std::optional(dimensions->first * dimensions->second) : std::nullopt;
    }
    if (looksLikeJpeg(bytes)) {
        RowShrinker unused;
        std::vector<unsigned char> rgb;
        std::vector<std::uint32_t> argb;
        JpegHeader header{.only = true};
        JpegError error{};
        if (!decodeJpegRows(bytes, 0, {}, unused, rgb, argb, header, error)) {
            return std::nullopt;
        }
        return static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height);
    }
    return std::nullopt;
}

CoveringSurface decodeCovering(std::string_view bytes, PixelBox box, std::uint64_t maxPixels) {
    if (looksLikePng(bytes)) {
        return decodePngCovering(bytes, box, maxPixels);
    }
    if (looksLikeJpeg(bytes)) {
        return decodeJpegCovering(bytes, box, maxPixels);
    }
    return {};
}

CoveringSurface shrinkToCover(cairo_surface_t* surface, PixelBox box) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const PixelBox out = coveringSize(width, height, box);
    if (out.width == width && out.height == height) {
        return {};
    }
    return {shrinkSurface(surface, out), static_cast<double>(out.width) / width};
}

SurfaceHandle copySurface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    SurfaceHandle copy =
        newSurface(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    if (!copy) {
        return nullptr;
    }
    cairo_t* cr = cairo_create(copy.get());
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

std::string encodePng(cairo_surface_t* surface) {
    std::string bytes;
    if (cairo_surface_write_to_png_stream(surface, writePngChunk, &bytes) != CAIRO_STATUS_SUCCESS) {
        logLine("PNG encoding failed");
        return {};
    }
    return bytes;
}

std::string encodeJpeg(cairo_surface_t* surface, double quality) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (width <= 0 || height <= 0) {
        return {};
    }
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // JPEG has no transparency: the premultiplied channels are the picture laid on black.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        unsigned char* target = rgb.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            target[x * 3] = static_cast<unsigned char>((row[x] >> 16) & 0xFF);
            target[x * 3 + 1] = static_cast<unsigned char>((row[x] >> 8) & 0xFF);
            target[x * 3 + 2] = static_cast<unsigned char>(row[x] & 0xFF);
        }
    }
    const int libjpegQuality = std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100);
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    JpegError error{};
    const bool encoded = encodeJpegPixels(rgb, width, height, libjpegQuality, output, outputSize, error);
    std::string bytes;
    if (encoded) {
        bytes.assign(reinterpret_cast<const char*>(output), outputSize);
    } else {
        logFormat("JPEG encoding failed: %@", error.message);
    }
    std::free(output);
    return bytes;
}

}  // namespace vorn::platform::codec
