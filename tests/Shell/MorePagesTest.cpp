/*
 * Exercises the "More" page of a layout16 tab bar, which holds the modules that have no tab of
 * their own, as a list in layouts 1 and 2 and as tiles in layouts 3 and 4. A row selection, a
 * tile's action or a notification picks an entry by position, and its screen, or a placeholder, is
 * pushed on the page's navigation stack unless a login is required first. Most tests get the page
 * from showMore(), which builds the whole tab bar; others hand entries straight to a page before
 * loading its view. Notifications open entries after a delay, so those tests advance the clock
 * before counting the stack.
 */
#include <gtest/gtest.h>

#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/PushRoutingAnnouncement.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Shell/HomeTemplates.h"
#include "Classes/Shell/VornMoreListLayouts.h"
#include "Classes/Shell/VornMoreTileLayouts.h"
#include "Classes/Shell/VornTabBarController.h"
#include "Platform/UI/Touch.h"
#include "tests/Shell/RootContainerTestSupport.h"

namespace vorn::testing {
namespace {

using platform::NavigationController;
using platform::Rect;

class MorePagesTest : public RootContainerTest {
  protected:
    // A tab bar of layout 16 whose "More" page (of `moreLayout`) lists the modules after the third.
    VornMoreViewController& showMore(const std::vector<std::string>& modules,
                                     const std::string& moreLayout = "layout1") {
        Dictionary data = description("layout16", tabs(modules));
        // The layout's folder name sits one level down, under tabLayoutVO; it decides which page
        // class the tab bar creates.
        data["moreLayout"] = {{"tabLayoutVO", {{"folder", moreLayout}}}};
        install(data);
        delegate_->initWindow();
        // Must be set before moreStack() is called on the next line, since that helper goes
        // through tabs_.
        tabs_ = dynamic_cast<VornTabBarController*>(delegate_->homePageController().get());
        more_ = dynamic_cast<VornMoreViewController*>(moreStack().viewControllers().front().get());
        EXPECT_NE(more_, nullptr);
        // Loads the view, so that tables and tiles exist when the caller reads them.
        more_->view();
        return *more_;
    }
    // Looked up afresh on every call, so it follows the tab bar built by the latest showMore().
    NavigationController& moreStack() {
        return dynamic_cast<NavigationController&>(*tabs_->viewControllers()[shell::kMoreTabIndex]);
    }
    // Title and sysTabName get the same text, so an empty module leaves both empty.
    static ControllerInfo entry(const std::string& module, const std::string& controller,
                                const std::string& id) {
        return {{"Title", module}, {"Controller", controller}, {"TabId", id}, {"sysTabName", module}};
    }

