/*
 * Tests picture views that draw, scale or frame what they are given: a portrait rendered with a
 * bordered ring, a view whose picture covers it, views with border strips, and a panel with two
 * turned cards behind its content. Portraits are checked by sampling pixels of the finished
 * rendering, the others by their frames. Network loads look up or store a copy named after the
 * size given in points, while the server is asked for twice that size. Several of these views fit
 * or draw only at set moments, so the tests also resize them afterwards to see what stays.
 */
#include "Classes/Widgets/PellixImageView.h"
#include "Classes/Widgets/PictureAddress.h"
#include "Classes/Widgets/VornBorderImageView.h"
#include "Classes/Widgets/VornImageBackgroundView.h"
#include "Classes/Widgets/VornScaleImageView.h"
#include "tests/Widgets/WidgetTest.h"

namespace vorn {
namespace {

using platform::Color;
using platform::ImagePtr;
using platform::Rect;
using platform::Size;
using testing::RecordingCallback;
using testing::solidPicture;
using testing::WidgetTest;

using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::near;

// The colour the rendering shows at a point (the rendering has the screen's scale).
Color shownAt(const platform::ImageView& view, double x, double y) {
    const ImagePtr& shown = view.image();
    return shown->pixelAt(static_cast<int>(x * shown->scale()), static_cast<int>(y * shown->scale()));
}

// A picture whose size in points has fractions: `pixels` at ten pixels per point.
ImagePtr pictureOfPoints(Size pixels) {
    return platform::Image::fromData(solidPicture(pixels, kRed)->pngData(), 10);
}

using PortraitTest = WidgetTest;

TEST_F(PortraitTest, RectangleFramesThePictureWithLineRingLineInsetByThePathWidth) {
    const ImagePtr picture = solidPicture({50, 50}, kRed);
    const auto view = std::make_shared<PellixImageView>(
        Rect(0, 0, 140, 140), picture, PellixImageView::Look{.pathType = PellixImageView::kRectangle});
    EXPECT_EQ(view->image()->size(), (Size{140, 140}));
    EXPECT_EQ(view->getImage(), picture);  // the kept picture, not the rendering
    // From the edge inwards: three 1-point white bands, then the 134 × 134 picture.
    for (const double at : {0.5, 1.5, 2.5}) {
        EXPECT_TRUE(near(shownAt(*view, 70, at), Color::white())) << at;
        EXPECT_TRUE(near(shownAt(*view, at, 70), Color::white())) << at;
    }
    // The picture fills 3 to 137 on both axes, so 3.5 and 136.5 lie just inside it. Sampling at
    // the corners also shows that a rectangle does not cut them off.
    EXPECT_TRUE(near(shownAt(*view, 3.5, 3.5), kRed));
    EXPECT_TRUE(near(shownAt(*view, 136.5, 136.5), kRed));
    EXPECT_TRUE(near(shownAt(*view, 137.5, 70), Color::white()));
    EXPECT_EQ(view->shadow().opacity, 0.5);
    EXPECT_EQ(view->shadow().offset, (Size{0.3, 1}));
}

TEST_F(PortraitTest, EllipseClipsTheCornersAndDrawsTheRingInItsOwnColour) {
    // Along the radius, from the edge inwards, this gives green from 0 to 1, blue from 1 to 4 and
    // green from 4 to 5, with the picture after that. The samples below are taken within these
    // bands.
    PellixImageView::Look look{.pathColor = kBlue, .borderColor = kGreen, .pathWidth = 5};
    const auto view =
        std::make_shared<PellixImageView>(Rect(0, 0, 100, 100), solidPicture({50, 50}, kRed), look);
    EXPECT_EQ(shownAt(*view, 2, 2), Color::clear());  // outside the circle
    EXPECT_TRUE(near(shownAt(*view, 50, 0.5), kGreen));
    EXPECT_TRUE(near(shownAt(*view, 50, 2.5), kBlue));  // the ring is 5 − 2 points wide
    EXPECT_TRUE(near(shownAt(*view, 50, 4.5), kGreen));
    EXPECT_TRUE(near(shownAt(*view, 50, 6), kRed));
    EXPECT_TRUE(near(shownAt(*view, 50, 50), kRed));

    // Without a picture the middle stays clear; a resize keeps the old rendering until `draw`.
    const auto empty = std::make_shared<PellixImageView>(Rect(0, 0, 100, 100), nullptr);
    EXPECT_EQ(shownAt(*empty, 50, 50), Color::clear());
    empty->setFrame(Rect(0, 0, 60, 60));
    EXPECT_EQ(empty->image()->size(), (Size{100, 100}));
    // setFrame alone leaves the 100 by 100 rendering in place; draw makes a new one at the current
    // size.
    empty->draw();
    EXPECT_EQ(empty->image()->size(), (Size{60, 60}));
}

TEST_F(PortraitTest, SizedLoadTakesTheCachedCopyFirstElseLoadsAndSavesIt) {
    const auto callback = std::make_shared<RecordingCallback>();
    const std::string address = server_.url("/head/photo.jpg");
    // Only the 140 by 140 copy is cached, so the 80 by 80 load below finds none and has to go to
    // the server. The two colours tell which source was used.
    cachePicture(sizedImageName(address, {140, 140}), solidPicture({10, 10}, kBlue));
    servePicture("/head/photo_r160x160.jpg", solidPicture({10, 10}, kRed));

    const auto cached = std::make_shared<PellixImageView>(Rect(0, 0, 140, 140), nullptr);
    cached->setCallback(callback);
    cached->setNetworkImage(address, Size{140, 140}, true, true);
    // Checked without any waiting: a cached copy is in place when the call returns.
    EXPECT_FALSE(cached->isLoading());
    EXPECT_TRUE(near(shownAt(*cached, 70, 70), kBlue));
    EXPECT_DOUBLE_EQ(cached->presentedAlpha(), 1);  // a cache hit does not fade

    const auto loaded = std::make_shared<PellixImageView>(Rect(0, 0, 80, 80), nullptr);
    loaded->setCallback(callback);
    // The index comes back in the callback's events, which is how "success 2" is told from the
    // first view's "success 0".
    loaded->setIndex(2);
    loaded->setNetworkImage(address, Size{80, 80}, false, true);
    runUntil([&] { return !loaded->isLoading(); });
    EXPECT_TRUE(near(shownAt(*loaded, 40, 40), kRed));
    // getImage returns the 10 by 10 picture as loaded, so it is sampled by its own pixels and not
    // through shownAt.
    EXPECT_TRUE(near(loaded->getImage()->pixelAt(5, 5), kRed));
    EXPECT_TRUE(isCached(sizedImageName(address, {80, 80})));
    EXPECT_EQ(callback->events, (std::vector<std::string>{"success 0", "success 2"}));
}

TEST_F(PortraitTest, AddressThatCannotNameAResizedCopyFails) {
    const auto callback = std::make_shared<RecordingCallback>();
    // The first address is empty and the second has no file extension, before which a size mark
    // such as _r160x160 would go.
    for (const std::string& address : {std::string(), server_.url("/head/photo")}) {
        const auto view = std::make_shared<PellixImageView>(Rect(0, 0, 140, 140), nullptr);
        view->setCallback(callback);
        // Kept for comparison: after a failure the view must still show this same rendering, not a
        // redrawn one.
        const ImagePtr rendering = view->image();
        view->setNetworkImage(address, Size{140, 140}, false, true);
        settle();
        EXPECT_FALSE(view->isLoading());
        EXPECT_EQ(view->image(), rendering);
    }
    EXPECT_EQ(callback->events, (std::vector<std::string>{"error 0", "error 0"}));
    // Both addresses are turned down before any request is sent.
    EXPECT_EQ(server_.requestCount(), 0u);
}

using ScaledViewTest = WidgetTest;

TEST_F(ScaledViewTest, PictureCoversTheViewFromItsTopLeftCorner) {
    // The larger of the two side ratios is used, so no part of the view stays bare. For 200 by 100
    // in 100 by 100 the ratios are 0.5 and 1, giving 200 by 100. For the first case 60 / 61 × 80
    // is 78.69, and the fraction is dropped to give 78.
    const struct {
        ImagePtr picture;
        Size view;
        Size inner;
    } cases[] = {
        {pictureOfPoints({615, 807}), {60, 60}, {60, 78}},  // 61.5 × 80.7 is fitted from 61 × 80
        {solidPicture({640, 480}, kRed), {320, 160}, {320, 240}},
        {solidPicture({200, 100}, kRed), {100, 100}, {200, 100}},
        {solidPicture({30, 30}, kRed), {90, 90}, {90, 90}},
    };
    for (const auto& c : cases) {
        const auto view = std::make_shared<VornScaleImageView>(Rect({0, 0}, c.view));
        view->setImage(c.picture);
        EXPECT_EQ(view->imageView().frame(), Rect({0, 0}, c.inner)) << c.view.width;
        EXPECT_TRUE(view->clipsToBounds());
        view->setFrame(Rect(0, 0, 10, 10));  // a resize does not fit again
        EXPECT_EQ(view->imageView().frame(), Rect({0, 0}, c.inner));
    }
}

TEST_F(ScaledViewTest, NetworkLoadFitsAndSavesTheResizedCopyUnderItsGivenSize) {
    platform::Screen::main().setCurrentMode(Size{640, 1136});
    // 320 by 160 points are requested as 640 by 320 pixels, but the picture served is 640 by 480.
    // Covering the view at half size therefore makes it 320 by 240, higher than the view.
    servePicture("/bg/top_r640x320.jpg", solidPicture({640, 480}, kRed));
    const auto view = std::make_shared<VornScaleImageView>(Rect(0, 0, 320, 160));
    view->setNetworkImage(server_.url("/bg/top.jpg"), Size{320, 160}, true, true);
    EXPECT_FALSE(view->loadingView()->isHidden());
    runUntil([&] { return !view->isLoading(); });
    EXPECT_EQ(view->imageView().frame(), Rect(0, 0, 320, 240));
    EXPECT_TRUE(isCached(server_.url("/bg/top_r320x160.jpg")));
    // Loading has ended but the fade has only begun, so the view is still transparent; a quarter
    // of a second later it is complete.
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 0);
    advance(0.25);
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 1);
}

