/*
 * Checks the picture helpers and the widgets that keep pictures, by drawing test images in memory
 * and reading back their sizes and pixels. Half red, half blue pictures show whether a result was
 * stretched, turned or cut, while a noisy one gives JPEG data too long for the size target.
 * Compression, scaling and rotation are tested directly; the last test goes through a temporary
 * bundle folder, from which the widgets load their pictures by name. Screen and environment
 * settings are shared by the whole process, so they are set before the calls that depend on them.
 */
#include <gtest/gtest.h>

#include <random>

#include "Classes/Widgets/PageControls.h"
#include "Classes/Widgets/PellixImageView.h"
#include "Classes/Widgets/UIImageExtensions.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/Screen.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

using platform::Color;
using platform::GraphicsContext;
using platform::ImagePtr;
using platform::Rect;
using platform::Size;

ImagePtr leftRedRightBlue(Size size) {
    // At scale 1 a point is a pixel, so the sizes passed in can be compared directly with pixel
    // counts.
    GraphicsContext context(size, false, 1);
    context.fill(Rect(0, 0, size.width / 2, size.height), Color::rgba(1, 0, 0));
    context.fill(Rect(size.width / 2, 0, size.width / 2, size.height), Color::rgba(0, 0, 1));
    return context.makeImage();
}

// Random 2 × 2 blocks: a picture JPEG cannot squeeze.
ImagePtr noise(Size size) {
    // The fixed seed gives the same blocks on each run, so the length of the JPEG data does not
    // vary between runs.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> channel(0, 1);
    GraphicsContext context(size, false, 1);
    for (double y = 0; y < size.height; y += 2) {
        for (double x = 0; x < size.width; x += 2) {
            context.fill(Rect(x, y, 2, 2), Color::rgba(channel(random), channel(random), channel(random)));
        }
    }
    return context.makeImage();
}

// The limits leave room for small colour changes from resampling, yet still reject a blend of red
// and blue or a transparent pixel.
bool isRed(const Color& color) {
    return color.red > 0.9 && color.blue < 0.1 && color.alpha > 0.9;
}
bool isBlue(const Color& color) {
    return color.blue > 0.9 && color.red < 0.1 && color.alpha > 0.9;
}

TEST(UIImageCompress, QualityAimsAtAHundredThousandBytes) {
    const ImagePtr small = leftRedRightBlue({64, 64});
    EXPECT_LE(small->jpegData(1.0).size(), 100000u);
    // Data that already fits within 100000 bytes at full quality keeps quality 1.
    EXPECT_EQ(UIImageCompress::compressionQuality(*small), 1.0);

    const ImagePtr large = noise({400, 400});
    const double length = static_cast<double>(large->jpegData(1.0).size());
    // Without this the next check would mean nothing, since the ratio applies to data above the
    // target.
    ASSERT_GT(length, 100000);
    // The quality is the target divided by the full length: data of 250000 bytes would give 0.4.
    // This lowers the length but does not promise to reach the target, so the check below asks
    // just for fewer bytes.
    EXPECT_DOUBLE_EQ(UIImageCompress::compressionQuality(*large), 100000 / length);
    EXPECT_LT(static_cast<double>(UIImageCompress::compressedData(*large).size()), length);
}

TEST(UIImageCompress, ShrinksTheLongerSideToTwoHundred) {
    struct Case {
        Size size;
        Size expected;  // pixels, at scale 1
        bool same;
    };
    // The factor is 200 divided by the longer side: 400 × 100 is halved to 200 × 50, and 100 × 300
    // shrinks by two thirds to 66.7 × 200. A longer side of exactly 200 is left alone, and so is a
    // picture with no width.
    for (const Case& c : std::vector<Case>{{{400, 100}, {200, 50}, false},
                                           {{100, 300}, {67, 200}, false},  // 66.7 points, whole pixels
                                           {{150, 200}, {150, 200}, true},
                                           {{0, 500}, {0, 500}, true}}) {
        const ImagePtr picture = leftRedRightBlue(c.size);
        const ImagePtr shrunk = UIImageCompress::compressedImage(picture);
        // This compares pointers: a picture that needs no shrinking must come back as the same
        // object, not as an equal copy.
        EXPECT_EQ(shrunk == picture, c.same) << c.size.width;
        EXPECT_EQ(shrunk->pixelWidth(), c.expected.width) << c.size.width;
        EXPECT_EQ(shrunk->pixelHeight(), c.expected.height) << c.size.width;
    }
}

