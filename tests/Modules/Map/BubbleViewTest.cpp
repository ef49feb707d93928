/*
 * Checks the layout and the taps of the bubble views, and the callout that wraps one, without a
 * screen or a server. Data is set first, then showFromRect lays the bubble out and tells whether
 * it had anything to work on. Expected sizes are written as sums of text, margin and button
 * widths, based on texts whose width is known. Taps reach a recording delegate, along with the
 * index given to the bubble.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Map/CallOutAnnotationView.h"
#include "Classes/Modules/Map/VornBBubbleAnnotationView.h"
#include "Classes/Modules/Map/VornBubbleAnnotationAccessoryView.h"
#include "Classes/Modules/Map/VornBubbleAnnotationForNavigationView.h"

namespace vorn::testing {
namespace {

using platform::Dictionary;

// Seven characters of one em each: 98 points in the bubbles' bold 14-point text, one line.
constexpr const char* kSevenEms = "七个字的地址名";

// Triggers the button's action directly, so the bubble need not be laid out or on screen.
void tap(platform::Button& button) {
    button.sendActions(platform::ControlEvent::TouchUpInside);
}

// One object serves both kinds of bubble, as the overloads differ in their first parameter.
// Separate lists keep their reports apart.
struct Taps : VornBubbleAnnotationAccessoryViewDelegate, VornBubbleAnnotationForNavigationViewDelegate {
    void didSelect(VornBubbleAnnotationAccessoryView& /*bubble*/, std::int64_t index) override {
        indices.push_back(index);
    }
    void didSelect(VornBubbleAnnotationForNavigationView& /*bubble*/, const BubbleIndexPath& path) override {
        paths.push_back(path);
    }
    std::vector<std::int64_t> indices;
    std::vector<BubbleIndexPath> paths;
};

// The width is that of the widest text shown plus 20, and 35 more when the arrow shows. The height
// is that of the shown lines plus 30. Form 1 with its arrow is thus 98 + 20 + 35 = 153 by 17 + 30
// = 47. Form 0 stacks both texts and takes the wider one, and form 3 has a fixed height of 72.
TEST(BubbleViewTest, TheAccessoryBubbleTakesItsSizeFromItsFormAndItsArrow) {
    struct Case {
        int form;
        bool hiddenAccessory;
        platform::Size size;
    };
    // Name: one line of 98 points, 17 high; address: two words, 28 + 7 + 28 = 63 points, 17 high.
    const Case cases[] = {{1, false, {98 + 20 + 35, 17 + 30}},
                          {1, true, {98 + 20, 17 + 30}},
                          {0, false, {98 + 20 + 35, 17 + 17 + 30}},
                          {2, false, {63 + 20 + 35, 17 + 30}},
                          {3, false, {98 + 20 + 35, 72}},
                          {9, false, {0 + 20 + 35, 40}}};  // unknown form: the present height
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "form " << c.form << (c.hiddenAccessory ? " hidden" : ""));
        VornBubbleAnnotationAccessoryView bubble;
        // The origin must survive the layout, and the height of 40 is what the unknown form keeps.
        bubble.setFrame({5, 6, 160, 40});
        bubble.setDataInfo(
            {{"name", kSevenEms}, {"address", "两字 两字"}, {"hiddenAccessory", c.hiddenAccessory}});

        EXPECT_TRUE(bubble.showFromRect({}, c.form));
        EXPECT_EQ(bubble.frame(), (platform::Rect{{5, 6}, c.size}));
        EXPECT_EQ(bubble.rightButton()->isHidden(), c.hiddenAccessory);
        EXPECT_EQ(bubble.touchButton()->frame(), bubble.bounds());
        // The background is two halves that meet in the middle, so each must follow the new width.
        EXPECT_EQ(bubble.leftBackground()->frame(), (platform::Rect{0, 0, c.size.width / 2, c.size.height}));
        EXPECT_EQ(bubble.rightBackground()->frame().x(), c.size.width / 2);
    }
}

