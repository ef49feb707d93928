/*
 * Checks a screen that shows one picture from the local store under the title of the first record
 * it is handed. The tests open it through open(), which passes the records in the setup callback
 * and then asks for the view. A test that wants a picture on show calls cachePicture() first,
 * since the record carries just an address and the store is keyed by it. The fade of the top bar
 * is examined by moving the test's clock in steps shorter than the animation.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Gallery/VornShowImageViewController.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Widgets/EncodableImage.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/ModuleScreenTest.h"

namespace vorn::testing {
namespace {

constexpr const char* kPictureAddress = "http://pics.example/tea.jpg";

class ShowImageScreenTest : public ModuleScreenTest {
  protected:
    std::shared_ptr<VornShowImageViewController> open(const Dictionary& records) {
        auto screen = showScreen<VornShowImageViewController>(
            "VornShowImageViewController",
            [&records](VornShowImageViewController& shown) { shown.setDataResource(records); });
        screen->view();
        return screen;
    }
    static void cachePicture(platform::Size size) {
        platform::GraphicsContext context(size, false, 1);
        context.fill({{0, 0}, size}, platform::Color::gray());
        VornLocalManager::sharedManager().saveImageToLocal(kPictureAddress,
                                                           EncodableImage(*context.makeImage()));
    }
};

TEST_F(ShowImageScreenTest, TheCachedPictureIsFittedAndCentredUnderTheRecordsTitle) {
    // Scaled to the 320 points of the area the factor is 320 / 400 = 0.8, and 200 * 0.8 gives the
    // height of 160 expected below.
    cachePicture({400, 200});
    const auto screen =
        open(Dictionary::array({{{"title", "西湖龙井"}, {"pictureURL", kPictureAddress}},
                                {{"title", "不读"}, {"pictureURL", "http://pics.example/b.jpg"}}}));

    platform::ScrollView& area = screen->containerScrollView();
    EXPECT_EQ(area.frame(), (platform::Rect{0, 0, 320, VornBaseViewController::getViewFrameHeight()}));
    ASSERT_NE(screen->showImageView().image(), nullptr);
    // Wider than the area: as wide as it, at the picture's proportions, in its middle.
    EXPECT_EQ(screen->showImageView().frame().size, (platform::Size{320, 160}));
    EXPECT_EQ(screen->showImageView().center(), (platform::Point{160, area.frame().height() / 2}));
    EXPECT_EQ(screen->topTitleLabel().text(), "西湖龙井");
    EXPECT_TRUE(navigation_->isNavigationBarHidden());

    // A tap anywhere fades the top bar out over 0.2 s, the next one in again.
    ASSERT_TRUE(platform::tap(area));
    advance(0.1);
    // alpha() already holds the value the animation is heading for, while presentedAlpha() is what
    // stands on the screen halfway through.
    EXPECT_EQ(screen->topMaskView().alpha(), 0);
    EXPECT_GT(screen->topMaskView().presentedAlpha(), 0);  // still fading
    EXPECT_LT(screen->topMaskView().presentedAlpha(), 1);
    advance(0.1);
    ASSERT_TRUE(platform::tap(area));
    advance(0.2);
    EXPECT_EQ(screen->topMaskView().alpha(), 1);

    // Another screen on top must get back the navigation bar that this one hid.
    navigation_->pushViewController(std::make_shared<VornBaseViewController>(), false);
    EXPECT_FALSE(navigation_->isNavigationBarHidden());
}

TEST_F(ShowImageScreenTest, APictureNotInTheCacheIsNotFetchedAndABlankTitleShowsNothing) {
    const auto screen = open(Dictionary::array({{{"title", " \n"}, {"pictureURL", kPictureAddress}}}));
    EXPECT_EQ(screen->showImageView().image(), nullptr);
    EXPECT_EQ(screen->topTitleLabel().text(), "");
}

}  // namespace
}  // namespace vorn::testing
