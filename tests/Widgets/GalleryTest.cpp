/*
 * Exercises the gallery that plays pictures page by page, from asking for them at twice the page
 * size to the reports its delegate receives. A list creates pages with a spinner each; a picture
 * then comes from the cache, the bundle or the server, and the spinner stops whether or not one
 * was found. Later tests replace the list while pages or requests from the older one still exist,
 * and switch off taps and autoplay. The fixture owns the recorder and makes the galleries, so each
 * test just supplies items and moves time forward.
 */
#include "Classes/Widgets/PictureAddress.h"
#include "Classes/Widgets/VornPageControlGalleryDisplayView.h"
#include "tests/Widgets/WidgetTest.h"

namespace vorn {
namespace {

using platform::ControlState;
using platform::Dictionary;
using platform::Rect;
using testing::kBlue;
using testing::kRed;
using testing::solidPicture;
using testing::WidgetTest;

// Page changes and taps are kept apart: selected holds the pages the gallery moved to, chosen the
// pages that were tapped.
class Reports final : public VornPageControlGalleryDisplayViewDelegate {
  public:
    void didSelect(VornPageControlGalleryDisplayView&, std::int64_t index) override {
        selected.push_back(index);
    }
    void didChoose(VornPageControlGalleryDisplayView&, std::int64_t index) override {
        chosen.push_back(index);
    }
    std::vector<std::int64_t> selected;
    std::vector<std::int64_t> chosen;
};

class GalleryTest : public WidgetTest {
  protected:
    std::shared_ptr<VornPageControlGalleryDisplayView> makeGallery() {
        auto gallery = std::make_shared<VornPageControlGalleryDisplayView>(Rect(0, 0, 320, 200));
        // The gallery gets the address of a fixture member, which outlives the galleries held by
        // the test bodies.
        gallery->setDelegate(&reports_);
        return gallery;
    }
    // Items whose pictures the server holds at twice a 320 × 200 page.
    Dictionary servedItems(int count) {
        Dictionary items = Dictionary::array();
        for (int index = 0; index < count; ++index) {
            const std::string name = "/ad/" + std::to_string(index);
            // The picture is served as /ad/0_r640x400.jpg while the item says /ad/0.jpg, so a
            // gallery that leaves out the size finds nothing. Red and blue alternate, so
            // neighbouring pages differ.
            servePicture(name + "_r640x400.jpg", solidPicture({16, 10}, index % 2 ? kBlue : kRed));
            items.push_back({{"ImageUrl", server_.url(name + ".jpg")}, {"other", index}});
        }
        return items;
    }
    // A gallery without spinners counts as stopped, so the list has to be set before a test waits
    // on this.
    static bool spinnersStopped(const VornPageControlGalleryDisplayView& gallery) {
        for (const auto& spinner : gallery.activityViews()) {
            if (spinner->isAnimating()) {
                return false;
            }
        }
        return true;
    }
    Reports reports_;
};

TEST_F(GalleryTest, ThreePicturesAtTwiceThePageSizePlayEveryThreeSecondsAndWrapAnimated) {
    const auto gallery = makeGallery();
    const Dictionary items = servedItems(3);
    gallery->setDataSource(items);
    runUntil([&] { return spinnersStopped(*gallery); });
    ASSERT_EQ(gallery->pages().size(), 3u);
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_NE(gallery->pages()[index]->backgroundImageForState(ControlState::Highlighted), nullptr);
        EXPECT_EQ(gallery->pages()[index]->tag(), 777 + static_cast<int>(index));
        // The cache files the picture under its sized name, not under the plain address in the
        // item.
        EXPECT_TRUE(isCached(sizedImageName(items[index]["ImageUrl"].get<std::string>(), {640, 400})));
    }
    EXPECT_FALSE(gallery->pageControl().isHidden());
    EXPECT_TRUE(reports_.selected.empty());  // page 0 is not reported when the list is first set

    // The first turn comes at 3 seconds and the next at 6, so steps of 3.5 and then 3 seconds each
    // take in exactly one.
    advance(3.5);
    EXPECT_EQ(reports_.selected, (std::vector<std::int64_t>{1}));
    advance(3);
    EXPECT_EQ(reports_.selected, (std::vector<std::int64_t>{1, 2}));
    advance(3);  // one animated scroll back across the middle page
    // Going from page 2 back to page 0 scrolls over page 1, which is reported on the way; hence 1
    // and 0 are added, not 0 alone.
    EXPECT_EQ(reports_.selected, (std::vector<std::int64_t>{1, 2, 1, 0}));
    EXPECT_EQ(gallery->containerView().contentOffset().x, 0);

