/*
 * Tests a photo pager that loads lazily, zooms each page, runs a slideshow and has to be shut down
 * in steps. Setting the list alone requests nothing: a jump or a scroll decides which page is in
 * view, and that page and its neighbours are then loaded. The fixture's delegate writes every
 * event to a single list, which the tests clear before the step they want to observe. Shutting
 * down goes through prepareToClear, then clear, and only then is the last reference dropped.
 */
#include "Classes/Widgets/VornPhotoGalleryDisplayView.h"
#include "Platform/UI/Touch.h"
#include "tests/Widgets/WidgetTest.h"

namespace vorn {
namespace {

using platform::Dictionary;
using platform::Rect;
using testing::kRed;
using testing::solidPicture;
using testing::WidgetTest;

// Events of all three kinds go into one list as text, so their order and any extra event show in a
// single comparison.
class PagerReports final : public VornPhotoGalleryDisplayViewDelegate {
  public:
    void didSelect(VornPhotoGalleryDisplayView&, std::int64_t index) override {
        events.push_back("select " + std::to_string(index));
    }
    void didDisplay(VornPhotoGalleryDisplayView&, std::int64_t index) override {
        events.push_back("display " + std::to_string(index));
    }
    void didTouch(VornPhotoGalleryDisplayView&) override { events.push_back("touch"); }
    std::vector<std::string> events;
};

class PhotoPagerTest : public WidgetTest {
  protected:
    std::shared_ptr<VornPhotoGalleryDisplayView> makePager() {
        auto pager = std::make_shared<VornPhotoGalleryDisplayView>(Rect(0, 0, 320, 400));
        pager->setPhotoGalleryDisplayViewDelegate(&reports_);
        return pager;
    }
    // The default 640 by 480 picture fits the 320 by 400 page at 320 by 240, which leaves (400 −
    // 240) / 2 = 80 points above it.
    Dictionary servedPhotos(int count, platform::Size size = {640, 480}) {
        Dictionary photos = Dictionary::array();
        for (int index = 0; index < count; ++index) {
            photos.push_back({{"pictureURL", servePicture("/photos/" + std::to_string(index) + ".jpg",
                                                          solidPicture(size, kRed))}});
        }
        return photos;
    }
    std::size_t requestsFor(int index) {
        return server_.requestsFor("/photos/" + std::to_string(index) + ".jpg").size();
    }
    // A fixture member, so it outlives the pagers local to a test, which are handed its address.
    PagerReports reports_;
};

TEST_F(PhotoPagerTest, LoadsOnlyThePageInViewAndItsNeighbours) {
    const auto pager = makePager();
    pager->setDataSource(servedPhotos(5));
    settle();
    EXPECT_EQ(server_.requestCount(), 0u);  // nothing until a jump or a scroll
    pager->setCurrentShowIndex(0);
    EXPECT_EQ(reports_.events, std::vector<std::string>{"select 0"});
    // Waits for both pages, since a jump to page 0 also starts its neighbour, page 1.
    runUntil([&] { return !pager->imageViews()[0]->isLoading() && !pager->imageViews()[1]->isLoading(); });
    EXPECT_EQ(requestsFor(0) + requestsFor(1), 2u);
    EXPECT_EQ(requestsFor(2), 0u);
    // A wide picture is fitted to 320 points, every pixel of it kept (its view was sized to it).
    EXPECT_EQ(pager->imageViews()[0]->frame(), Rect(0, 80, 320, 240));
    settle();
    EXPECT_EQ(pager->imageViews()[0]->image()->pixelWidth(), 640);

    // Two page widths from page 0 bring page 2 into view, so page 3 is loaded as its neighbour
    // while page 4 stays out of reach.
    platform::scroll(pager->contentScrollView(), {-640, 0});
    runUntil([&] { return pager->imageViews()[3]->image() != nullptr; });
    settle();
    EXPECT_EQ(requestsFor(3), 1u);
    EXPECT_EQ(requestsFor(4), 0u);
    EXPECT_EQ(requestsFor(1), 1u);  // shown already: not loaded again
}

// A secure address is a network picture: the picture cache's copy shows, where a file was looked for.
TEST_F(PhotoPagerTest, ASecureAddressShowsItsNetworkPicture) {
    const std::string secure = "https://secure.example/photo.jpg";
    // The picture is put in the cache under the full address, so it can be shown without any
    // server answering for that host.
    cachePicture(secure, solidPicture({64, 48}, kRed));
    const auto pager = makePager();
    pager->setDataSource(Dictionary::array({Dictionary{{"pictureURL", secure}}}));
    pager->setCurrentShowIndex(0);
    runUntil([&] { return pager->imageViews()[0]->image() != nullptr; });
    EXPECT_TRUE(testing::near(middleOf(pager->imageViews()[0]->image()), kRed));
}

TEST_F(PhotoPagerTest, SameCountListKeepsPagesAndPicturesWithTheZoomReset) {
    const auto pager = makePager();
    // 200 by 100 is smaller than the page, so it is not enlarged: it lies at (320 − 200) / 2 = 60
    // and (400 − 100) / 2 = 150.
    const Dictionary photos = servedPhotos(2, {200, 100});
    pager->setDataSource(photos);
    pager->setCurrentShowIndex(0);
    runUntil([&] { return pager->imageViews()[0]->image() != nullptr; });
    const auto page = pager->imageScrollViews()[0];
    platform::pinch(*pager->imageViews()[0], 3);
    EXPECT_EQ(page->zoomScale(), 3);

    // The count is still two, so the page object must be the same one, with its zoom back at 1.
    pager->setDataSource(photos);
    EXPECT_EQ(pager->imageScrollViews()[0], page);
    EXPECT_EQ(page->zoomScale(), 1);
    EXPECT_NE(pager->imageViews()[0]->image(), nullptr);
    EXPECT_EQ(pager->imageViews()[0]->frame(), Rect(60, 150, 200, 100));  // natural size, centred

    // Three items no longer match the two pages, so new pages are built.
    pager->setDataSource(servedPhotos(3));
    EXPECT_NE(pager->imageScrollViews()[0], page);
    settle();
}

TEST_F(PhotoPagerTest, SlideshowWrapsWithoutAnimationAndTapsAreTouchesThatDidNotMove) {
    const auto pager = makePager();
    pager->play();  // an empty list: nothing plays
    EXPECT_FALSE(pager->isPlaying());
    pager->setDataSource(servedPhotos(3));
    // Starts on the last of three pages, so that the first tick has to wrap to page 0.
    pager->setCurrentShowIndex(2);
    pager->play();
    // Drops the "select" event of the jump, so that only the slideshow's events are compared.
    reports_.events.clear();
    advance(5);
    EXPECT_EQ(pager->contentScrollView().contentOffset().x, 0);  // at once, no animation
    EXPECT_EQ(reports_.events, std::vector<std::string>{"display 0"});
    // The second tick falls at ten seconds; the extra half second lets the animated turn reach
    // 320.
    advance(5.5);
    EXPECT_EQ(pager->contentScrollView().contentOffset().x, 320);
    pager->stop();

    reports_.events.clear();
    platform::tap(*pager->imageScrollViews()[1]);
    // A movement of ten points is a drag, so only the tap before it may be recorded as a touch.
    platform::scroll(*pager->imageScrollViews()[1], {0, -10});
    EXPECT_EQ(reports_.events, std::vector<std::string>{"touch"});

    pager->play();  // an emptied list ends the slideshow: no page of nothing is reported
    pager->setDataSource(Dictionary::array());
    reports_.events.clear();
    // Long enough for two ticks of a slideshow that had kept running.
    advance(11);
    EXPECT_FALSE(pager->isPlaying());
    EXPECT_TRUE(reports_.events.empty());
    settle();
}

TEST_F(PhotoPagerTest, AfterPrepareToClearItIsSilentAndItsOwnerCanLetItGo) {
    auto pager = makePager();
    pager->setDataSource(servedPhotos(4));
    // Started on purpose, so that prepareToClear has a running slideshow to silence.
    pager->play();
    pager->prepareToClear();
    reports_.events.clear();
    platform::scroll(pager->contentScrollView(), {-640, 0});
    platform::tap(*pager->imageScrollViews()[2]);
    advance(11);
    settle();
    EXPECT_TRUE(reports_.events.empty());
    // A scroll would normally start loading, so zero requests shows that the pager no longer acts
    // on it.
    EXPECT_EQ(server_.requestCount(), 0u);
    // The pages still exist at this point but are transparent; clear is what removes them.
    EXPECT_EQ(pager->imageScrollViews()[0]->alpha(), 0);

    pager->clear();
    EXPECT_TRUE(pager->imageViews().empty());
    const std::weak_ptr<platform::View> weak = pager;
    pager.reset();
    // With the test's reference gone, nothing else, such as a timer or a pending load, may still
    // hold the pager.
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace vorn