TEST_F(ScaledViewTest, BordersFrameTheViewAndGoBackToThreePointsOnResize) {
    const auto bordered = std::make_shared<VornBorderImageView>(Rect(10, 10, 100, 50));
    bordered->configureBorderSize(2);
    // The strips lie outside the bounds and include the corners: 50 + 2 + 2 = 54 high at the sides
    // and 100 + 2 + 2 = 104 wide above and below.
    EXPECT_EQ(bordered->border().left()->frame(), Rect(-2, -2, 2, 54));
    EXPECT_EQ(bordered->border().right()->frame(), Rect(100, -2, 2, 54));
    EXPECT_EQ(bordered->border().top()->frame(), Rect(-2, -2, 104, 2));
    EXPECT_EQ(bordered->border().bottom()->frame(), Rect(-2, 50, 104, 2));
    EXPECT_EQ(bordered->backgroundColor(), Color::white());
    bordered->setFrame(Rect(10, 10, 80, 50));
    // The configured 2 points are not kept: with 3 the side strip starts at −3 and is 50 + 3 + 3 =
    // 56 high.
    EXPECT_EQ(bordered->border().right()->frame(), Rect(80, -3, 3, 56));

    // The covering picture's view clips, so its frame lies inside, over the picture.
    const auto scaled = std::make_shared<VornScaleBorderImageView>(Rect(0, 0, 60, 60));
    scaled->setImage(solidPicture({30, 30}, kRed));
    // Drawn inwards, the right strip starts at 60 − 3 = 57 and has the height of the view.
    EXPECT_EQ(scaled->border().right()->frame(), Rect(57, 0, 3, 60));
    // The last subview is drawn on top, so the strips must come after the picture's view.
    EXPECT_EQ(scaled->subviews().back().get(), scaled->border().bottom());
}

