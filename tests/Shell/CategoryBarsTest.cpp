#include <gtest/gtest.h>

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
    void scrollTabBar(VornScrollTabBar&, int index) override { reported.push_back(index); }
    void vornButtonTabBar(VornButtonTabBar&, int index) override { reported.push_back(index); }
    void appContainerTabBar(VornContainerTabBar&, int index) override { reported.push_back(index); }
    std::vector<int> reported;
};

Dictionary items(const char* key, std::initializer_list<const char*> titles) {
    Dictionary list = Dictionary::array();
    for (const char* title : titles) {
        list.push_back({{key, title}, {"id", title}});
    }
    return list;
}

std::vector<bool> enabledStates(const screens::ButtonList& buttons) {
    std::vector<bool> states;
    for (const auto& button : buttons) {
        states.push_back(button->isEnabled());
    }
    return states;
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
    EXPECT_EQ(bar_->containerScrollView().contentOffset().x, 361 - 240);
    EXPECT_EQ(bar_->sliderView()->frame(), platform::Rect(318, 42, 43, 2));
    EXPECT_EQ(bar_->selectIndex(), 6);
    EXPECT_FALSE(bar_->buttons()[6]->isEnabled());
    EXPECT_EQ(delegate_->reported, std::vector<int>{6});

    bar_->setSelected(1);  // lies left of the visible part
    advance(platform::ScrollView::kScrollAnimationSeconds);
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
    bar_->setDataSource(Dictionary::array());
    EXPECT_TRUE(bar_->buttons().empty());
    EXPECT_TRUE(bar_->containerScrollView().subviews().empty());
    EXPECT_EQ(bar_->containerScrollView().contentSize(), (platform::Size{0, 40}));
    platform::tap(bar_->rightButton());
    bar_->setSelected(0);
    EXPECT_TRUE(delegate_->reported.empty());
}

// --- The button strip ---------------------------------------------------------------------------------

TEST_F(CategoryBarsTest, ButtonStripChoosesByTagAndReportsEveryChoice) {
    writeResource("image_selected_bar.png");
    auto bar = std::make_shared<VornButtonTabBar>(platform::Rect(0, 0, 320, 40));
    bar->setDelegate(delegate_);
    bar->setDataSource(items("Title", {"Hot", "New", "Old", "Gift", "Sale"}));
    const auto& buttons = bar->buttons();
    ASSERT_EQ(buttons.size(), 5u);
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
    EXPECT_EQ(delegate_->reported, (std::vector<int>{1, 1}));

    // A new list keeps the chosen index; an empty one leaves an empty strip.
    bar->setDataSource(items("Title", {"Hot"}));
    EXPECT_EQ(bar->selectIndex(), 1);
    EXPECT_EQ(bar->containerScrollView().subviews().size(), 1u);
    bar->setDataSource(Dictionary());
    EXPECT_TRUE(bar->buttons().empty());
    EXPECT_TRUE(bar->containerScrollView().subviews().empty());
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
    EXPECT_EQ(buttons[4]->currentTitle(), "Rice");
    EXPECT_EQ(buttons[4]->frame(), platform::Rect(207, 0, 69, 44));
    EXPECT_EQ(buttons[4]->tag(), 103);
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
    EXPECT_EQ(menu.subviews().size(), 2u);
}

}  // namespace
}  // namespace vorn::testing
