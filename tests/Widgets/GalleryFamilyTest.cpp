/*
 * Puts four related galleries through the same routine: hand over a list of items, then look at
 * the pages, labels and reports that come of it. Pictures come from the test server, from the
 * picture cache or not at all, depending on what a test is about. The checks cover which size is
 * asked for, how pages and titles are laid out, and which index the delegate hears. Two of the
 * galleries report through delegates with different types, which one recorder joins into a single
 * list.
 */
#include "Classes/Widgets/GalleryFamily.h"
#include "Platform/UI/Touch.h"
#include "tests/Widgets/WidgetTest.h"

namespace vorn {
namespace {

using platform::ControlState;
using platform::Dictionary;
using platform::Rect;
using platform::Size;
using testing::kRed;
using testing::solidPicture;
using testing::WidgetTest;

// The two interfaces name their call differently, didSelect and didSelected; both end in the same
// list, so one recorder serves either gallery.
class FamilyReports final : public VornSlideGalleryViewDelegate, public VornSimpleGalleryViewDelegate {
  public:
    void didSelect(VornSlideGalleryView&, std::int64_t index) override { selected.push_back(index); }
    void didSelected(VornSimpleGalleryView&, std::int64_t index) override { selected.push_back(index); }
    std::vector<std::int64_t> selected;
};

using GalleryFamilyTest = WidgetTest;

TEST_F(GalleryFamilyTest, SlidePlaysEveryFiveSecondsWithPicturesAskedByTheScreensDensity) {
    // The page picture measures 320 × 198 points. A 640 × 960 screen has two pixels to a point and
    // asks for 640 × 396, a 320 × 480 screen asks for 320 × 198. Each case has its own folder, so
    // the second cannot be met by a picture the first one stored.
    const struct {
        Size mode;
        std::string asked;
        std::string folder;
    } cases[] = {{{640, 960}, "/slide/a_r640x396.jpg", "/slide/"},
                 {{320, 480}, "/plain/a_r320x198.jpg", "/plain/"}};
    for (const auto& c : cases) {
        platform::Screen::main().setCurrentMode(c.mode);
        // A fresh engine after the change of mode keeps the second case from working with state
        // left by the first.
        VornImageEngine::resetSharedEngine();
        const platform::ImagePtr picture = solidPicture({10, 10}, kRed);
        servePicture(c.asked, picture);
        FamilyReports reports;
        const auto slide = std::make_shared<VornSlideGalleryView>(Rect(0, 0, 320, 200));
        slide->setDelegate(&reports);
        slide->setDataSource(Dictionary::array({Dictionary{{"ImageUrl", server_.url(c.folder + "a.jpg")}},
                                                Dictionary{{"ImageUrl", server_.url(c.folder + "b.jpg")}}}));
        // The picture arrives over the network, so the run loop has to turn until the page has it.
        runUntil([&] { return slide->pages()[0]->imageForState(ControlState::Normal) != nullptr; });
        EXPECT_EQ(server_.requestsFor(c.asked).size(), 1u);
        // Under the address as it stands, as the bytes that came (the server sent the size asked for).
        EXPECT_EQ(VornLocalManager::sharedManager().getImageFromLocal(server_.url(c.folder + "a.jpg")),
                  picture->jpegData(0.9));
        // Just short of five seconds nothing has moved; half a second more passes the turn, and
        // page 1 lies at offset 320.
        advance(4.9);
        EXPECT_TRUE(reports.selected.empty());
        advance(0.5);
        EXPECT_EQ(slide->containerView().contentOffset().x, 320);
        EXPECT_EQ(reports.selected, std::vector<std::int64_t>{1});
        settle();
    }
}

TEST_F(GalleryFamilyTest, ALatePictureOfAnOlderListNeverLandsOnTheNewerListsPage) {
    const auto gallery = std::make_shared<VornPageControlGalleryView>(Rect(0, 0, 320, 200));
    gallery->setDataSource(Dictionary::array({Dictionary{
        {"ImageUrl", serveLatePicture("/family/old.jpg", solidPicture({10, 10}, testing::kBlue))}}}));
    gallery->setDataSource(Dictionary::array(
        {Dictionary{{"ImageUrl", servePicture("/family/new.jpg", solidPicture({10, 10}, kRed))}}}));
    settle();

    // The old picture really was requested, so its answer had to be turned away; a request that
    // was never sent would prove nothing.
    EXPECT_EQ(server_.requestsFor("/family/old.jpg").size(), 1u);
    EXPECT_TRUE(
        testing::near(middleOf(gallery->pages()[0]->backgroundImageForState(ControlState::Normal)), kRed));
}

TEST_F(GalleryFamilyTest, TitlesLieOnABlackStripOnlyWhereThereIsText) {
    const auto gallery = std::make_shared<VornPageControlGalleryView>(Rect(0, 0, 320, 200));
    gallery->setDataSource(Dictionary::array({Dictionary{{"ImageUrl", "a.jpg"}, {"Title", "A"}},
                                              Dictionary{{"ImageUrl", "b.jpg"}, {"Title", ""}},
                                              Dictionary{{"ImageUrl", "c.jpg"}}}));
    ASSERT_EQ(gallery->titleLabels().size(), 3u);
    // An empty title and a missing one are treated alike: the label exists but is empty, and its
    // backing is fully transparent.
    const std::vector<std::string> texts{"A", "", ""};
    const std::vector<double> strips{1, 0, 0};
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(gallery->titleLabels()[index]->text(), texts[index]);
        EXPECT_EQ(gallery->titleBackings()[index]->alpha(), strips[index]);
    }
    // The label of page 1 starts 5 points inside its page, 320 + 5 = 325.
    EXPECT_EQ(gallery->titleLabels()[1]->frame(), Rect(325, 155, 320, 15));
    EXPECT_EQ(gallery->pages()[0]->frame(), Rect(0, 0, 320, 170));
    EXPECT_EQ(gallery->pageControl().numberOfPages(), 3);