TEST(PhotoStackPanel, TwoTurnedCardsLieBehindTheContent) {
    VornPhotoGalleryImageBackgroundView panel(Rect(0, 0, 100, 60));
    // The panel brings its two cards itself, so this content becomes the third subview and lies in
    // front of them.
    panel.addSubview(std::make_shared<platform::View>(Rect(0, 0, 100, 60)));
    ASSERT_EQ(panel.subviews().size(), 3u);
    const auto& lower = *panel.subviews()[0];
    const auto& upper = *panel.subviews()[1];
    // π / 60 is 3 degrees; the two cards are turned by the same angle in opposite directions.
    EXPECT_NEAR(upper.transform().rotationAngle(), std::numbers::pi / 60, 1e-12);
    EXPECT_NEAR(lower.transform().rotationAngle(), -std::numbers::pi / 60, 1e-12);
    for (const auto* card : {&lower, &upper}) {
        // Bounds and centre are compared because a rotation changes the frame but leaves these two
        // as they were set.
        EXPECT_EQ(card->bounds().size, (Size{100, 60}));
        EXPECT_EQ(card->center(), (platform::Point{47, 27}));  // 3 left of and above the panel's centre
        EXPECT_EQ(card->alpha(), 0.8);
        EXPECT_EQ(card->shadow().color, Color::white());
        EXPECT_TRUE(card->shouldRasterize());
    }
    EXPECT_FALSE(panel.clipsToBounds());
    panel.setFrame(Rect(0, 0, 200, 200));
    EXPECT_EQ(upper.bounds().size, (Size{100, 60}));  // sized once
}

}  // namespace
}  // namespace vorn
