/*
 * Drives the page dots and the two advertising banners the way a screen would: set a delegate and
 * a list of records, let time pass, tap, and read back the reports. A banner turns its records
 * into items for an inner gallery, whose page changes and taps come back through the banner to its
 * delegate. The fixture puts the dot and default pictures into the bundle first, since the
 * controls find them by name. Time moves through advance, so autoplay can be checked step by step.
 */
#include "Classes/Widgets/PageControls.h"
#include "Classes/Widgets/VornAdvertisingView.h"
#include "tests/Widgets/WidgetTest.h"

namespace vorn {
namespace {

using platform::ControlState;
using platform::Dictionary;
using platform::ImageView;
using platform::Rect;
using testing::kBlue;
using testing::kRed;
using testing::solidPicture;
using testing::WidgetTest;

// Taps and page changes go into separate lists but share the list of tags, so a test can check
// that both kinds of report carry the tag of their banner.
class BannerReports final : public VornAdvertisingViewDelegate {
  public:
    void showDisplayViewInfo(const Dictionary& item, std::int32_t viewTag) override {
        tapped.push_back(item);
        tags.push_back(viewTag);
    }
    void showDisplayViewIndex(std::int32_t index, std::int32_t viewTag) override {
        shown.push_back(index);
        tags.push_back(viewTag);
    }
    std::vector<Dictionary> tapped;
    std::vector<std::int32_t> shown;
    std::vector<std::int32_t> tags;
};

// The picture names the dots show, in order.
std::vector<std::string> dotPictures(const platform::PageControl& control) {
    std::vector<std::string> names;
    for (const auto& dot : control.subviews()) {
        // A dot that is not an image view, or that has no picture, gives an empty name. The list
        // therefore keeps one entry per dot and its positions still match the pages.
        const auto* picture = dynamic_cast<const ImageView*>(dot.get());
        names.push_back(picture && picture->image() ? picture->image()->name() : "");
    }
    return names;
}

class BannerTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        bundle_.write("red_point.png", solidPicture({6, 6}, kRed)->pngData());
        bundle_.write("white_point.png", solidPicture({6, 6}, platform::Color::white())->pngData());
        bundle_.write("branchInfo_default.png", solidPicture({6, 6}, kBlue)->pngData());
    }
    BannerReports reports_;
};

TEST_F(BannerTest, CustomDotsShowRedForTheCurrentPageAndWhiteElsewhere) {
    CustomPageControl control(Rect(0, 0, 80, 20));
    control.setNumberOfPages(3);
    control.setCurrentPage(1);
    EXPECT_EQ(dotPictures(control),
              (std::vector<std::string>{"white_point.png", "red_point.png", "white_point.png"}));
    control.setCurrentPage(5);  // out of range: the control keeps page 1
    EXPECT_EQ(dotPictures(control)[1], "red_point.png");

    // Without pictures the other control keeps the platform's dots; with only the normal picture the
    // current dot shows none.
    VornPageControl plain(Rect(0, 0, 80, 20));
    plain.setNumberOfPages(3);
    plain.setCurrentPage(2);
    EXPECT_EQ(dotPictures(plain), std::vector<std::string>(3, ""));
    EXPECT_EQ(plain.backgroundColor(), platform::Color::clear());
    plain.setImagePageStateNormal(platform::Image::named("white_point.png"));
    EXPECT_EQ(dotPictures(plain), (std::vector<std::string>{"white_point.png", "white_point.png", ""}));
}

