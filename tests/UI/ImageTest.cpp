#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DecodedPictureCache.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageCodec.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/PictureDecoding.h"
#include "Platform/UI/Screen.h"
#include "tests/Support/TempFolder.h"

namespace vorn::platform {
namespace {

// A picture whose left half is red and right half blue.
ImagePtr twoColours(Size size, double scale = 1) {
    GraphicsContext context(size, false, scale);
    context.fill(Rect(0, 0, size.width / 2, size.height), Color::rgba(1, 0, 0));
    context.fill(Rect(size.width / 2, 0, size.width / 2, size.height), Color::rgba(0, 0, 1));
    return context.makeImage();
}

void expectColor(const Color& actual, const Color& expected, double tolerance = 0.02) {
    EXPECT_NEAR(actual.red, expected.red, tolerance);
    EXPECT_NEAR(actual.green, expected.green, tolerance);
    EXPECT_NEAR(actual.blue, expected.blue, tolerance);
    EXPECT_NEAR(actual.alpha, expected.alpha, tolerance);
}

TEST(Image, PngRoundTripKeepsPixelsAndTransparency) {
    GraphicsContext context({4, 2}, false, 1);
    context.fill(Rect(0, 0, 2, 2), Color::rgba(0, 1, 0, 0.5));
    const ImagePtr decoded = Image::fromData(context.makeImage()->pngData());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 4);
    EXPECT_EQ(decoded->pixelHeight(), 2);
    expectColor(decoded->pixelAt(0, 0), Color::rgba(0, 1, 0, 0.5));
    EXPECT_EQ(decoded->pixelAt(3, 1), Color::clear());
}

TEST(Image, PicturesClaimingMorePixelsThanAllowedAreRefusedBeforeDecoding) {
    const ImagePtr picture = twoColours({64, 32});  // 2048 pixels
    for (const std::string& bytes : {picture->pngData(), picture->jpegData(0.9)}) {
        const bool png = codec::looksLikePng(bytes);
        SCOPED_TRACE(png ? "PNG" : "JPEG");
        const auto decode = [&](std::uint64_t limit) {
            return png ? codec::decodePng(bytes, limit) : codec::decodeJpeg(bytes, limit);
        };
        EXPECT_TRUE(decode(2048));
        EXPECT_FALSE(decode(2047));
    }

    // Small files whose headers claim 65535 × 65535 pixels: no picture, and no bitmap of 16 GiB tried.
    std::string png = picture->pngData();
    png.replace(16, 8, std::string("\0\0\xff\xff\0\0\xff\xff", 8));
    EXPECT_FALSE(Image::fromData(png));
    std::string jpeg = picture->jpegData(0.9);
    const std::size_t frame = jpeg.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    jpeg.replace(frame + 5, 4, "\xff\xff\xff\xff");
    EXPECT_FALSE(Image::fromData(jpeg));
}

// A PNG chunk: its length, type, data and checksum.
std::string pngChunk(std::string_view type, std::string_view data) {
    std::string chunk;
    for (const int shift : {24, 16, 8, 0}) {
        chunk += static_cast<char>((data.size() >> shift) & 0xFF);
    }
    chunk.append(type).append(data);
    const auto crc = crc32(crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4),
                           reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    for (const int shift : {24, 16, 8, 0}) {
        chunk += static_cast<char>((crc >> shift) & 0xFF);
    }
    return chunk;
}

// An RGBA picture of `side` × `side` pixels, left half opaque red, right half half-transparent green,
// whose image data goes on with `moreZeros` zero bytes past its rows; with `moreZeros` the file ends
// inside its image data, which claims more bytes still.
std::string squarePng(int side, std::size_t moreZeros) {
    std::string rows;
    for (int y = 0; y < side; ++y) {
        rows += '\0';  // no filter
        for (int x = 0; x < side; ++x) {
            rows += x < side / 2 ? std::string("\xff\0\0\xff", 4) : std::string("\0\xff\0\x80", 4);
        }
    }
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::string folded;
    const std::string zeros(1 << 20, '\0');
    const auto fold = [&](std::string_view bytes, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream.avail_in = static_cast<uInt>(bytes.size());
        std::array<unsigned char, 64 * 1024> out{};
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            folded.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    fold(rows, moreZeros > 0 ? Z_NO_FLUSH : Z_FINISH);
    for (std::size_t added = 0; added < moreZeros; added += zeros.size()) {
        fold(zeros, Z_NO_FLUSH);
    }
    deflateEnd(&stream);
    const std::string sideBytes{'\0', '\0', static_cast<char>(side >> 8), static_cast<char>(side & 0xFF)};
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) +
                      pngChunk("IHDR", sideBytes + sideBytes + std::string("\x08\x06\0\0\0", 5));
    if (moreZeros == 0) {
        return png + pngChunk("IDAT", folded) + pngChunk("IEND", "");
    }
    std::string idat = pngChunk("IDAT", folded + std::string(1000, '\0'));
    return png + idat.substr(0, 8 + folded.size());  // cut short, before the chunk's end
}

// `picture` written as an interlaced PNG (its rows come in seven passes).
std::string interlacedPng(const Image& picture) {
    const int width = picture.pixelWidth();
    const int height = picture.pixelHeight();
    std::vector<png_byte> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color colour = picture.pixelAt(x, y);
            for (const double channel : {colour.red, colour.green, colour.blue, colour.alpha}) {
                pixels.push_back(static_cast<png_byte>(std::lround(channel * 255)));
            }
        }
    }
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back(pixels.data() + static_cast<std::size_t>(y) * width * 4);
    }
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// A PNG whose image data unfolds far past the rows its header declares is decoded from those rows alone:
// nothing after them is read (here 32 MB of zeros more, then a file cut short, which reading on would
// fail on). Pictures of every kind of row decode alike: plain and interlaced, kept or shrunk.
TEST(Image, PngDecodingStopsOnceTheDeclaredRowsAreFilled) {
    const std::string plain = squarePng(16, 0);
    const ImagePtr interlacedSource = Image::fromData(plain);
    ASSERT_TRUE(interlacedSource);
    const std::string interlaced = interlacedPng(*interlacedSource);
    const std::string unfoldingPast = squarePng(16, 32 << 20);
    const struct {
        const char* what;
        std::string bytes;
        codec::PixelBox box;
        int side;
    } cases[] = {
        {"plain", plain, {}, 16},
        {"data past its rows", unfoldingPast, {}, 16},
        {"data past its rows, shrunk", unfoldingPast, {8, 8}, 8},
        {"interlaced", interlaced, {}, 16},
        {"interlaced, shrunk", interlaced, {8, 8}, 8},
    };
    for (const auto& [what, bytes, box, side] : cases) {
        SCOPED_TRACE(what);
        const ImagePtr decoded = decodePicture(bytes, box);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->pixelWidth(), side);
        EXPECT_EQ(decoded->pixelHeight(), side);
        expectColor(decoded->pixelAt(0, side - 1), Color::rgba(1, 0, 0));
        expectColor(decoded->pixelAt(side - 1, 0), Color::rgba(0, 1, 0, 0x80 / 255.0));
    }
}

