/*
 * Drives three category strips and a title menu through layout, taps, choices made in code and
 * scrolling, and checks what they show and report. Tests feed a bar a list from items() or
 * manyItems(), act on it, then compare frames, enabled states and the indexes gathered in
 * RecordingDelegate. A disabled button is how a bar marks the chosen item. With 10,000 items a
 * strip may keep buttons only near its visible part, so a position in buttons() is not an item
 * index there. Offsets that move by animation are read after advance() has run the animation's
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/Screens/TitleMenuView.h"
#include "Classes/Screens/VornButtonTabBar.h"
#include "Classes/Screens/VornContainerTabBar.h"
#include "Classes/Screens/VornScrollTabBar.h"
#include "Platform/UI/Touch.h"
#include "tests/Shell/ShellTestSupport.h"

namespace vorn::testing {
namespace {

// Hears every category bar and remembers the reported indexes.
class RecordingDelegate : public VornScrollTabBarDelegate,
                          public VornButtonTabBarDelegate,
                          public VornContainerTabBarDelegate {
  public:
    // All three callbacks append to one vector, so `reported` keeps the order of choices and also
    // repeats, which lets a test tell a second report of the same index from silence.
    void scrollTabBar(VornScrollTabBar&, int index) override { reported.push_back(index); }
    void vornButtonTabBar(VornButtonTabBar&, int index) override { reported.push_back(index); }
    void appContainerTabBar(VornContainerTabBar&, int index) override { reported.push_back(index); }
    std::vector<int> reported;
};

// Stores each title under `key` and again under "id". The key depends on the bar: the button
// strip's tests use "Title", the others "itemName".
Dictionary items(const char* key, std::initializer_list<const char*> titles) {
    Dictionary list = Dictionary::array();
    for (const char* title : titles) {
        list.push_back({{key, title}, {"id", title}});
    }
    return list;
}

// One flag for each built button, in list order. Position i stands for item i only while the first
// built button is that of item 0; the container strip also lists buttons that belong to no item.
std::vector<bool> enabledStates(const screens::ButtonList& buttons) {
    std::vector<bool> states;
    for (const auto& button : buttons) {
        states.push_back(button->isEnabled());
    }
    return states;
}

// A server's list of 10,000 categories, titled "分类0000" to "分类9999".
constexpr std::size_t kManyItems = 10'000;

Dictionary manyItems(const char* key) {
    Dictionary list = Dictionary::array();
    for (std::size_t i = 0; i < kManyItems; ++i) {
        const std::string number = std::to_string(i);
        // Padding to four digits gives all titles the same width, so items lie at a constant
        // pitch: 7 becomes "分类0007". A count above 10,000 would bring five-digit numbers, and the
        // unsigned 4 - 5 would wrap to a huge length.
        list.push_back({{key, "分类" + std::string(4 - number.size(), '0') + number}});
    }
    return list;
}

// Counts the view itself and everything nested below it, so a limit on the result also catches
// views a bar creates besides its buttons.
std::size_t viewsUnder(const platform::View& view) {
    std::size_t count = 1;
    for (const auto& subview : view.subviews()) {
        count += viewsUnder(*subview);
    }
    return count;
}

// Only items in sight of the strip, or within its width on either side, have a button: at most as many
// as items `pitch` apart fit in three widths, and one more cut at an edge.
void expectOnlyButtonsInSight(const screens::ButtonList& buttons, const platform::ScrollView& strip,
                              double pitch) {
    const platform::Rect sight = strip.bounds();
    // For a 240-point strip and a pitch of 81, three widths are 720 points; 720 / 81 is about 8.9,
    // rounded up to 9, and the extra one makes the limit 10.
    EXPECT_LE(buttons.size(), static_cast<std::size_t>(std::ceil(3 * sight.width() / pitch)) + 1);
    const auto farAway = std::find_if(buttons.begin(), buttons.end(), [&sight](const auto& button) {
        return button->frame().maxX() < sight.minX() - sight.width() ||
               button->frame().minX() > sight.maxX() + sight.width();
    });
    // The title is read only when the check fails, because gtest evaluates the streamed message
    // only then; on success farAway is end() and must not be dereferenced.
    EXPECT_TRUE(farAway == buttons.end()) << "built far out of sight: " << (*farAway)->currentTitle();
}

// A finger drags the strip's content all the way to its end.
void scrollToTheEnd(platform::ScrollView& strip) {
    // The drag is one strip width longer than the largest possible offset, so the result relies on
    // the scroll view stopping at its end. A failing ASSERT below leaves only this helper, and the
    // calling test goes on.
    platform::scroll(strip, {-strip.contentSize().width, 0});
    ASSERT_EQ(strip.contentOffset().x, strip.contentSize().width - strip.bounds().width());
}

class CategoryBarsTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        delegate_ = std::make_shared<RecordingDelegate>();
    }

    // A picture of the application's own resources.
    void writeResource(const std::string& name) {
        platform::GraphicsContext context({10, 10}, true, 1);
        bundle_.write(name, context.makeImage()->pngData());
    }

    std::shared_ptr<RecordingDelegate> delegate_;
};

// --- The scrolling bar ------------------------------------------------------------------------------

class ScrollTabBarTest : public CategoryBarsTest {
  protected:
    void SetUp() override {
        CategoryBarsTest::SetUp();
        // Only the left arrow gets a picture, and it is written before the bar is built. The first
        // test relies on the right one having none.
        writePicture("css/arrow-class-left-01.png", 40, 40);
        bar_ = std::make_shared<VornScrollTabBar>(platform::Rect(0, 64, 320, 45));
        bar_->setDelegate(delegate_);
    }
    std::shared_ptr<VornScrollTabBar> bar_;
};

TEST_F(ScrollTabBarTest, ItemsAreAsWideAsTheirTitlesWithGapsAndNothingChosen) {
    // Bold 14: an ASCII character is 7 points wide, any other 14; each title gets 15 more.
    bar_->setDataSource(items("itemName", {"News", "全部新闻", "Top 10"}));
    const auto& buttons = bar_->buttons();
    ASSERT_EQ(buttons.size(), 3u);
    // "News" is 4 × 7 + 15 = 43 wide, so the next item starts at 43 + 10 = 53. "全部新闻" is 4 × 14 +
    // 15 = 71 wide and ends at 124, which puts the third at 134. No gap follows the last item, so
    // the content ends with it at 191.
    EXPECT_EQ(buttons[0]->frame(), platform::Rect(0, 7.5, 43, 30));
    EXPECT_EQ(buttons[1]->frame(), platform::Rect(53, 7.5, 71, 30));
    EXPECT_EQ(buttons[2]->frame(), platform::Rect(134, 7.5, 57, 30));
    EXPECT_EQ(buttons[1]->currentTitle(), "全部新闻");
    EXPECT_EQ(bar_->containerScrollView().contentSize(), (platform::Size{191, 40}));
    ASSERT_NE(bar_->sliderView(), nullptr);
    EXPECT_EQ(bar_->sliderView()->frame(), platform::Rect(0, 42, 57, 2));  // the average width
    EXPECT_EQ(enabledStates(buttons), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(delegate_->reported.empty());
    // The arrows: the bundle's picture where it has one.
    EXPECT_NE(bar_->leftButton().imageForState(platform::ControlState::Normal), nullptr);
    EXPECT_EQ(bar_->rightButton().imageForState(platform::ControlState::Normal), nullptr);
}

TEST_F(ScrollTabBarTest, ChoosingScrollsJustFarEnoughAndReportsOnlyANewChoice) {
    // Eight items of 43 points with 10-point gaps overflow the 240-point strip.
    bar_->setDataSource(items("itemName", {"A001", "A002", "A003", "A004", "A005", "A006", "A007", "A008"}));
    bar_->setSelected(6);  // spans 318 to 361
    advance(platform::ScrollView::kScrollAnimationSeconds);
    // Item 6 ends at 361, beyond the right edge of the 240-point strip, so the strip moves until
    // that end meets its edge, at offset 121.
    EXPECT_EQ(bar_->containerScrollView().contentOffset().x, 361 - 240);
    EXPECT_EQ(bar_->sliderView()->frame(), platform::Rect(318, 42, 43, 2));
    EXPECT_EQ(bar_->selectIndex(), 6);
    EXPECT_FALSE(bar_->buttons()[6]->isEnabled());
    EXPECT_EQ(delegate_->reported, std::vector<int>{6});

    bar_->setSelected(1);  // lies left of the visible part
    advance(platform::ScrollView::kScrollAnimationSeconds);
    // Item 1 begins at 53, left of the visible 121 to 361, so this time the item's left edge sets
    // the offset.
    EXPECT_EQ(bar_->containerScrollView().contentOffset().x, 53);
    bar_->setSelected(1);  // already chosen: the underline moves, nothing is reported
    EXPECT_EQ(delegate_->reported, (std::vector<int>{6, 1}));

    // A tap marks, reports and slides the underline, but does not scroll.
    ASSERT_TRUE(platform::tap(*bar_->buttons()[3]));
    advance(VornScrollTabBar::kSlideSeconds);
    EXPECT_EQ(bar_->sliderView()->frame(), platform::Rect(159, 42, 43, 2));
    EXPECT_EQ(bar_->containerScrollView().contentOffset().x, 53);
    EXPECT_EQ(enabledStates(bar_->buttons()),
              (std::vector<bool>{true, true, true, false, true, true, true, true}));
    EXPECT_EQ(delegate_->reported, (std::vector<int>{6, 1, 3}));
}

TEST_F(ScrollTabBarTest, ArrowsStepWithinTheItems) {
    bar_->setDataSource(items("itemName", {"News", "Sport", "Food"}));
    // No button is marked yet, but the index already counts as 0: left has nowhere to go, and the
    // first step right reports 1.
    platform::tap(bar_->leftButton());  // on the first: nothing
    EXPECT_TRUE(delegate_->reported.empty());
    platform::tap(bar_->rightButton());
    platform::tap(bar_->rightButton());
    platform::tap(bar_->rightButton());  // on the last: nothing
    EXPECT_EQ(delegate_->reported, (std::vector<int>{1, 2}));
    platform::tap(bar_->leftButton());
    EXPECT_EQ(delegate_->reported, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(bar_->selectIndex(), 1);
}

TEST_F(ScrollTabBarTest, AnEmptyListLeavesNothingToChoose) {
    bar_->setDataSource(items("itemName", {"News", "Sport"}));
    // Replacing a filled list shows that the old buttons leave the scroll view too, and not just
    // the bar's own list.
    bar_->setDataSource(Dictionary::array());
    EXPECT_TRUE(bar_->buttons().empty());
    EXPECT_TRUE(bar_->containerScrollView().subviews().empty());
    EXPECT_EQ(bar_->containerScrollView().contentSize(), (platform::Size{0, 40}));
    platform::tap(bar_->rightButton());
    bar_->setSelected(0);
    EXPECT_TRUE(delegate_->reported.empty());
}

TEST_F(ScrollTabBarTest, ManyItemsHaveButtonsOnlyInSightAndTheLastIsReachedByScrolling) {
    // "分类0000" is 56 points wide, 71 with its padding, 81 to the next item.
    constexpr double kPitch = 81;
    bar_->setDataSource(manyItems("itemName"));
    platform::ScrollView& strip = bar_->containerScrollView();
    EXPECT_EQ(bar_->itemCount(), kManyItems);
    EXPECT_EQ(strip.contentSize().width, kPitch * kManyItems - 10);
    expectOnlyButtonsInSight(bar_->buttons(), strip, kPitch);
    ASSERT_FALSE(bar_->buttons().empty());
    EXPECT_EQ(bar_->buttons().front()->currentTitle(), "分类0000");
    EXPECT_LT(viewsUnder(*bar_), 100u);

    scrollToTheEnd(strip);
    expectOnlyButtonsInSight(bar_->buttons(), strip, kPitch);
    EXPECT_LT(viewsUnder(*bar_), 100u);
    const auto& last = bar_->buttons().back();
    EXPECT_EQ(last->currentTitle(), "分类9999");
    EXPECT_EQ(last->frame(), platform::Rect(kPitch * (kManyItems - 1), 7.5, 71, 30));
    // The position in buttons() no longer tells the item here, so indexOfButton() has to give its
    // index in the full list.
    EXPECT_EQ(bar_->indexOfButton(*last), kManyItems - 1);
    ASSERT_TRUE(platform::tap(*last));
    EXPECT_EQ(delegate_->reported, std::vector<int>{9999});
    EXPECT_EQ(bar_->selectIndex(), 9999);
    EXPECT_FALSE(last->isEnabled());
}

TEST_F(ScrollTabBarTest, ChoosingAnItemFarAwaySlidesTheUnderlineAndBuildsItsButtonOnTheWay) {
    constexpr double kLastX = 81 * 9'999;
    bar_->setDataSource(manyItems("itemName"));
    bar_->setSelected(9'999);
    // At once, before the strip got there.
    EXPECT_EQ(bar_->sliderView()->frame(), platform::Rect(kLastX, 42, 71, 2));
    EXPECT_EQ(delegate_->reported, std::vector<int>{9999});
    advance(platform::ScrollView::kScrollAnimationSeconds);
    platform::ScrollView& strip = bar_->containerScrollView();
    // 809,919 + 71 - 240 = 809,750, the largest offset the content allows, so the last button ends
    // flush with the strip.
    EXPECT_EQ(strip.contentOffset().x, kLastX + 71 - 240);
    expectOnlyButtonsInSight(bar_->buttons(), strip, 81);
    ASSERT_FALSE(bar_->buttons().empty());
    EXPECT_EQ(bar_->buttons().back()->currentTitle(), "分类9999");
    EXPECT_FALSE(bar_->buttons().back()->isEnabled());

    // The arrow steps back; the button of the item left behind shows it is no longer chosen.
    platform::tap(bar_->leftButton());
    EXPECT_EQ(delegate_->reported, (std::vector<int>{9999, 9998}));
    EXPECT_EQ(bar_->sliderView()->frame(), platform::Rect(kLastX - 81, 42, 71, 2));
    // Item 9998 starts at 809,838, inside the visible part, so its button exists without further
    // scrolling.
    ASSERT_NE(bar_->buttonAt(9'998), nullptr);
    EXPECT_FALSE(bar_->buttonAt(9'998)->isEnabled());
    EXPECT_TRUE(bar_->buttonAt(9'999)->isEnabled());
}

// A button dropped out of sight comes back as it was: the chosen one disabled, and a tap on it reports
// nothing again.
TEST_F(ScrollTabBarTest, AChosenButtonScrolledAwayAndBackStillShowsChosen) {
    bar_->setDataSource(manyItems("itemName"));
    ASSERT_TRUE(platform::tap(*bar_->buttonAt(1)));
    platform::ScrollView& strip = bar_->containerScrollView();
    scrollToTheEnd(strip);
    // A first index above 1 proves that the chosen item's button is gone, so the one seen later
    // was brought back. value_or(0) makes a missing index fail the check.
    EXPECT_GT(bar_->indexOfButton(*bar_->buttons().front()).value_or(0), 1u);  // dropped
    platform::scroll(strip, {strip.contentSize().width, 0});
    ASSERT_EQ(strip.contentOffset().x, 0);
    EXPECT_EQ(enabledStates(bar_->buttons()).at(1), false);
    EXPECT_EQ(enabledStates(bar_->buttons()).at(0), true);
    platform::tap(*bar_->buttonAt(1));
    EXPECT_EQ(delegate_->reported, std::vector<int>{1});
}

// --- The button strip ---------------------------------------------------------------------------------

TEST_F(CategoryBarsTest, ButtonStripChoosesByTagAndReportsEveryChoice) {
    writeResource("image_selected_bar.png");
    auto bar = std::make_shared<VornButtonTabBar>(platform::Rect(0, 0, 320, 40));
    bar->setDelegate(delegate_);
    bar->setDataSource(items("Title", {"Hot", "New", "Old", "Gift", "Sale"}));
    const auto& buttons = bar->buttons();
    ASSERT_EQ(buttons.size(), 5u);
    // Buttons are 80 points wide without gaps: item 4 starts at 4 × 80 = 320 and the five end at
    // 400. Tags are 100 plus the index.
    EXPECT_EQ(buttons[4]->frame(), platform::Rect(320, 0, 80, 40));
    EXPECT_EQ(buttons[4]->tag(), 104);
    EXPECT_EQ(buttons[4]->currentTitle(), "Sale");
    EXPECT_EQ(bar->containerScrollView().contentSize(), (platform::Size{400, 40}));

    ASSERT_TRUE(platform::tap(*buttons[1]));
    EXPECT_EQ(enabledStates(buttons), (std::vector<bool>{true, false, true, true, true}));
    ASSERT_NE(buttons[1]->currentBackgroundImage(), nullptr);
    EXPECT_EQ(buttons[1]->currentBackgroundImage()->name(), "image_selected_bar.png");
    EXPECT_EQ(buttons[1]->currentTitleColor(), platform::Color::black());
    bar->setSelected(1);  // reported again, although chosen already
    bar->setSelected(7);  // no such item
    // One report comes from the tap and one from setSelected(1), while 7 leaves no trace. The
    // scrolling bar, in contrast, drops a repeated choice.
    EXPECT_EQ(delegate_->reported, (std::vector<int>{1, 1}));

    // A new list keeps the chosen index; an empty one leaves an empty strip.
    bar->setDataSource(items("Title", {"Hot"}));
    // Index 1 survives although the new list has only item 0, so selectIndex() can point past the
    // list and needs a range check before it is used as a position.
    EXPECT_EQ(bar->selectIndex(), 1);
    EXPECT_EQ(bar->containerScrollView().subviews().size(), 1u);
    bar->setDataSource(Dictionary());
    EXPECT_TRUE(bar->buttons().empty());
    EXPECT_TRUE(bar->containerScrollView().subviews().empty());
}

TEST_F(CategoryBarsTest, ButtonStripWithManyItemsHasButtonsOnlyInSight) {
    auto bar = std::make_shared<VornButtonTabBar>(platform::Rect(0, 0, 320, 40));
    bar->setDelegate(delegate_);
    bar->setDataSource(manyItems("Title"));
    platform::ScrollView& strip = bar->containerScrollView();
    EXPECT_EQ(strip.contentSize(), (platform::Size{80 * kManyItems, 40}));
    expectOnlyButtonsInSight(bar->buttons(), strip, 80);
    EXPECT_LT(viewsUnder(*bar), 100u);

    scrollToTheEnd(strip);
    expectOnlyButtonsInSight(bar->buttons(), strip, 80);
    ASSERT_FALSE(bar->buttons().empty());
    const auto& last = bar->buttons().back();
    EXPECT_EQ(last->currentTitle(), "分类9999");
    // The tag follows the item's index in the full list, not the button's place among those built:
    // 100 + 9,999 = 10,099.
    EXPECT_EQ(last->tag(), 100 + 9'999);
    ASSERT_TRUE(platform::tap(*last));
    EXPECT_EQ(delegate_->reported, std::vector<int>{9999});
    EXPECT_FALSE(last->isEnabled());
}

// --- The container strip ------------------------------------------------------------------------------

TEST_F(CategoryBarsTest, ContainerStripShowsAllAndThreeItemsAndItsListButtonOnlyWithItems) {
    auto bar = std::make_shared<VornContainerTabBar>(platform::Rect(0, 0, 320, 44));
    bar->setDelegate(delegate_);
    ASSERT_EQ(bar->buttons().size(), 2u);
    EXPECT_EQ(bar->buttons()[0]->currentTitle(), "全部");
    EXPECT_EQ(bar->buttons()[0]->frame(), platform::Rect(0, 0, 69, 44));
    EXPECT_FALSE(platform::tap(bar->rightButton()));  // takes no touches yet

    bar->setDataSource(items("itemName", {"Tea", "Cake", "Rice", "Soup", "Fish"}));
    const auto& buttons = bar->buttons();
    ASSERT_EQ(buttons.size(), 5u);
    // Only the first three of the five items get a button. Positions and indexes differ: "Cake" is
    // at position 3 and reports 2, while "Rice" is at 4 with tag 103 and starts at 3 × 69 = 207.
    EXPECT_EQ(buttons[4]->currentTitle(), "Rice");
    EXPECT_EQ(buttons[4]->frame(), platform::Rect(207, 0, 69, 44));
    EXPECT_EQ(buttons[4]->tag(), 103);
    // The list button takes touches now that there are items, and it reports 1000, which is apart
    // from the item indexes used here.
    ASSERT_TRUE(platform::tap(bar->rightButton()));
    ASSERT_TRUE(platform::tap(*buttons[3]));
    EXPECT_EQ(enabledStates(buttons), (std::vector<bool>{true, true, true, false, true}));
    EXPECT_EQ(delegate_->reported, (std::vector<int>{1000, 2}));

    bar->setSelected(0);  // "全部"
    EXPECT_EQ(enabledStates(buttons), (std::vector<bool>{false, true, true, true, true}));
    bar->setSelected(5);  // beyond the marked indexes: everything enabled, still reported
    EXPECT_EQ(enabledStates(buttons), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(bar->selectIndex(), 5);
    EXPECT_EQ(delegate_->reported, (std::vector<int>{1000, 2, 0, 5}));

    bar->setDataSource(Dictionary::array());
    // An empty list takes the strip back to its first state: the item buttons are gone and the
    // list button refuses touches again.
    EXPECT_EQ(bar->buttons().size(), 2u);
    EXPECT_FALSE(bar->rightButton().isUserInteractionEnabled());
    EXPECT_EQ(bar->subviews().size(), 3u);  // "全部", the list picture and the list button
}

TEST_F(CategoryBarsTest, TitleMenuIsGreyWithAnInertListButtonAndIgnoresItems) {
    TitleMenuView menu(platform::Rect(0, 0, 320, 44));
    EXPECT_EQ(menu.backgroundColor(), platform::Color::rgba(226 / 255.0f, 226 / 255.0f, 226 / 255.0f));
    ASSERT_EQ(menu.buttonList().size(), 1u);
    EXPECT_EQ(menu.rightButton().currentTitle(), "^");
    EXPECT_EQ(menu.rightButton().tag(), 1100);
    EXPECT_FALSE(platform::tap(menu.rightButton()));
    menu.setDataSource(items("itemName", {"Tea"}));
    // The count would grow if the menu made a button for "Tea".
    EXPECT_EQ(menu.subviews().size(), 2u);
}

}  // namespace
}  // namespace vorn::testing
