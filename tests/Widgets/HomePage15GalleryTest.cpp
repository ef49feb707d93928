/*
 * Exercises a strip of picture pages: which key of an item it loads from, and which delegate hears
 * of its events. Items go in through setDataSource against the fixture's picture server, runUntil
 * waits for the page spinners to stop, and the pages and the request count are then read back.
 * Time moves by advance, which is how a page change is brought about before a tap is sent. Two
 * recording delegates allow the comparison of a strip answered through its own protocol with one
 * whose delegate overrides only another view's.
 */
#include "Classes/Widgets/HomePage15GalleryDisplayView.h"
#include "Classes/Widgets/PictureAddress.h"
#include "Classes/Widgets/VornPageControlGalleryDisplayView.h"
#include "tests/Widgets/WidgetTest.h"

namespace vorn {
namespace {

using platform::ControlState;
using platform::Dictionary;
using platform::Rect;
using testing::kRed;
using testing::solidPicture;
using testing::WidgetTest;

// Answers the strip's taps only, as the home page does.
class ChoiceReports final : public HomePage15GalleryDisplayViewDelegate {
  public:
    void didChoose(HomePage15GalleryDisplayView&, std::int64_t index) override { chosen.push_back(index); }
    std::vector<std::int64_t> chosen;
};

// Answers every operation of the advertisement pager's protocol and none of the strip's.
class PagerReports final : public VornPageControlGalleryDisplayViewDelegate,
                           public HomePage15GalleryDisplayViewDelegate {
  public:
    void didSelect(VornPageControlGalleryDisplayView&, std::int64_t index) override {
        heard.push_back(index);
    }
    // Takes a different view type from the strip's didChoose, so it overrides the pager's method
    // and leaves the strip's at its inherited body.
    void didChoose(VornPageControlGalleryDisplayView&, std::int64_t index) override {
        heard.push_back(index);
    }
    // Filled by both methods, so one check for emptiness covers page changes and taps alike.
    std::vector<std::int64_t> heard;
};

class HomePage15GalleryTest : public WidgetTest {
  protected:
    std::shared_ptr<HomePage15GalleryDisplayView> makeStrip() {
        return std::make_shared<HomePage15GalleryDisplayView>(Rect(0, 8, 320, 120));
    }
    // Also true for a strip without spinners, so it says something only once setDataSource has
    // been given items.
    static bool spinnersStopped(const HomePage15GalleryDisplayView& strip) {
        for (const auto& spinner : strip.activityViews()) {
            if (spinner->isAnimating()) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(HomePage15GalleryTest, PicturesComeFromAdvertisingImageOnly) {
    const platform::ImagePtr first = solidPicture({16, 6}, kRed);
    // The strip is 320 by 120 points and asks at twice that, so /p/1.jpg is fetched as
    // /p/1_r640x240.jpg.
    servePicture("/p/1_r640x240.jpg", first);
    servePicture("/p/2_r640x240.jpg", solidPicture({16, 6}, kRed));
    const auto strip = makeStrip();
    strip->setDataSource(Dictionary::array({
        Dictionary{{"id", "1"}, {"advertisingImage", server_.url("/p/1.jpg")}},
        // The pager's key names a picture the server holds; the strip never asks for it.
        Dictionary{{"id", "2"}, {"ImageUrl", server_.url("/p/2.jpg")}},
    }));
    runUntil([&] { return spinnersStopped(*strip); });
    EXPECT_NE(strip->pages()[0]->backgroundImageForState(ControlState::Normal), nullptr);
    // Kept under the size it was asked at, as the bytes that came.
    EXPECT_EQ(VornLocalManager::sharedManager().getImageFromLocal(
                  sizedImageName(server_.url("/p/1.jpg"), {640, 240})),
              first->jpegData(0.9));
    EXPECT_EQ(strip->pages()[1]->backgroundImageForState(ControlState::Normal), nullptr);
    EXPECT_EQ(server_.requestCount(), 1u);
    EXPECT_FALSE(strip->pageControl().isHidden());
}

TEST_F(HomePage15GalleryTest, OnlyADelegateOfTheStripsOwnProtocolHearsIt) {
    const Dictionary items = Dictionary::array(
        {Dictionary{{"advertisingImage", "a.png"}}, Dictionary{{"advertisingImage", "b.png"}}});
    ChoiceReports choices;
    const auto strip = makeStrip();
    strip->setDelegate(&choices);
    strip->setDataSource(items);
    advance(3.5);  // a page change, which this delegate does not answer
    // Sent straight to the second page's button, so the index reported is 1, counted from zero.
    strip->pages()[1]->sendActions(platform::ControlEvent::TouchUpInside);
    EXPECT_EQ(choices.chosen, (std::vector<std::int64_t>{1}));

    PagerReports pager;
    const auto other = makeStrip();
    other->setDelegate(&pager);
    other->setDataSource(items);
    advance(3.5);
    other->pages()[1]->sendActions(platform::ControlEvent::TouchUpInside);
    EXPECT_TRUE(pager.heard.empty());
    // The page did turn, so the empty list above is not for want of an event.
    EXPECT_EQ(other->currentPage(), 1);
}

}  // namespace
}  // namespace vorn