TEST(BubbleViewTest, TheAccessoryArrowStandsEightPointsInAndAboveTheCentre) {
    VornBubbleAnnotationAccessoryView bubble;
    bubble.setDataInfo({{"name", kSevenEms}});
    ASSERT_TRUE(bubble.showFromRect({}, 1));
    // 153 by 47 is the size of form 1 with its arrow. The arrow lands at x = 153 - 25 - 8 = 120.
    // Centred it would start at y = 23.5 - 12.5 = 11, and 8 higher makes 3.
    EXPECT_EQ(bubble.rightButton()->frame(), (platform::Rect{153 - 25 - 8, 47 / 2.0 - 12.5 - 8, 25, 25}));
    EXPECT_EQ(bubble.titleLabel()->frame(), (platform::Rect{10, 6, 98, 17}));
    EXPECT_TRUE(bubble.detailLabel()->isHidden());
}

TEST(BubbleViewTest, TheNavigationBubbleMakesRoomForItsButtonsAndAtLeastTwoLines) {
    struct Case {
        bool left;
        bool right;
        double width;
    };
    // Text and margins take 98 + 40 = 138. The left button adds 32, which gives 170, and the right
    // one another 25, which gives 195.
    const Case cases[] = {
        {true, false, 98 + 40 + 32}, {false, false, 98 + 40}, {true, true, 98 + 40 + 32 + 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << c.right);
        VornBubbleAnnotationForNavigationView bubble;
        bubble.setShowsLeftButton(c.left);
        bubble.setShowsRightButton(c.right);
        bubble.setDataInfo({{"address", kSevenEms}});

        ASSERT_TRUE(bubble.showFromRect({}, 2));
        // The single line is 17 high but is counted as 30, and 30 of margin make 60.
        EXPECT_EQ(bubble.frame().size, (platform::Size{c.width, 60}));  // the text counts at least 30 high
        EXPECT_EQ(bubble.leftButton()->isHidden(), !c.left);
        EXPECT_EQ(bubble.rightButton()->isHidden(), !c.right);
        EXPECT_EQ(bubble.separatorLine()->isHidden(), !c.left);
        // Half the height less half the button is 30 - 16 = 14, and 8 higher makes 6. The place is
        // the same whether the button is hidden or not.
        EXPECT_EQ(bubble.leftButton()->frame(), (platform::Rect{10, 30 - 16 - 8, 32, 32}));
        EXPECT_EQ(bubble.touchButton()->frame(), (platform::Rect{32, 0, c.width, 60}));
        EXPECT_EQ(bubble.contentView()->frame(), (platform::Rect{52, 0, c.width - 52, 60}));
        EXPECT_EQ(bubble.detailLabel()->frame(), (platform::Rect{10, 6, 98, 30}));
        EXPECT_TRUE(bubble.titleLabel()->isHidden());
    }
}

// The two outcomes differ: with no data the call returns false and leaves the frame alone, while
// data with empty texts counts as laid out, returns true and empties the frame.
TEST(BubbleViewTest, WithoutDataNothingIsLaidOutAndWithoutTextsTheBubbleShrinksToNothing) {
    VornBubbleAnnotationForNavigationView navigation;
    navigation.setFrame({1, 2, 160, 40});
    EXPECT_FALSE(navigation.showFromRect({}, 2));
    EXPECT_EQ(navigation.frame(), (platform::Rect{1, 2, 160, 40}));

    VornBubbleAnnotationAccessoryView accessory;
    accessory.setFrame({1, 2, 160, 40});
    accessory.setDataInfo({{"name", ""}, {"address", ""}});
    EXPECT_TRUE(accessory.showFromRect({}, 1));
    EXPECT_TRUE(accessory.frame().isEmpty());
}