    // The next list shows its pictures from the picture cache, without a request.
    const std::size_t requests = server_.requestCount();
    // A second gallery with the same items must be finished as soon as the list is set, since
    // there is nothing left to wait for.
    const auto again = makeGallery();
    again->setDataSource(items);
    EXPECT_TRUE(spinnersStopped(*again));
    EXPECT_EQ(server_.requestCount(), requests);
}

TEST_F(GalleryTest, APictureLargerThanAskedForIsDecodedToCoverItsPageFromTheNetworkAndFromTheCache) {
    // The server sends far more than the 640 × 400 asked for; a 320 × 200 page needs 800 × 400 of it.
    servePicture("/huge_r640x400.png", solidPicture({2000, 1000}, kRed));
    const Dictionary items = Dictionary::array({Dictionary{{"ImageUrl", server_.url("/huge.png")}}});
    // The first round downloads the picture and the second finds it in the cache; both must decode
    // it to the same reduced size.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load == 0 ? "from the network" : "from the picture cache");
        const auto gallery = makeGallery();
        gallery->setDataSource(items);
        runUntil([&] { return spinnersStopped(*gallery); });
        const auto picture = gallery->pages()[0]->backgroundImageForState(ControlState::Normal);
        ASSERT_TRUE(picture);
        // To cover 640 × 400 pixels the larger of the two factors counts: 640 / 2000 = 0.32 and
        // 400 / 1000 = 0.4. With 0.4 the picture becomes 800 × 400; with 0.32 it would be just 320
        // high and leave a gap.
        EXPECT_EQ(picture->pixelWidth(), 800);
        EXPECT_EQ(picture->pixelHeight(), 400);
        EXPECT_NEAR(picture->size().width, 2000, 0.01);  // the page's layout sees the same picture
    }
    // One request for two rounds shows that the second one never reached the server.
    EXPECT_EQ(server_.requestsFor("/huge_r640x400.png").size(), 1u);
}

TEST_F(GalleryTest, SameLengthListAtTheLastPageKeepsThePagesAndReportsPageZero) {
    const auto gallery = makeGallery();
    gallery->setDataSource(servedItems(3));
    // Two turns bring the gallery to its last page, from which the new list has to take it back to
    // the start.
    advance(3.5);
    advance(3);
    ASSERT_EQ(gallery->currentPage(), 2);
    const auto firstPage = gallery->pages()[0];
    gallery->setDataSource(servedItems(3));
    // For a list of equal length the page views are used again, so a pointer taken earlier stays
    // valid. Moving back to page 0 is a real change and is reported, unlike the first time a list
    // is set.
    EXPECT_EQ(gallery->pages()[0], firstPage);
    EXPECT_EQ(reports_.selected.back(), 0);
    EXPECT_EQ(gallery->containerView().contentOffset().x, 0);

    gallery->setDataSource(servedItems(2));  // another length: new pages, none of the old left
    EXPECT_NE(gallery->pages()[0], firstPage);
    EXPECT_EQ(gallery->containerView().subviews().size(), 4u);  // two pages, two spinners
}

TEST_F(GalleryTest, ALatePictureOfAnOlderListNeverLandsOnTheNewerListsPage) {
    const auto gallery = makeGallery();
    // This answer is held back, so the second list is already in place when the blue picture
    // arrives. Page views are kept for a list of equal length, so the page itself cannot tell that
    // the picture is out of date.
    serveLatePicture("/old_r640x400.jpg", solidPicture({16, 10}, kBlue));
    gallery->setDataSource(Dictionary::array({Dictionary{{"ImageUrl", server_.url("/old.jpg")}}}));
    servePicture("/new_r640x400.jpg", solidPicture({16, 10}, kRed));
    gallery->setDataSource(Dictionary::array({Dictionary{{"ImageUrl", server_.url("/new.jpg")}}}));
    settle();

    // The blue picture was asked for once, which shows that a late answer existed and was dropped.
    EXPECT_EQ(server_.requestsFor("/old_r640x400.jpg").size(), 1u);
    EXPECT_TRUE(
        testing::near(middleOf(gallery->pages()[0]->backgroundImageForState(ControlState::Normal)), kRed));
}