    gallery->setDataSource(Dictionary::array({Dictionary{{"ImageUrl", "a.jpg"}}}));
    // The shorter list must clear away the views of the two dropped pages, which leaves four views
    // for the one item.
    EXPECT_EQ(gallery->containerView().subviews().size(), 4u);  // page, backing, label and spinner of one
}

TEST_F(GalleryFamilyTest, AdapterPagesTakeTheirPicturesProportions) {
    // With the pictures already in the cache the page frames can be checked straight after the
    // list is set, without waiting for a request.
    cachePicture("wide.jpg", solidPicture({640, 320}, kRed));
    cachePicture("tall.png", solidPicture({300, 600}, kRed));
    const auto gallery = std::make_shared<VornAdapterGalleryView>(Rect(0, 0, 320, 200));
    gallery->setDataSource(
        Dictionary::array({Dictionary{{"ImageUrl", "wide.jpg"}}, Dictionary{{"ImageUrl", "tall.png"}},
                           Dictionary{{"ImageUrl", "missing.png"}}}));
    // Pages keep the width of 320 and take their height from the picture: 320 × 320 / 640 = 160,
    // and 320 × 600 / 300 = 640 for the tall one.
    EXPECT_EQ(gallery->pages()[0]->frame(), Rect(0, 0, 320, 160));
    EXPECT_EQ(gallery->pages()[1]->frame(), Rect(320, 0, 320, 640));
    // A page of 640 does not stretch the container, which stays as high as the gallery.
    EXPECT_EQ(gallery->containerView().bounds().height(), 200);
    EXPECT_DOUBLE_EQ(gallery->pages()[0]->presentedAlpha(), 0);  // a cached picture fades in too
    advance(0.3);
    EXPECT_DOUBLE_EQ(gallery->pages()[0]->presentedAlpha(), 1);
    // Page 1 has its picture, page 2 could not load one, and 3 lies past the end of the list; the
    // last two both give null.
    EXPECT_NE(gallery->receiveCurrentPageImage(1), nullptr);
    EXPECT_EQ(gallery->receiveCurrentPageImage(2), nullptr);
    EXPECT_EQ(gallery->receiveCurrentPageImage(3), nullptr);
    settle();
}

TEST_F(GalleryFamilyTest, SimpleReportsADragAndATapThroughTheSameCall) {
    FamilyReports reports;
    const auto gallery = std::make_shared<VornSimpleGalleryView>(Rect(0, 0, 320, 200));
    gallery->setDelegate(&reports);
    Dictionary items = Dictionary::array();
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        items.push_back({{"ImageUrl", name}});
    }
    gallery->setDataSource(items);
    // Dragging left by 640 crosses two pages of 320 and ends on page 2.
    platform::scroll(gallery->containerView(), {-640, 0});
    gallery->pages()[2]->sendActions(platform::ControlEvent::TouchUpInside);
    // The first 2 comes from the drag and the second from the tap, so the delegate cannot tell
    // them apart by the call.
    EXPECT_EQ(reports.selected, (std::vector<std::int64_t>{2, 2}));
    EXPECT_EQ(gallery->pageControl().currentPage(), 2);
    settle();
}

}  // namespace
}  // namespace vorn
