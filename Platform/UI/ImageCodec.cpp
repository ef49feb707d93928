#include "Platform/UI/ImageCodec.h"

#include <cairo.h>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "Platform/Foundation/Log.h"

namespace vorn::platform::codec {
namespace {

struct PngReader {
    std::string_view bytes;
    std::size_t at = 0;
};

cairo_status_t readPngChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->bytes.size() - reader->at < length) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(data, reader->bytes.data() + reader->at, length);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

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

// Decodes into `rgb` (3 bytes a pixel). Kept free of objects with destructors because of longjmp.
bool decodeJpegPixels(std::string_view bytes, std::uint64_t maxPixels, std::vector<unsigned char>& rgb,
                      int& width, int& height, JpegError& error) {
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
    if (static_cast<std::uint64_t>(info.image_width) * info.image_height > maxPixels) {
        std::snprintf(error.message, sizeof error.message, "%u x %u pixels are too many", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    while (info.output_scanline < info.output_height) {
        unsigned char* row = rgb.data() + static_cast<std::size_t>(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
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

// Width times height of the IHDR chunk, which a PNG file holds right after its signature; none when
// it does not.
std::optional<std::uint64_t> pngPixelCount(std::string_view bytes) {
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
    return bigEndian(16) * bigEndian(20);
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
    const std::optional<std::uint64_t> pixels = pngPixelCount(bytes);
    if (!pixels || *pixels > maxPixels) {
        logFormat("PNG refused: its header claims no size or more than %@ pixels", maxPixels);
        return nullptr;
    }
    PngReader reader{bytes};
    SurfaceHandle decoded(cairo_image_surface_create_from_png_stream(readPngChunk, &reader));
    if (cairo_surface_status(decoded.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    if (cairo_image_surface_get_format(decoded.get()) == CAIRO_FORMAT_ARGB32) {
        return decoded;
    }
    // Opaque or grey pictures come in other formats: every bitmap of ours is ARGB32.
    SurfaceHandle converted = newSurface(cairo_image_surface_get_width(decoded.get()),
                                         cairo_image_surface_get_height(decoded.get()));
    if (!converted) {
        return nullptr;
    }
    cairo_t* cr = cairo_create(converted.get());
    cairo_set_source_surface(cr, decoded.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return converted;
}

SurfaceHandle decodeJpeg(std::string_view bytes, std::uint64_t maxPixels) {
    if (!looksLikeJpeg(bytes)) {
        return nullptr;
    }
    std::vector<unsigned char> rgb;
    int width = 0;
    int height = 0;
    JpegError error{};
    if (!decodeJpegPixels(bytes, maxPixels, rgb, width, height, error)) {
        logFormat("JPEG decoding failed: %@", error.message);
        return nullptr;
    }
    SurfaceHandle surface = newSurface(width, height);
    if (!surface) {
        return nullptr;
    }
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const unsigned char* source = rgb.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            row[x] = 0xFF000000u | (std::uint32_t(source[x * 3]) << 16) |
                     (std::uint32_t(source[x * 3 + 1]) << 8) | source[x * 3 + 2];
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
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