TEST(BubbleViewTest, TheAddressBubbleIsTwentyWiderAndFortyHigherThanItsCentredText) {
    VornBBubbleAnnotationView bubble;
    bubble.setFrame({5, 6, 10, 10});
    EXPECT_FALSE(bubble.showFromRect({}));
    EXPECT_EQ(bubble.frame(), (platform::Rect{5, 6, 10, 10}));

    // This bubble shows only the address, so the name is set to a text that must not appear.
    bubble.setDataInfo({{"name", "不显示"}, {"address", kSevenEms}});
    EXPECT_TRUE(bubble.showFromRect({}));
    const platform::Label& text = bubble.titleLabel();
    EXPECT_EQ(text.text(), kSevenEms);
    EXPECT_EQ(text.textAlignment(), platform::TextAlignment::Center);
    EXPECT_FALSE(text.font().isBold());
    EXPECT_EQ(text.frame().origin, (platform::Point{10, 10}));
    EXPECT_EQ(text.frame().width(), 98);
    // 98 + 20 = 118 wide. The height is taken from the label as laid out, so the check concerns
    // the 40 points around it and not the line height.
    EXPECT_EQ(bubble.frame(), (platform::Rect{5, 6, 118, text.frame().height() + 40}));
    EXPECT_EQ(bubble.background().right()->frame(), (platform::Rect{59, 0, 59, bubble.frame().height()}));
    EXPECT_EQ(bubble.background().left()->tag(), 11);
    // Subviews are drawn in order, so the first one lies at the back.
    EXPECT_EQ(bubble.subviews().front(), bubble.background().left());  // behind the text
}

TEST(BubbleViewTest, TapsReportTheIndexAndTheTappedButtonUnlessTheAccessoryIsHidden) {
    Taps taps;
    VornBubbleAnnotationAccessoryView accessory;
    accessory.setDelegate(&taps);
    // The two bubbles get different indices, 4 and 3, so a report can be traced to its sender.
    accessory.setIndex(4);
    accessory.setDataInfo({{"name", "店"}});
    VornBubbleAnnotationForNavigationView navigation;
    navigation.setDelegate(&taps);
    navigation.setIndex(3);
    navigation.setDataInfo({{"address", "路"}});

    tap(*accessory.touchButton());
    tap(*accessory.rightButton());
    tap(*navigation.leftButton());
    tap(*navigation.touchButton());
    tap(*navigation.rightButton());
    EXPECT_EQ(taps.indices, (std::vector<std::int64_t>{4, 4}));
    // The left and right buttons both report 0 and the large touch button reports 1, each followed
    // by the bubble's index.
    EXPECT_EQ(taps.paths, (std::vector<BubbleIndexPath>{{0, 3}, {1, 3}, {0, 3}}));

    accessory.setDataInfo({{"name", "店"}, {"hiddenAccessory", true}});
    // The flag may be a boolean or the text "true", and both must silence the taps.
    navigation.setDataInfo({{"address", "路"}, {"hiddenAccessory", "true"}});
    tap(*accessory.touchButton());
    tap(*navigation.touchButton());
    // The counts are still those from the first round, so neither of the last two taps was
    // reported.
    EXPECT_EQ(taps.indices.size(), 2u);
    EXPECT_EQ(taps.paths.size(), 3u);
}

TEST(BubbleViewTest, TheCalloutTakesItsBubblesSizeAndCentresIt) {
    CallOutAnnotationView callout(nullptr);
    EXPECT_EQ(callout.bounds().size, CallOutAnnotationView::kInitialSize);
    EXPECT_EQ(callout.centerOffset(), (platform::Point{0, -65}));
    EXPECT_EQ(callout.contentView()->frame(), (platform::Rect{0, 5, 225, 65}));

    // A plain view is enough here, since the callout only needs the size of what it shows.
    auto bubble = std::make_shared<platform::View>(platform::Rect{0, 0, 170, 60});
    callout.contentView()->addSubview(bubble);
    callout.setPopView(bubble);
    callout.resetPosition();
    // The callout shrinks from its initial size to the bubble's 170 by 60. The content view then
    // fills it from the top, and the bubble itself takes the offset of 5.
    EXPECT_EQ(callout.bounds().size, (platform::Size{170, 60}));
    EXPECT_EQ(callout.contentView()->frame(), (platform::Rect{0, 0, 170, 60}));
    EXPECT_EQ(bubble->frame(), (platform::Rect{0, 5, 170, 60}));
}

}  // namespace
}  // namespace vorn::testing