// Hears what a picker hands over.
struct PickedPictures : ImagePickerControllerDelegate {
    void didFinishPickingImage(ImagePickerController&, const ImagePtr& image) override {
        picked.push_back(image);
    }
    void imagePickerControllerDidCancel(ImagePickerController&) override {}
    std::vector<ImagePtr> picked;
};

// A picked photo is decoded no larger than it covers the box it is sent at, never at its full size, and
// keeps its size in points; a file that gives no picture says why, and nothing is handed over.
TEST(ImagePicker, APickedPictureIsDecodedForTheBoxItIsSentAtOrSaysWhyItGivesNone) {
    const testing::TempFolder folder;
    const FileManager& files = FileManager::defaultManager();
    const codec::PixelBox box = ImagePickerController::pickedPictureBox();
    const Size photoSize{box.width * 2.5 + 100, box.height * 2.5};
    const ImagePtr photo = twoColours(photoSize);
    std::string tooManyPixels = twoColours({4, 2})->pngData();
    tooManyPixels.replace(16, 8, std::string("\0\0\xff\xff\0\0\xff\xff", 8));
    const struct {
        const char* name;
        std::string bytes;
        PictureFileReading::Problem problem;
    } files_[] = {
        {"photo.jpg", photo->jpegData(0.9), PictureFileReading::Problem::none},
        {"photo.png", photo->pngData(), PictureFileReading::Problem::none},
        {"notes.txt", "not a picture", PictureFileReading::Problem::notAPicture},
        {"huge.png", tooManyPixels, PictureFileReading::Problem::tooManyPixels},
    };
    for (const auto& [name, bytes, problem] : files_) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(files.writeAtomically(folder.path() + "/" + name, bytes));
        PickedPictures owner;
        ImagePickerController picker(ImagePickerSource::PhotoLibrary);
        picker.setDelegate(&owner);
        const PictureFileReading reading = picker.pickImageFile(folder.path() + "/" + name);
        EXPECT_EQ(reading.problem, problem);
        if (problem != PictureFileReading::Problem::none) {
            EXPECT_TRUE(owner.picked.empty());
            continue;
        }
        ASSERT_EQ(owner.picked.size(), 1U);
        const ImagePtr& picked = owner.picked[0];
        EXPECT_EQ(picked->size(), photoSize);
        EXPECT_GE(picked->pixelHeight(), box.height);  // it covers the box
        EXPECT_LT(picked->pixelHeight(), 2 * box.height);
        expectColor(picked->pixelAt(10, 10), Color::rgba(1, 0, 0), 0.05);
    }
    ImagePickerController picker(ImagePickerSource::Camera);
    EXPECT_EQ(picker.pickImageFile(folder.path() + "/missing.jpg").problem,
              PictureFileReading::Problem::missing);
    const PictureFileReading folderRead = picker.pickImageFile(folder.path());
    EXPECT_EQ(folderRead.problem, PictureFileReading::Problem::unreadable);
    EXPECT_NE(folderRead.detail.find(folder.path()), std::string::npos) << folderRead.detail;
}