TEST_F(BannerTest, SevenBranchesShowFivePagesWhoseTitlesFollowAndATapReportsTheWholeRecord) {
    Dictionary branches = Dictionary::array();
    for (int index = 0; index < 7; ++index) {
        const std::string path = "/branch/" + std::to_string(index);
        // The server holds the picture under the sized name, twice the 320 × 115 banner, while the
        // record below gives the plain address. The size suffix has to be added on the way.
        servePicture(path + "_r640x230.jpg", solidPicture({10, 10}, kRed));
        // Record 1 has a null title and record 2 a blank one; the others have a real title, T0, T3
        // and so on.
        branches.push_back(
            {{"advertisingImage", server_.url(path + ".jpg")},
             {"title", index == 1 ? Dictionary(nullptr)
                                  : Dictionary(index == 2 ? "   " : "T" + std::to_string(index))},
             {"branchName", "B" + std::to_string(index)},
             {"id", index}});
    }
    const auto banner = std::make_shared<VornAdvertisingView>(Rect(0, 0, 320, 115));
    banner->setTag(10000);
    banner->configureImageUrlType(3);
    banner->setDelegate(&reports_);
    banner->setDataSource(branches);

    // Seven records are cut to the first five, and the dots count the pages shown, not the records
    // given.
    EXPECT_EQ(banner->displayView().dataSource().size(), 5u);
    EXPECT_EQ(banner->pageControl().numberOfPages(), 5);
    EXPECT_FALSE(banner->pageControl().isHidden());
    // The inner gallery brings its own dots, which stay hidden so that two rows are not shown at
    // once.
    EXPECT_TRUE(banner->displayView().pageControl().isHidden());
    EXPECT_EQ(banner->titleLabel().text(), "T0");
    // The pages turn every three seconds: 3.5 seconds take in the first turn, and 3 more reach
    // 6.5, past the second.
    advance(3.5);
    EXPECT_EQ(banner->titleLabel().text(), "B1");  // a null title gives the branch name
    advance(3);
    EXPECT_EQ(banner->titleLabel().text(), "B2");  // so does a blank one
    EXPECT_EQ(banner->pageControl().currentPage(), 2);
    EXPECT_EQ(reports_.shown, (std::vector<std::int32_t>{1, 2}));

    banner->displayView().pages()[4]->sendActions(platform::ControlEvent::TouchUpInside);
    ASSERT_EQ(reports_.tapped.size(), 1u);
    // The delegate gets the record as it was handed in, with its id and branch name, not the item
    // prepared for the gallery.
    EXPECT_EQ(reports_.tapped[0], branches[4]);
    // Two page changes and one tap make three reports, each with the tag set on the banner.
    EXPECT_EQ(reports_.tags, std::vector<std::int32_t>(3, 10000));
}

TEST_F(BannerTest, ArrowBannerShowsTheDefaultPictureAndItsArrowsStopAtBothEnds) {
    const auto banner = std::make_shared<VornAdvertisingButtonView>(Rect(8, 0, 305, 115));
    banner->configureImageUrlType(3);
    banner->setDelegate(&reports_);
    banner->setDataSource(
        Dictionary::array({Dictionary{{"pic1", "branchInfo_default.png"}, {"branchName", "Home"}},
                           Dictionary{{"advertisingImage", "  "}, {"branchName", "Two"}}}));
    // One record lacks the advertisingImage key and the other holds only blanks in it; both pages
    // must end up with the default picture.
    for (const auto& page : banner->displayView().pages()) {
        const auto picture = page->backgroundImageForState(ControlState::Normal);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->name(), "branchInfo_default.png");
    }
    // The arrow is 30 wide and sits against the right edge, 305 - 30 = 275, at the full height of
    // the banner.
    EXPECT_EQ(banner->rightButton().frame(), Rect(275, 0, 30, 115));

    banner->leftButton().sendActions(platform::ControlEvent::TouchUpInside);  // on the first page
    advance(1);
    // An arrow pressed at the end it points to neither moves nor reports, so this banner does not
    // wrap round.
    EXPECT_TRUE(reports_.shown.empty());
    banner->rightButton().sendActions(platform::ControlEvent::TouchUpInside);
    advance(1);
    EXPECT_EQ(reports_.shown, std::vector<std::int32_t>{1});
    banner->rightButton().sendActions(platform::ControlEvent::TouchUpInside);  // on the last page
    advance(1);
    // The list is unchanged: the second press found no page after page 1.
    EXPECT_EQ(reports_.shown, std::vector<std::int32_t>{1});
    EXPECT_EQ(banner->titleLabel().text(), "Two");
}

TEST_F(BannerTest, OneItemWithoutItsPictureKeyShowsNoDotsAndGoneBannersStopPlaying) {
    auto banner = std::make_shared<VornAdvertisingView>(Rect(0, 0, 320, 240));
    banner->configureImageUrlType(1);
    banner->setDelegate(&reports_);
    banner->setDataSource(Dictionary::array({Dictionary{{"title", "Only"}}}));
    // A single page needs no dots, yet the tap below is still reported even though the record has
    // no picture.
    EXPECT_TRUE(banner->pageControl().isHidden());
    EXPECT_EQ(banner->displayView().dataSource()[0]["ImageUrl"], "");  // the empty text, not a missing value
    banner->displayView().pages()[0]->sendActions(platform::ControlEvent::TouchUpInside);
    EXPECT_EQ(reports_.tapped.size(), 1u);

    banner->setDataSource(Dictionary::array({Dictionary{{"title", "A"}}, Dictionary{{"title", "B"}}}));
    // A weak handle watches the inner gallery without owning it, so it expires only if nothing
    // else, such as a running timer, still holds the gallery.
    const std::weak_ptr<platform::View> gallery = banner->displayView().shared_from_this();
    banner.reset();
    EXPECT_TRUE(gallery.expired());
    // Ten seconds would cover three turns of a two-page list, so an empty report list shows that
    // playing has ended.
    advance(10);
    EXPECT_TRUE(reports_.shown.empty());
}

}  // namespace
}  // namespace vorn