    // Non-owning, and replaced by each showMore(); a page reference from an earlier call should
    // not be used after the next one.
    VornTabBarController* tabs_ = nullptr;
    VornMoreViewController* more_ = nullptr;
};

// The first three modules stay out of "More", so the remaining four have these positions there:
// Online-Chat 0, Circle 1, Flexi-Form 2, LinkWeb 3. The tests below use these numbers directly, so
// reordering the list changes what they select.
const std::vector<std::string> kSevenModules = {"Info-Tab", "Link",       "Photo-Tab", "Online-Chat",
                                                "Circle",   "Flexi-Form", "LinkWeb"};

TEST_F(MorePagesTest, ListRowsShowEveryEntryAtTheLayoutsHeight) {
    for (const auto& [layout, height] : {std::pair{"layout1", 51.0}, std::pair{"layout2", 55.0}}) {
        SCOPED_TRACE(layout);
        auto& page = dynamic_cast<VornMoreListViewController&>(showMore(kSevenModules, layout));
        platform::TableView& table = *page.moreTableView();
        table.reloadData();
        // Seven modules less the first three.
        ASSERT_EQ(table.numberOfRows(0), 4);
        EXPECT_EQ(table.rectForRow({0, 1}).height(), height);
        auto cell = std::dynamic_pointer_cast<VornMoreTableViewCell>(table.cellForRow({0, 1}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->titleLabel()->text(), "Circle");
        EXPECT_EQ(cell->accessoryType(), platform::TableViewCellAccessory::DisclosureIndicator);
    }
}

TEST_F(MorePagesTest, Layout2ListGrowsPastTheAvailableHeightOnlyWhenItsRowsNeedIt) {
    auto& page = dynamic_cast<VornMoreLayout2ViewController&>(showMore(kSevenModules, "layout2"));
    const double available = VornBaseViewController::getViewFrameHeight() -
                             VornBaseViewController::getTopMargin() -
                             VornBaseViewController::getBottomMargin() - 20;
    // Four rows need 4 * 55 + 2 = 222 points. They must fit with room to spare, or the next checks
    // would meet the growing case instead.
    ASSERT_GT(available, 4 * 55 + 2);
    // The expected width is taken from the table itself, so this tests just its position and
    // height.
    EXPECT_EQ(page.moreTableView()->frame(), Rect(10, 10, page.moreTableView()->frame().width(), available));
    EXPECT_EQ(page.contentScrollView()->contentSize().height, available);
    EXPECT_EQ(page.moreTableView()->superview(), page.contentScrollView().get());

    auto tall = std::make_shared<VornMoreLayout2ViewController>();
    // The entries are set before view(), because the sizes are worked out from them as the view
    // loads.
    tall->setMoreController(ControllerInfoList(10, entry("Info-Tab", "X", "1")));
    tall->view();
    // Ten rows need 10 * 55 + 2 = 552 points, and the scrolled content adds 20 to that, giving
    // 572.
    EXPECT_EQ(tall->moreTableView()->frame().height(), 552);
    EXPECT_EQ(tall->contentScrollView()->contentSize().height, 572);
}

TEST_F(MorePagesTest, TilePositionsAndBackgrounds) {
    std::vector<Dictionary> thirteen(13, Dictionary{{"Title", "t"}});
    VornMoreLayout3MenuView grid3(Rect(0, 0, 320, 400));
    grid3.setDataSource(thirteen);
    VornMoreLayout4MenuView grid4(Rect(0, 0, 320, 400));
    grid4.setDataSource(std::vector<Dictionary>(7, Dictionary{{"Title", "t"}}));
    struct Case {
        const VornMoreMenuView* grid;
        std::size_t position;
        Rect frame;
    };
    // Layout 3 has four columns, 75 points apart, and rows 100 apart: position 5 is column 1 of
    // row 1, at x = 18 + 75 = 93 and y = 10 + 100 = 110. Layout 4 has three columns and rows 145
    // apart: position 6 is column 0 of row 2, at y = 10 + 2 * 145 = 300.
    for (const Case& c : {Case{&grid3, 12, {18, 310, 57, 80}}, Case{&grid3, 5, {93, 110, 57, 80}},
                          Case{&grid4, 6, {0, 300, 106, 125}}, Case{&grid4, 4, {106, 155, 106, 125}}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(c.grid->viewsArray()[c.position]->frame(), c.frame);
    }
    // The content ends at the bottom of the last tile: 310 + 80 = 390 here and 300 + 125 = 425 for
    // the other grid.
    EXPECT_EQ(grid3.contentSize().height, 390);
    EXPECT_EQ(grid4.contentSize().height, 425);
    EXPECT_EQ(grid3.viewsArray()[0]->bgImageView()->frame(), Rect(0.5, 0, 57, 57));
    // The label is wider than its 57-point tile, reaching from -12 to 68, so it stands out on both
    // sides.
    EXPECT_EQ(grid3.viewsArray()[0]->textLabel()->frame(), Rect(-12, 60, 80, 20));

    // An empty list still leaves a content height of 80, the height of one tile, and not 0.
    grid3.setDataSource({});
    grid4.setDataSource(std::vector<Dictionary>(2, Dictionary{{"Title", "t"}}));
    EXPECT_EQ(grid3.contentSize().height, 80);
    EXPECT_EQ(grid4.viewsArray().size(), 2u);
    EXPECT_EQ(grid4.subviews().size(), 2u);  // only the tiles of the second list
}

TEST_F(MorePagesTest, Layout3TilesCycleTwelveBackgroundsByPosition) {
    // Sixteen modules less the first three give the thirteen tiles, one more than there are
    // backgrounds.
    std::vector<std::string> modules(16, "Info-Tab");  // icons for the thirteen entries behind "More"
    auto& page = dynamic_cast<VornMoreLayout3ViewController&>(showMore(modules, "layout3"));
    const auto& tiles = page.contentView()->menuArray();
    ASSERT_EQ(tiles.size(), 13u);
    EXPECT_EQ(platform::stringForKey(tiles[0], "bgIcon"), "more_layout3_icon_bg1.png");
    EXPECT_EQ(platform::stringForKey(tiles[5], "bgIcon"), "more_layout3_icon_bg6.png");
    // Backgrounds are numbered from 1 by position modulo 12: position 5 gives 5 + 1 = 6, and
    // position 12 wraps round to 0 + 1 = 1.
    EXPECT_EQ(platform::stringForKey(tiles[12], "bgIcon"), "more_layout3_icon_bg1.png");
    EXPECT_EQ(platform::stringForKey(tiles[12], "icon"), "icon-Info-Tab.png");
}

TEST_F(MorePagesTest, TappingAnEntryOpensItsScreenByClassNameBehindTheLoginGate) {
    registerScreen<TestModuleScreen>("Info_TabLayout1ViewController");
    registerScreen<TestModuleScreen>("Online_ChatLayout1ViewController");
    registerScreen<TestModuleScreen>("LinkWebLayout1ViewController");
    registerScreen<TestModuleScreen>("CircleLayout1ViewController");
    registerScreen<TestMemberScreen>("MemberLayout1ViewController");
    // A module whose screens this build lacks: its entry opens a placeholder.
    delegate_->screenRegistry().unregisterClass("Flexi_FormLayout1ViewController");
    auto& page = showMore(kSevenModules);
    // Here hidesBar is compared only for entries that are pushed; for the one held back by the
    // login its value has no effect.
    struct Case {
        std::int64_t position;
        bool pushed;
        bool hidesBar;
    };
    // Online-Chat, Circle (logged out), LinkWeb.
    for (const Case& c : {Case{0, true, true}, Case{1, false, false}, Case{3, true, true}}) {
        SCOPED_TRACE(c.position);
        page.didSelectRow(c.position, false);
        // The list itself is the bottom of the stack, so an opened entry makes two and a refused
        // one leaves one.
        EXPECT_EQ(moreStack().viewControllers().size(), c.pushed ? 2u : 1u);
        if (c.pushed) {
            EXPECT_EQ(moreStack().topViewController()->hidesBottomBarWhenPushed(), c.hidesBar);
            EXPECT_EQ(dynamic_cast<TestModuleScreen&>(*moreStack().topViewController())
                          .containerViewController()
                          .get(),
                      tabs_);
            // Returns to the bare list so that the next position starts from a stack of one.
            moreStack().popToRootViewController(false);
        }
    }
    // Flexi-Form has no screen here: its placeholder opens, titled like the entry.
    page.didSelectRow(2, false);
    ASSERT_EQ(moreStack().viewControllers().size(), 2u);
    const auto* placeholder = dynamic_cast<screens::PlaceholderScreen*>(moreStack().topViewController());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->awaitedClassName(), "Flexi_FormLayout1ViewController");
    moreStack().popToRootViewController(false);

    EXPECT_NE(tabs_->presentedViewController(), nullptr);  // the login screen, for the circle entry
    // The login screen has been up since position 1 was tried in the loop. It is dismissed before
    // logging in, and the same entry is then selected again to show that it now opens.
    tabs_->dismissViewController(false);
    logIn();
    page.didSelectRow(1, false);
    EXPECT_EQ(moreStack().viewControllers().size(), 2u);
    EXPECT_FALSE(moreStack().topViewController()->hidesBottomBarWhenPushed());

    // A tile tap opens its entry the same way.
    moreStack().popToRootViewController(false);
    // This page stands in a plain navigation stack without a tab bar, and the tile's action is
    // called directly in place of a touch.
    auto tilePage = std::make_shared<VornMoreLayout4ViewController>();
    tilePage->setMoreController({entry("Info-Tab", "Info_TabLayout1ViewController", "11")});
    auto stack = std::make_shared<NavigationController>(tilePage);
    tilePage->view();
    tilePage->contentView()->viewsArray()[0]->buttonAction();
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_EQ(tilePage->currentSelectIndex(), 0);
}

// An entry of the description naming a screen this application lacks (a mistyped module), or none,
// opens a page that tells the project's maker what the entry names.
TEST_F(MorePagesTest, AnEntryWithoutAScreenHereOpensAPageSayingWhatTheEntryNames) {
    struct Case {
        ControllerInfo entry;
        std::string message;
    };
    // The cases are a class name that is not registered, an empty class name, and an entry with
    // neither class nor module name. In the last one the sysTabName line drops out of the message.
    // Neighbouring string pieces join into one literal, and the full-width punctuation has to
    // match exactly.
    const Case cases[] = {
        {entry("No-Such-Module", "No_Such_ModuleLayout1ViewController", "31"),
         "项目描述指向的页面本应用没有：\nNo_Such_ModuleLayout1ViewController\nsysTabName：No-Such-"
         "Module，layout："
         "layout1"},
        {entry("Info-Tab", "", "32"), "项目描述中的这一项没有指明页面\nsysTabName：Info-Tab"},
        {entry("", "", "33"), "项目描述中的这一项没有指明页面"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto page = std::make_shared<VornMoreLayout4ViewController>();
        page->setMoreController({c.entry});
        auto stack = std::make_shared<NavigationController>(page);
        page->view();
        page->didSelectRow(0, false);
        ASSERT_EQ(stack->viewControllers().size(), 2u);
        auto* placeholder = dynamic_cast<screens::PlaceholderScreen*>(stack->topViewController());
        ASSERT_NE(placeholder, nullptr);
        // Loads the placeholder's view before its label is read.
        placeholder->view();
        EXPECT_EQ(placeholder->messageLabel()->text(), c.message);
        EXPECT_EQ(placeholder->title(), platform::stringForKey(c.entry, "Title"));
    }
}

// Each step is told as it happens: the "More" tab comes forward, the entry opens on it half a second later.
TEST_F(MorePagesTest, ChatForAnEntryBehindMoreOpensItHalfASecondAfterTheTabComesForward) {
    registerScreen<TestModuleScreen>("Flexi_FormLayout1ViewController");
    std::vector<std::string> told;
    // Declared after told and therefore destroyed before it, so the handler's reference outlives
    // the observations.
    platform::NotificationObservations telling;
    telling.observe(screens::kBroughtForwardNotification,
                    [&told](const platform::Notification& notification) {
                        const auto* forward = notification.objectAs<screens::BroughtForward>();
                        // Each announcement is recorded as "tab|entry", with "|opened" added once
                        // the screen is up; "?" stands for a payload of another type.
                        told.push_back(!forward ? "?"
                                                : forward->tabTitle + "|" + forward->entryTitle +
                                                      (forward->opened ? "|opened" : ""));
                    });
    for (const std::string layout : {"layout1", "layout2"}) {
        SCOPED_TRACE(layout);
        auto& page = showMore(kSevenModules, layout);
        // Moves to another tab first, so that the "More" tab really has to come forward. The list
        // is then cleared of whatever building and switching announced.
        tabs_->selectTabBarByIndex(1);
        told.clear();
        // Id "16" belongs to the sixth module, Flexi-Form, which is position 2 behind "More".
        platform::NotificationCenter::defaultCenter().post(screens::kOnlineChatWillBecomeActive,
                                                           Dictionary{{"tabID", "16"}});
        EXPECT_EQ(tabs_->selectedIndex(), 4u);
        const std::string moreTab = platform::stringForKey(tabs_->tabControllersInfo()[4], "Title");
        const std::string entry = platform::stringForKey(page.moreController()[2], "Title");
        // With an empty entry title the two announcements expected below would be the same text.
        ASSERT_FALSE(entry.empty());
        EXPECT_EQ(page.title(), moreTab);
        EXPECT_EQ(told, (std::vector<std::string>{moreTab + "|", moreTab + "|" + entry}));
        // Steps of 0.4 and 0.1 add up to the half second: nothing may be pushed after the first,
        // and the screen must be there after the second.
        advance(0.4);
        EXPECT_EQ(moreStack().viewControllers().size(), 1u);
        advance(0.1);
        ASSERT_EQ(moreStack().viewControllers().size(), 2u);
        EXPECT_NE(dynamic_cast<TestModuleScreen*>(moreStack().topViewController()), nullptr);
        EXPECT_EQ(told.back(), moreTab + "|" + entry + "|opened");

        // Any tab tap returns the page to its list.
        platform::NotificationCenter::defaultCenter().post(screens::kClickTab, screens::kClickTabOffset + 4);
        advance(1);
        EXPECT_EQ(moreStack().viewControllers().size(), 1u);
        // An index of -1 means that no entry is selected.
        EXPECT_EQ(page.currentSelectIndex(), -1);
    }
}

TEST_F(MorePagesTest, ANotificationForTheEntryAlreadyOpenedChangesNothing) {
    registerScreen<TestModuleScreen>("Flexi_FormLayout1ViewController");
    auto& page = showMore(kSevenModules, "layout1");
    const Dictionary chat{{"tabID", "16"}};
    platform::NotificationCenter::defaultCenter().post(screens::kOnlineChatWillBecomeActive, chat);
    advance(1);
    ASSERT_EQ(page.currentSelectIndex(), 2);
    platform::NotificationCenter::defaultCenter().post(screens::kOnlineChatWillBecomeActive, chat);
    // No entry has the id "99", so this must be passed over. Together with the repeated post
    // before it, the stack has to stay at the list and one screen.
    platform::NotificationCenter::defaultCenter().post(screens::kOnlineChatWillBecomeActive,
                                                       Dictionary{{"tabID", "99"}});
    advance(1);
    EXPECT_EQ(moreStack().viewControllers().size(), 2u);

    // In layout 1 a message-centre event only brings the list forward and records the entry.
    moreStack().popToRootViewController(false);
    VornPushMessage message;
    // Id "14" is Online-Chat, the first entry behind "More", so the recorded index moves from 2 to
    // 0.
    message.tabId = "14";
    platform::NotificationCenter::defaultCenter().post(screens::kMessageCenterWillBecomeActive, message);
    // A full second is longer than the half-second delay, so a push that was merely late would
    // show in the count below.
    advance(1);
    EXPECT_EQ(moreStack().viewControllers().size(), 1u);
    EXPECT_EQ(page.currentSelectIndex(), 0);
}

}  // namespace
}  // namespace vorn::testing