TEST(Image, JpegRoundTripIsCloseAndSmallerAtLowQuality) {
    const ImagePtr picture = twoColours({64, 32});
    const std::string best = picture->jpegData(1.0);
    const std::string rough = picture->jpegData(0.1);
    ASSERT_FALSE(best.empty());
    EXPECT_LT(rough.size(), best.size());
    const ImagePtr decoded = Image::fromData(best);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), (Size{64, 32}));
    expectColor(decoded->pixelAt(8, 16), Color::rgba(1, 0, 0), 0.05);
    expectColor(decoded->pixelAt(56, 16), Color::rgba(0, 0, 1), 0.05);
}

TEST(Image, BadBytesGiveNoPicture) {
    EXPECT_FALSE(Image::fromData(""));
    EXPECT_FALSE(Image::fromData("not a picture"));
    EXPECT_FALSE(Image::fromData(std::string("\x89PNG\r\n\x1a\n", 8) + "broken"));
    EXPECT_FALSE(Image::fromData("\xff\xd8\xff broken jpeg"));
}

TEST(Image, OnlyRegularFilesUpToTheLargestPictureAreRead) {
    // A device that never ends, a folder and a missing file are no picture, and reading them ends.
    EXPECT_FALSE(Image::fromFile("/dev/zero"));
    EXPECT_FALSE(Image::fromFile("/tmp"));
    EXPECT_FALSE(Image::fromFile("/no/such/picture.png"));
    const testing::TempFolder folder;
    const std::string picture = folder.path() + "/two.png";
    ASSERT_TRUE(FileManager::defaultManager().writeAtomically(picture, twoColours({4, 2})->pngData()));
    EXPECT_TRUE(Image::fromFile(picture));
}

TEST(Image, ScaleIsPixelsPerPoint) {
    const ImagePtr retina = twoColours({10, 5}, 2);
    EXPECT_EQ(retina->pixelWidth(), 20);
    EXPECT_EQ(retina->size(), (Size{10, 5}));
}