TEST_F(GalleryTest, TapsAndAutoplayFollowTheirSwitches) {
    const auto gallery = makeGallery();
    gallery->setDataSource(servedItems(3));
    // A tap is reported with the index of the page tapped, even though the gallery still stands on
    // page 0.
    gallery->pages()[2]->sendActions(platform::ControlEvent::TouchUpInside);
    gallery->setEnableClick(false);
    gallery->pages()[1]->sendActions(platform::ControlEvent::TouchUpInside);
    // The tap on page 1 is missing because clicks had been switched off by then.
    EXPECT_EQ(reports_.chosen, (std::vector<std::int64_t>{2}));

    gallery->setEnableAutoPlay(false);
    advance(3.5);  // one more tick, which stops the timer without moving
    // Switching autoplay off does not stop the timer at once; the next tick sees the switch and
    // ends it, so this can be checked only after that tick.
    EXPECT_FALSE(gallery->isPlaying());
    EXPECT_EQ(gallery->containerView().contentOffset().x, 0);
    EXPECT_TRUE(reports_.selected.empty());
}

TEST_F(GalleryTest, OneItemShowsNoDotsAndDoesNotMove) {
    const auto gallery = makeGallery();
    gallery->setDataSource(servedItems(1));
    EXPECT_TRUE(gallery->pageControl().isHidden());
    // The timer runs even for one item, but its ticks find no other page to go to, and neither
    // does the explicit move below.
    EXPECT_TRUE(gallery->isPlaying());
    gallery->setMoveToRight();
    advance(10);
    EXPECT_EQ(gallery->containerView().contentOffset().x, 0);
    EXPECT_TRUE(reports_.selected.empty());
}

TEST_F(GalleryTest, PagesWithoutALoadablePictureStopTheirSpinners) {
    bundle_.write("banner.png", solidPicture({10, 10}, kRed)->pngData());
    const auto gallery = makeGallery();
    // The three items fail or succeed in different ways: an address without a file extension, a
    // scheme that is not http or https, and the name of a picture in the bundle.
    gallery->setDataSource(Dictionary::array({
        Dictionary{{"ImageUrl", server_.url("/ad/no-extension")}},
        Dictionary{{"ImageUrl", "ftp://secure.example/a.jpg"}},  // not a network address: a picture name
        Dictionary{{"ImageUrl", "banner.png"}},
    }));
    runUntil([&] { return spinnersStopped(*gallery); });
    EXPECT_EQ(gallery->pages()[0]->backgroundImageForState(ControlState::Normal), nullptr);
    EXPECT_EQ(gallery->pages()[1]->backgroundImageForState(ControlState::Normal), nullptr);
    EXPECT_NE(gallery->pages()[2]->backgroundImageForState(ControlState::Normal), nullptr);
    // Even the address on the test server was not requested: without an extension it is given up
    // before the network is used.
    EXPECT_EQ(server_.requestCount(), 0u);
}

// A secure address is a network picture like any other: its copy at twice the page's size shows.
TEST_F(GalleryTest, SecureAddressesShowTheirNetworkPictures) {
    const std::string secure = "https://secure.example/a.jpg";
    const std::string upperCase = "HTTPS://secure.example/b.jpg";
    // The copies are put in the cache under their sized names, so no secure server is needed. A
    // scheme in capitals must be recognised too, or the address would be looked up as a picture
    // name.
    for (const std::string& address : {secure, upperCase}) {
        cachePicture(sizedImageName(address, {640, 400}), solidPicture({16, 10}, kBlue));
    }
    const auto gallery = makeGallery();
    gallery->setDataSource(
        Dictionary::array({Dictionary{{"ImageUrl", secure}}, Dictionary{{"ImageUrl", upperCase}}}));
    settle();
    for (const auto& page : gallery->pages()) {
        // Blue in the middle shows that the cached copy reached the page, not merely that loading
        // came to an end.
        EXPECT_TRUE(testing::near(middleOf(page->backgroundImageForState(ControlState::Normal)), kBlue));
    }
    EXPECT_TRUE(spinnersStopped(*gallery));
}

TEST_F(GalleryTest, ReleasingTheGalleryStopsItsTimer) {
    auto gallery = makeGallery();
    gallery->setDataSource(servedItems(3));
    // The weak handle does not keep the gallery alive, so after the reset it tells whether the
    // playing timer still owns it.
    const std::weak_ptr<platform::View> weak = gallery;
    gallery.reset();
    EXPECT_TRUE(weak.expired());  // the timer does not keep it
    // Three turns would fall into these ten seconds, and a timer still reaching the gallery would
    // have reported them.
    advance(10);
    EXPECT_TRUE(reports_.selected.empty());
}

}  // namespace
}  // namespace vorn