TEST(UIImageCompress, ScaledToAnExactSizeWithoutKeepingTheAspect) {
    const ImagePtr bar = UIImageCompress::scaleToSize(*leftRedRightBlue({640, 88}), {320, 44});
    EXPECT_EQ(bar->size(), (Size{320, 44}));
    EXPECT_EQ(bar->scale(), 1);
    // A square is squeezed: both colours still reach the ends, nothing is left empty.
    const ImagePtr squeezed = UIImageScale::TransformtoSize(*leftRedRightBlue({100, 100}), {320, 44});
    EXPECT_EQ(squeezed->size(), (Size{320, 44}));
    EXPECT_TRUE(isRed(squeezed->pixelAt(1, 1)));
    // Column 150 is still left of the new middle at 160, and row 43 is the last of 44, so red must
    // fill its half down to the bottom edge.
    EXPECT_TRUE(isRed(squeezed->pixelAt(150, 43)));
    EXPECT_TRUE(isBlue(squeezed->pixelAt(318, 22)));
}

TEST(UIImageInternalMethod, TurnsAboutTheCentreOnACanvasOfTheSameSize) {
    platform::Screen::main().configure({320, 480}, 1);  // a 320 × 480 mode: no doubling
    const ImagePtr picture = leftRedRightBlue({40, 20});

    const ImagePtr unturned = UIImageInternalMethod::imageRotatedByDegrees(*picture, 0);
    EXPECT_EQ(unturned->size(), (Size{40, 20}));
    EXPECT_TRUE(isRed(unturned->pixelAt(5, 10)));
    EXPECT_TRUE(isBlue(unturned->pixelAt(35, 10)));

    // A quarter turn clockwise: red (the left) goes up, blue down, the sides are cut away.
    const ImagePtr turned = UIImageInternalMethod::imageRotatedByDegrees(*picture, 90);
    EXPECT_EQ(turned->size(), (Size{40, 20}));
    // After the turn the picture is 20 wide and 40 high about the centre (20, 10). It covers
    // columns 10 to 30, and the canvas shows just its middle 20 rows, red above row 10 and blue
    // below.
    EXPECT_TRUE(isRed(turned->pixelAt(20, 3)));
    EXPECT_TRUE(isBlue(turned->pixelAt(20, 16)));
    // Column 3 lies left of the turned picture, which starts at column 10, so the canvas stays
    // clear there.
    EXPECT_EQ(turned->pixelAt(3, 10), Color::clear());

    platform::Screen::main().configure({320, 480}, 2);  // a 640 × 960 mode: twice the canvas
    EXPECT_EQ(UIImageInternalMethod::imageRotatedByDegrees(*picture, 0)->size(), (Size{80, 40}));
    // The screen is shared, so the configured mode must not leak into the tests that run later.
    platform::Screen::main().reset();
}

// Widgets that keep a named picture of the bundle for drawing later keep it at the pixels they draw it at:
// a bundle of huge pictures is not held at the screen's size by every page control and portrait.
TEST(WidgetPictures, NamedPicturesAreKeptAtThePixelsTheyAreDrawnAt) {
    testing::TempFolder bundle;
    const std::string huge = leftRedRightBlue({1024, 1024})->pngData();
    for (const char* name : {"red_point.png", "white_point.png", "portrait.png"}) {
        bundle.write(name, huge);
    }
    testing::TempFolder data;
    // The folders must be in place before the widgets are made, because they look up their
    // pictures by name.
    platform::Environment::configure(bundle.path(), data.path());
    const double scale = platform::Screen::main().scale();

    const CustomPageControl dots(Rect(0, 0, 100, 20));
    const auto portrait = std::make_shared<PellixImageView>(Rect(0, 0, 60, 60), nullptr);
    portrait->setLocalImage("portrait.png");
    struct Case {
        const char* what;
        ImagePtr kept;
        double drawnSide;  // points
    };
    const Case cases[] = {
        {"the current page's dot", dots.activeImage(), platform::PageControl::kDotSide},
        {"another page's dot", dots.inactiveImage(), platform::PageControl::kDotSide},
        {"a portrait inside its ring", portrait->getImage(), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.kept);
        // The size in points still reports the original 1024, so layout is unaffected; the saving
        // shows in the pixel count alone.
        EXPECT_EQ(c.kept->size(), (Size{1024, 1024}));
        // At scale 2 a 60-point portrait must stay below 2 × 60 × 2 = 240 pixels, far less than
        // the 1024 in the file.
        EXPECT_LT(c.kept->pixelWidth(), 2 * c.drawnSide * scale);
        // The left edge must still be red, which shows that the whole picture was reduced rather
        // than cropped to its middle.
        EXPECT_TRUE(isRed(c.kept->pixelAt(0, c.kept->pixelHeight() / 2)));
    }
}

}  // namespace
}  // namespace vorn