TEST(Image, StretchedDrawingKeepsCapsAndClippingCuts) {
    // A 3 × 1 picture: red, green, blue; caps of one point on each side.
    GraphicsContext source({3, 1}, false, 1);
    source.fill(Rect(0, 0, 1, 1), Color::rgba(1, 0, 0));
    source.fill(Rect(1, 0, 1, 1), Color::rgba(0, 1, 0));
    source.fill(Rect(2, 0, 1, 1), Color::rgba(0, 0, 1));
    const ImagePtr capped = source.makeImage()->resizable({0, 1, 0, 1});

    GraphicsContext wide({10, 1}, false, 1);
    wide.clipTo(Rect(0, 0, 9, 1));
    wide.drawImage(*capped, Rect(0, 0, 10, 1));
    const ImagePtr drawn = wide.makeImage();
    expectColor(drawn->pixelAt(0, 0), Color::rgba(1, 0, 0));
    expectColor(drawn->pixelAt(5, 0), Color::rgba(0, 1, 0));
    expectColor(drawn->pixelAt(8, 0), Color::rgba(0, 1, 0));
    EXPECT_EQ(drawn->pixelAt(9, 0), Color::clear());  // the blue cap lies outside the clip
}

TEST(Image, NamedPicturesComeFromTheBundleWithTheirName) {
    testing::TempFolder bundle;
    const std::string png = twoColours({4, 4}, 2)->pngData();
    bundle.write("tip_ok_bg@2x.png", png);
    bundle.write("plain.png", twoColours({4, 4})->pngData());
    testing::TempFolder data;
    Environment::configure(bundle.path(), data.path());

    const ImagePtr retina = Image::named("tip_ok_bg");
    ASSERT_TRUE(retina);
    EXPECT_EQ(retina->scale(), 2);
    EXPECT_EQ(retina->name(), "tip_ok_bg");
    const ImagePtr plain = Image::named("plain.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->scale(), 1);
    EXPECT_EQ(plain->name(), "plain.png");
    EXPECT_FALSE(Image::named("missing"));
    EXPECT_FALSE(Image::named("../outside"));
}

TEST(Image, LargePicturesAreDecodedAtTheSizeTheyAreShownAndKeepTheirSizeInPoints) {
    // Left half red, right half blue; the top half's green band half transparent.
    GraphicsContext context({400, 200}, false, 1);
    context.fill(Rect(0, 40, 200, 160), Color::rgba(1, 0, 0));
    context.fill(Rect(200, 40, 200, 160), Color::rgba(0, 0, 1));
    context.fill(Rect(0, 0, 400, 40), Color::rgba(0, 1, 0, 0.5));
    const ImagePtr original = context.makeImage();
    struct Case {
        const char* what;
        std::string bytes;
        codec::PixelBox box;
        int width;  // pixels decoded
        int height;
    };
    const Case cases[] = {
        {"PNG shrunk to cover the box", original->pngData(), {50, 50}, 100, 50},
        {"JPEG shrunk by the library", original->jpegData(0.95), {50, 50}, 100, 50},
        {"JPEG between the library's fractions", original->jpegData(0.95), {80, 20}, 80, 40},
        {"a box larger than the picture", original->pngData(), {1000, 1000}, 400, 200},
        {"no box", original->jpegData(0.95), {0, 0}, 400, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(codec::claimedPixels(c.bytes), 400u * 200u);
        const ImagePtr decoded = decodePicture(c.bytes, c.box);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->pixelWidth(), c.width);
        EXPECT_EQ(decoded->pixelHeight(), c.height);
        EXPECT_NEAR(decoded->size().width, 400, 0.01);
        EXPECT_NEAR(decoded->size().height, 200, 0.01);
        const auto at = [&](double x, double y) {
            return decoded->pixelAt(static_cast<int>(x * c.width), static_cast<int>(y * c.height));
        };
        expectColor(at(0.1, 0.6), Color::rgba(1, 0, 0), 0.05);
        expectColor(at(0.9, 0.6), Color::rgba(0, 0, 1), 0.05);
        if (codec::looksLikePng(c.bytes)) {
            expectColor(at(0.5, 0.05), Color::rgba(0, 1, 0, 0.5), 0.02);
        }
    }
    // A decoded picture shrinks again by the same rule, into a new picture of the same size in points.
    const ImagePtr shrunk = shrinkPicture(original, {50, 50});
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(shrunk->pixelWidth(), 100);
    EXPECT_EQ(shrunk->pixelHeight(), 50);
    EXPECT_NEAR(shrunk->size().width, 400, 0.01);
    EXPECT_NEAR(shrunk->size().height, 200, 0.01);
    expectColor(shrunk->pixelAt(10, 30), Color::rgba(1, 0, 0), 0.05);
    expectColor(shrunk->pixelAt(90, 30), Color::rgba(0, 0, 1), 0.05);
    EXPECT_EQ(shrinkPicture(original, {300, 100}), original);  // less than twice: kept as it is
    // A picture keeps its proportions where its sides allow; one less than twice the size it needs keeps
    // its own size.
    const ImagePtr sides = decodePicture(twoColours({70, 50})->pngData(), {20, 20});
    ASSERT_TRUE(sides);
    EXPECT_EQ(sides->pixelWidth(), 28);
    EXPECT_EQ(sides->pixelHeight(), 20);
    const ImagePtr near = decodePicture(twoColours({70, 50})->pngData(), {40, 30});
    ASSERT_TRUE(near);
    EXPECT_EQ(near->pixelWidth(), 70);
    EXPECT_EQ(near->size(), (Size{70, 50}));
    EXPECT_FALSE(decodePicture("not a picture", {2, 2}));
    EXPECT_FALSE(codec::claimedPixels("not a picture"));
}

// The bundle's pictures are shown in the screen's bars, buttons and backgrounds, never larger than the
// screen: a huge file is decoded for the box it covers, keeping its size in points and its name.
TEST(Image, BundlePicturesAreDecodedForTheBoxTheyCover) {
    testing::TempFolder bundle;
    bundle.write("huge@2x.png", twoColours({1024, 1024}, 2)->pngData());  // 2048 × 2048 pixels
    testing::TempFolder data;
    Environment::configure(bundle.path(), data.path());
    const codec::PixelBox screen = screenPixelBox();
    ASSERT_LT(screen.width, 1024);

    const ImagePtr named = Image::named("huge");
    const ImagePtr icon = decodePictureFile(bundle.file("huge@2x.png"), {56, 56});
    for (const ImagePtr& picture : {named, icon}) {
        ASSERT_TRUE(picture);
        EXPECT_LT(picture->pixelWidth(), 2048);
        EXPECT_EQ(picture->size(), (Size{1024, 1024}));
        expectColor(picture->pixelAt(1, picture->pixelHeight() / 2), Color::rgba(1, 0, 0), 0.05);
    }
    EXPECT_EQ(named->name(), "huge");
    EXPECT_GE(named->pixelHeight(), std::max(screen.width, screen.height));
    EXPECT_LT(named->pixelHeight(), 2 * std::max(screen.width, screen.height));
    EXPECT_EQ(icon->name(), "huge@2x.png");
    EXPECT_LT(icon->pixelWidth(), 2 * 56);
    EXPECT_FALSE(decodePictureFile(bundle.file("missing.png")));

    // Asked for with the points it is shown at, it is decoded for those and kept under them: asked again,
    // it is not decoded again, while the screenful is only shared while held.
    const ImagePtr arrow = Image::named("huge", {30, 30});
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->size(), (Size{1024, 1024}));
    EXPECT_LT(arrow->pixelWidth(), 2 * pixelBoxForPoints({30, 30}).width);
    EXPECT_EQ(arrow->name(), "huge");
    const std::size_t decoded = DecodedPictureCache::shared().insertions();
    EXPECT_EQ(Image::named("huge", {30, 30}), arrow);
    EXPECT_EQ(Image::named("huge"), named);
    EXPECT_EQ(DecodedPictureCache::shared().insertions(), decoded);
}

