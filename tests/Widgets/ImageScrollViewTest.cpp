/*
 * Tests a paging scroll view that loads one picture for each item, turns pages on a timer and
 * reports taps. Items carry addresses on the fixture's server, and the tests wait for loading to
 * end before they read frames, offsets or colours. A list of the same length reuses the pages
 * already there, which is why a late picture from an earlier list has to be kept off them.
 * Autoplay needs both the permission flag and a call to startPlay.
 */
#include "Classes/Widgets/VornImageScrollView.h"
#include "Platform/UI/Touch.h"
#include "tests/Widgets/WidgetTest.h"

namespace vorn {
namespace {

using platform::Dictionary;
using platform::Rect;
using testing::kRed;
using testing::solidPicture;
using testing::WidgetTest;

class ImageScrollViewTest : public WidgetTest {
  protected:
    // Paths depend on the index alone, so two calls serve the same addresses again. servePicture
    // returns the address that goes into the item.
    Dictionary servedItems(int count) {
        Dictionary items = Dictionary::array();
        for (int index = 0; index < count; ++index) {
            items.push_back({{"ImageUrl", servePicture("/scroll/" + std::to_string(index) + ".jpg",
                                                       solidPicture({640, 480}, kRed))}});
        }
        return items;
    }
};

TEST_F(ImageScrollViewTest, PicturesFillThePageWidthAtTheirProportionsFromTheTop) {
    const auto scroller = std::make_shared<VornImageScrollView>(Rect(0, 0, 320, 400));
    scroller->setDataSource(servedItems(2));
    EXPECT_TRUE(scroller->loadViewsArray()[1]->isAnimating());
    runUntil([&] { return !scroller->loadViewsArray()[1]->isAnimating(); });
    // 640 by 480 is scaled by 320 / 640 to 320 by 240, and the second page starts one page width
    // in, at 320.
    EXPECT_EQ(scroller->imagesArray()[1]->frame(), Rect(320, 0, 320, 240));
    EXPECT_EQ(scroller->contentSize(), (platform::Size{640, 0}));
    EXPECT_EQ(scroller->pageControl().numberOfPages(), 2);

    const auto firstView = scroller->imagesArray()[0];
    scroller->setDataSource(Dictionary::array());  // an empty list changes nothing
    scroller->setDataSource(servedItems(2));       // the same length keeps the pages
    // Comparing the view itself shows that neither the empty list nor the one of equal length
    // built new pages.
    EXPECT_EQ(scroller->imagesArray()[0], firstView);
    settle();
}

TEST_F(ImageScrollViewTest, ALatePictureOfAnOlderListNeverLandsOnTheNewerListsPage) {
    const auto scroller = std::make_shared<VornImageScrollView>(Rect(0, 0, 320, 400));
    // Both lists have one item, so the page view is kept and the older load is aimed at the very
    // view the newer picture uses.
    scroller->setDataSource(Dictionary::array({Dictionary{
        {"ImageUrl", serveLatePicture("/scroll/old.jpg", solidPicture({64, 48}, testing::kBlue))}}}));
    scroller->setDataSource(Dictionary::array(
        {Dictionary{{"ImageUrl", servePicture("/scroll/new.jpg", solidPicture({64, 48}, kRed))}}}));
    settle();

    // The old picture was really requested, so it had its chance to land; the colour then tells
    // which of the two is shown.
    EXPECT_EQ(server_.requestsFor("/scroll/old.jpg").size(), 1u);
    EXPECT_TRUE(testing::near(middleOf(scroller->imagesArray()[0]->image()), kRed));
}

TEST_F(ImageScrollViewTest, TimerTurnsPagesOnlyWhenAllowedAndADragStopsIt) {
    const auto scroller = std::make_shared<VornImageScrollView>(Rect(0, 0, 320, 400));
    scroller->setDataSource(servedItems(3));
    scroller->startPlay(true);
    advance(3.5);  // autoplay not allowed: one tick stops the timer without turning
    EXPECT_FALSE(scroller->isPlaying());
    EXPECT_EQ(scroller->contentOffset().x, 0);

    scroller->setEnableAutoPlay(true);
    scroller->startPlay(true);
    advance(3.5);
    EXPECT_EQ(scroller->contentOffset().x, 320);
    EXPECT_EQ(scroller->pageControl().currentPage(), 1);

    platform::scroll(*scroller, {-300, 0});  // a drag stops the timer; settling starts it again
    // The drag ends at 320 + 300 = 620, and settling carries it on to the page at 640.
    EXPECT_EQ(scroller->contentOffset().x, 640);
    EXPECT_TRUE(scroller->isPlaying());
    platform::scroll(*scroller, {320, 0});  // let go exactly on a page: no settling, the timer restarts
    EXPECT_EQ(scroller->contentOffset().x, 320);
    EXPECT_TRUE(scroller->isPlaying());
    advance(3.5);
    EXPECT_EQ(scroller->contentOffset().x, 640);
    settle();
}

TEST_F(ImageScrollViewTest, OneItemStaysAtTheFirstPageAndATapTogglesTheShowFlag) {
    // Declared before the scroller, so it is destroyed after it and the address handed over stays
    // valid.
    struct Clicks final : VornImageScrollViewDelegate {
        void didClick(VornImageScrollView&, bool show) override { shows.push_back(show); }
        std::vector<bool> shows;
    } clicks;
    const auto scroller = std::make_shared<VornImageScrollView>(Rect(0, 0, 320, 400));
    scroller->setImageScrollDelegate(&clicks);
    scroller->setEnableAutoPlay(true);
    scroller->setDataSource(servedItems(1));
    scroller->startPlay(true);
    // Twice the time that turned one page above. The timer goes on running, yet the offset must
    // stay at 0.
    advance(7);
    EXPECT_EQ(scroller->contentOffset().x, 0);
    EXPECT_TRUE(scroller->isPlaying());
    platform::tap(*scroller);
    platform::tap(*scroller);
    // The first tap reports false, and each further tap reports the opposite of the last.
    EXPECT_EQ(clicks.shows, (std::vector<bool>{false, true}));
    settle();
}

}  // namespace
}  // namespace vorn