// A picture view shares a bundle picture decoded for the whole screen; once it knows the box it draws the
// picture in, it keeps a copy shrunk to that box (same points, name and stretch caps), so the screenful
// can go. A picture drawn at its own size, or not far larger than drawn, is kept as it is.
TEST(ImageView, KeepsAPictureShrunkToThePixelsItIsDrawnAt) {
    const ImagePtr screenful = twoColours({960, 960})->withName("icon.png")->resizable({5, 0, 0, 0});
    const ImagePtr small = twoColours({60, 60});
    struct Case {
        const char* what;
        ImagePtr picture;
        Rect frame;
        ContentMode mode;
        bool shrunk;
    };
    const Case cases[] = {
        {"an icon's box", screenful, {0, 0, 40, 40}, ContentMode::ScaleToFill, true},
        {"fitted into a strip", screenful, {0, 0, 320, 30}, ContentMode::ScaleAspectFit, true},
        {"not laid out", screenful, {}, ContentMode::ScaleToFill, false},
        {"drawn at its own size", screenful, {0, 0, 40, 40}, ContentMode::Center, false},
        {"not far larger", small, {0, 0, 40, 40}, ContentMode::ScaleToFill, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageView view(c.frame);
        view.setContentMode(c.mode);
        view.setImage(c.picture);
        view.setHighlightedImage(c.picture);
        for (const ImagePtr& kept : {view.image(), view.highlightedImage()}) {
            ASSERT_TRUE(kept);
            EXPECT_EQ(kept != c.picture, c.shrunk);
            EXPECT_EQ(kept->size(), c.picture->size());
            EXPECT_EQ(kept->name(), c.picture->name());
            EXPECT_EQ(kept->capInsets(), c.picture->capInsets());
        }
        if (c.shrunk) {
            const codec::PixelBox need = pixelBoxShowing(view, view.imageRect().size);
            EXPECT_GE(view.image()->pixelWidth(), need.width);
            EXPECT_LT(view.image()->pixelWidth(), 2 * std::max(need.width, need.height));
            expectColor(view.image()->pixelAt(1, 1), Color::rgba(1, 0, 0), 0.05);
        }
    }

    ImageView later;
    later.setImage(screenful);
    EXPECT_EQ(later.image(), screenful);
    later.setFrame({0, 0, 57, 57});  // laid out: shrunk then
    EXPECT_LT(later.image()->pixelWidth(), screenful->pixelWidth() / 2);
}

// A button shares a bundle picture decoded for the whole screen; once it knows its bounds it keeps its
// images and backgrounds, in every state, shrunk to the pixels of those bounds (same points, name and
// stretch caps), and a background drawn stretched over the bounds still fills them as before.
TEST(Button, KeepsItsPicturesShrunkToThePixelsOfItsBounds) {
    const ImagePtr screenful =
        twoColours({1024, 1024})->withName("form-btn-bg-01.png")->resizable({5, 0, 0, 0});
    const ImagePtr small = twoColours({60, 60});
    struct Case {
        const char* what;
        ImagePtr picture;
        bool background;
        Rect frameFirst;  // the frame it is made with
        Rect frameLater;  // the frame it is given after its pictures; none to keep the first
        bool shrunk;
    };
    const Case cases[] = {
        {"an image, laid out first", screenful, false, {0, 0, 60, 30}, {}, true},
        {"a background, laid out first", screenful, true, {0, 0, 60, 30}, {}, true},
        {"a background, laid out later", screenful, true, {}, {10, 10, 120, 44}, true},
        {"an image, never laid out", screenful, false, {}, {}, false},
        {"not far larger than its bounds", small, true, {0, 0, 40, 40}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button button(c.frameFirst);
        for (const unsigned state : {ControlState::Normal, ControlState::Highlighted}) {
            c.background ? button.setBackgroundImage(c.picture, state) : button.setImage(c.picture, state);
        }
        if (c.frameLater.width() > 0) {
            button.setFrame(c.frameLater);
        }
        for (const unsigned state : {ControlState::Normal, ControlState::Highlighted}) {
            const ImagePtr kept =
                c.background ? button.backgroundImageForState(state) : button.imageForState(state);
            ASSERT_TRUE(kept);
            EXPECT_EQ(kept != c.picture, c.shrunk);
            EXPECT_EQ(kept->size(), c.picture->size());
            EXPECT_EQ(kept->name(), c.picture->name());
            EXPECT_EQ(kept->capInsets(), c.picture->capInsets());
            if (!c.shrunk) {
                continue;
            }
            const codec::PixelBox need = pixelBoxShowing(button, button.bounds().size);
            EXPECT_GE(std::max(kept->pixelWidth(), kept->pixelHeight()), std::max(need.width, need.height));
            EXPECT_LT(std::max(kept->pixelWidth(), kept->pixelHeight()),
                      2 * std::max(need.width, need.height));
            // Stretched over the bounds at the screen's pixels, it fills them: red on the left, blue on the
            // right, from the top cap to the bottom.
            const Size bounds = button.bounds().size;
            GraphicsContext context(bounds, false, Screen::main().scale());
            context.drawImage(*kept, Rect({0, 0}, bounds));
            const ImagePtr drawn = context.makeImage();
            const int bottom = drawn->pixelHeight() - 1;
            for (const int y : {0, drawn->pixelHeight() / 2, bottom}) {
                expectColor(drawn->pixelAt(1, y), Color::rgba(1, 0, 0), 0.05);
                expectColor(drawn->pixelAt(drawn->pixelWidth() - 2, y), Color::rgba(0, 0, 1), 0.05);
            }
        }
    }
}

TEST(Image, TheDecodedPictureCacheKeepsTheMostRecentlyUsedWithinItsBytes) {
    const ImagePtr a = twoColours({10, 10});
    const std::size_t cost = DecodedPictureCache::costOf(*a);
    ASSERT_EQ(cost, 400u);
    DecodedPictureCache cache(3 * cost);
    cache.insert("a", a);
    cache.insert("b", twoColours({10, 10}));
    cache.insert("c", twoColours({10, 10}));
    EXPECT_EQ(cache.find("a"), a);  // now the most recently used: b is the oldest
    cache.insert("d", twoColours({10, 10}));
    EXPECT_FALSE(cache.find("b"));
    EXPECT_TRUE(cache.find("c"));
    EXPECT_TRUE(cache.find("d"));
    EXPECT_EQ(cache.find("a"), a);
    EXPECT_EQ(cache.bytes(), 3 * cost);

    cache.insert("a", twoColours({10, 20}));  // replaced: the old one's bytes go
    EXPECT_EQ(cache.bytes(), 4 * cost - cost);
    EXPECT_FALSE(cache.find("c"));
    cache.insert("huge", twoColours({40, 40}));  // larger than the whole cache: not kept, nothing dropped
    EXPECT_FALSE(cache.find("huge"));
    EXPECT_TRUE(cache.find("d"));
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_FALSE(cache.find("d"));

    // A picture over the largest it keeps is shared while something holds it, and costs the cache nothing.
    DecodedPictureCache bounded(3 * cost, cost);
    ImagePtr screenful = twoColours({10, 20});
    bounded.insert("small", twoColours({10, 10}));
    bounded.insert("screenful", screenful);
    EXPECT_EQ(bounded.find("screenful"), screenful);
    EXPECT_EQ(bounded.bytes(), cost);
    screenful.reset();  // let go by its last holder
    EXPECT_FALSE(bounded.find("screenful"));
    EXPECT_TRUE(bounded.find("small"));
}

TEST(Image, NamedPicturesAreDecodedOnceAndDecodedAgainOnceDropped) {
    testing::TempFolder bundle;
    bundle.write("bubble.png", twoColours({4, 4})->pngData());
    testing::TempFolder data;
    Environment::configure(bundle.path(), data.path());

    const ImagePtr first = Image::named("bubble");
    ASSERT_TRUE(first);
    EXPECT_EQ(Image::named("bubble"), first);  // the same bitmap, not decoded again
    DecodedPictureCache::shared().clear();
    const ImagePtr again = Image::named("bubble");
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->pixelAt(3, 0), first->pixelAt(3, 0));
    EXPECT_EQ(again->name(), "bubble");
}

}  // namespace
}  // namespace vorn::platform
