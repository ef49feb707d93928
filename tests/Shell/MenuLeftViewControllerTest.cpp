#include <gtest/gtest.h>

#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/RowTitles.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Shell/MenuLeftViewController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/SideDrawerController.h"
#include "Platform/UI/Touch.h"
#include "tests/Shell/RootContainerTestSupport.h"

namespace vorn::testing {
namespace {

using platform::NavigationController;
using platform::SideDrawerController;

class MenuLeftTest : public RootContainerTest {
  protected:
    void SetUp() override {
        RootContainerTest::SetUp();
        // Screen class names follow the module names, with hyphens turned into underscores and
        // "Layout1ViewController" added: "Info-Tab" becomes "Info_TabLayout1ViewController".
        // "Link" is left out on purpose, since one test needs an entry without a screen.
        for (const char* name : {"Info_TabLayout1ViewController", "Photo_TabLayout1ViewController",
                                 "Message_CenterLayout1ViewController", "Online_ChatLayout1ViewController",
                                 "CircleLayout1ViewController"}) {
            registerScreen<TestModuleScreen>(name);
        }
        registerScreen<TestMemberScreen>("MemberLayout1ViewController");
        // The order of the modules fixes the row numbers used throughout: Info-Tab is row 0,
        // Circle row 4 and Link row 5. Casting to a reference throws when the layout yields
        // another kind of controller, so set-up fails there instead of leaving a null pointer.
        drawer_ = &dynamic_cast<SideDrawerController&>(
            build("layout15", {"Info-Tab", "Photo-Tab", "Message-Center", "Online-Chat", "Circle", "Link"}));
        menu_ = &dynamic_cast<MenuLeftViewController&>(*drawer_->leftDrawerViewController());
        openDrawer();
    }

    // Opens without animation, so no clock step is needed, and reloads so that the cells show the
    // current mark.
    void openDrawer() {
        drawer_->openLeftDrawer(false);
        menu_->tableView()->reloadData();
    }
    // The row must have a cell, because the result is dereferenced unchecked.
    void tapRow(int row) { menu_->tableView()->tapCell(*menu_->tableView()->cellForRow({0, row})); }
    // Reads the module name from the bottom screen of the centre's stack, so screens pushed on top
    // don't alter the answer. A bottom screen of another type than VornBaseViewController gives an
    // empty string.
    std::string centreModule() {
        auto& centre = dynamic_cast<NavigationController&>(*drawer_->centerViewController());
        auto* screen = dynamic_cast<VornBaseViewController*>(centre.viewControllers().front().get());
        return screen ? platform::stringForKey(screen->controllerInfo(), "sysTabName") : std::string();
    }
    // Collects the rows whose selection view is showing, in ascending order. Comparing the result
    // with {1} therefore also proves that no other row is marked.
    std::vector<int> drawnMarks() {
        menu_->tableView()->reloadData();
        std::vector<int> marked;
        for (int row = 0; row < menu_->tableView()->numberOfRows(0); ++row) {
            auto cell =
                std::dynamic_pointer_cast<MenuLeftTitleCell>(menu_->tableView()->cellForRow({0, row}));
            if (cell && !cell->selectView()->isHidden()) {
                marked.push_back(row);
            }
        }
        return marked;
    }

    // Both pointers are non-owning views into the page built last; a test that builds another page
    // must reassign them before using the helpers.
    SideDrawerController* drawer_ = nullptr;
    MenuLeftViewController* menu_ = nullptr;
};

TEST_F(MenuLeftTest, TappingAnotherRowSwitchesTheCentreAndTheMarkedRowOnlyCloses) {
    EXPECT_EQ(drawnMarks(), std::vector<int>{0});
    tapRow(1);
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_EQ(centreModule(), "Photo-Tab");
    // The delegate's idea of the home page has to follow the drawer's new centre.
    EXPECT_EQ(drawer_->centerViewController(), delegate_->homePageController());
    EXPECT_EQ(drawer_->openSide(), platform::DrawerSide::None);
    openDrawer();
    EXPECT_EQ(drawnMarks(), std::vector<int>{1});
    auto marked = std::dynamic_pointer_cast<MenuLeftTitleCell>(menu_->tableView()->cellForRow({0, 1}));
    // Written as 57.0 because 57 / 255 in integers would be 0, which is black.
    EXPECT_EQ(marked->contentView().backgroundColor(), platform::Color::white(57.0 / 255));

    // This copy keeps the old centre alive, so a rebuilt one could not have the same address:
    // equality below means the same object stayed.
    const auto centre = drawer_->centerViewController();
    tapRow(1);
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_EQ(drawer_->centerViewController(), centre);
    EXPECT_EQ(drawer_->openSide(), platform::DrawerSide::None);

    // A screen the menu installs keeps the drawer as its container after the centre changes again.
    openDrawer();
    tapRow(0);
    advance(SideDrawerController::kAnimationSeconds);
    auto& stack = dynamic_cast<NavigationController&>(*drawer_->centerViewController());
    EXPECT_EQ(dynamic_cast<TestModuleScreen&>(*stack.topViewController()).containerViewController().get(),
              drawer_);
}

TEST_F(MenuLeftTest, MemberOnlyEntryPresentsTheLoginAndKeepsCentreAndMark) {
    const auto centre = drawer_->centerViewController();
    // Row 4 is Circle, and nobody has logged in at this point.
    tapRow(4);
    EXPECT_NE(drawer_->presentedViewController(), nullptr);
    EXPECT_EQ(drawer_->centerViewController(), centre);
    EXPECT_EQ(menu_->selectedRow(), 0);
}

TEST_F(MenuLeftTest, EntryWithoutAScreenOpensItsPlaceholder) {
    const auto centre = drawer_->centerViewController();
    tapRow(5);  // "Link": no module registered its screen
    advance(SideDrawerController::kAnimationSeconds);
    // A missing screen still counts as a switch: the centre is replaced and the mark moves to row
    // 5.
    EXPECT_NE(drawer_->centerViewController(), centre);
    EXPECT_EQ(menu_->selectedRow(), 5);
    auto* stack = dynamic_cast<platform::NavigationController*>(drawer_->centerViewController().get());
    ASSERT_NE(stack, nullptr);
    EXPECT_NE(dynamic_cast<screens::PlaceholderScreen*>(stack->topViewController()), nullptr);
}

TEST_F(MenuLeftTest, NotifiedModulesMarkTheirOwnRowAndComeToTheCentre) {
    VornPushMessage push;
    // Ids and rows go together by position: "13" reaches row 2, and "14" below reaches row 3.
    push.tabId = "13";  // the message centre, third row
    platform::NotificationCenter::defaultCenter().post(screens::kReceivePushMessage, push);
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_EQ(menu_->selectedRow(), 2);
    EXPECT_EQ(centreModule(), "Message-Center");

    // With the message centre on display, a push only moves the mark.
    delegate_->setCurrentSysTabName("Message-Center");
    const auto centre = drawer_->centerViewController();
    platform::NotificationCenter::defaultCenter().post(screens::kReceivePushMessage, push);
    EXPECT_EQ(drawer_->centerViewController(), centre);

    platform::NotificationCenter::defaultCenter().post(
        screens::kReceiveOneToOneChatMessage);  // no message yet
    // Chat notifications carry a dictionary with the key "tabID", whereas the push above carries a
    // VornPushMessage with a tabId field.
    platform::NotificationCenter::defaultCenter().post(screens::kReceiveOneToOneChatMessage,
                                                       Dictionary{{"tabID", "14"}});
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_EQ(menu_->selectedRow(), 3);
    EXPECT_EQ(centreModule(), "Online-Chat");
    openDrawer();
    EXPECT_EQ(drawnMarks(), std::vector<int>{3});
}

// The menu hears the pushes from the start, not only once the drawer was first opened.
TEST_F(MenuLeftTest, AMessageCentrePushBeforeTheFirstOpeningShowsTheMessageCentre) {
    // The page from set-up has already had its drawer opened, so a fresh one is needed, and the
    // push must be posted before openDrawer().
    drawer_ = &dynamic_cast<SideDrawerController&>(
        build("layout15", {"Info-Tab", "Photo-Tab", "Message-Center", "Online-Chat"}));
    menu_ = &dynamic_cast<MenuLeftViewController&>(*drawer_->leftDrawerViewController());
    VornPushMessage push;
    push.tabId = "13";
    platform::NotificationCenter::defaultCenter().post(screens::kReceivePushMessage, push);
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_EQ(centreModule(), "Message-Center");
    openDrawer();
    EXPECT_EQ(drawnMarks(), std::vector<int>{2});
}

TEST_F(MenuLeftTest, RowIconsAreThoseOfTheirOwnEntries) {
    // The picture is written after set-up filled the table, hence the reload before the cells are
    // read. Row 0 has no picture of its own and must stay without one.
    writePicture("images/icon/icon-Photo-Tab.png", 20, 20);
    menu_->tableView()->reloadData();
    auto photo = std::dynamic_pointer_cast<MenuLeftTitleCell>(menu_->tableView()->cellForRow({0, 1}));
    auto info = std::dynamic_pointer_cast<MenuLeftTitleCell>(menu_->tableView()->cellForRow({0, 0}));
    EXPECT_NE(photo->cellImageView()->image(), nullptr);
    EXPECT_EQ(info->cellImageView()->image(), nullptr);
}

// The menu tells each row's title through its table's data source without making the row's cell, so a
// row below the part in view is found where a person would scroll to it.
TEST_F(MenuLeftTest, TheMenuTellsItsRowsTitlesWithoutMakingTheirCells) {
    const auto* titles = dynamic_cast<const screens::RowTitles*>(menu_->tableView()->dataSource());
    ASSERT_NE(titles, nullptr);
    const int rows = menu_->tableView()->numberOfRows(0);
    // Stops here on a wrong count; with no rows the loop below would pass without checking
    // anything.
    ASSERT_EQ(rows, 6);
    for (int row = 0; row < rows; ++row) {
        auto cell = std::dynamic_pointer_cast<MenuLeftTitleCell>(menu_->tableView()->cellForRow({0, row}));
        ASSERT_NE(cell, nullptr);
        // Without this, two empty titles would count as a match.
        EXPECT_FALSE(cell->cellLabel()->text().empty());
        EXPECT_EQ(titles->titleOfRow({0, row}), cell->cellLabel()->text()) << row;
    }
    // Valid rows are 0 to 5, so 6 and -1 test the first index beyond either end.
    EXPECT_EQ(titles->titleOfRow({0, rows}), "");
    EXPECT_EQ(titles->titleOfRow({0, -1}), "");
}

// The table spans the drawer, not the screen, so each row's right part shows; pulled past its width, the
// drawer stretches and the table with it.
TEST_F(MenuLeftTest, TheTableIsAsWideAsTheDrawer) {
    const double width = drawer_->maximumLeftDrawerWidth();
    // If the drawer were as wide as the screen, the widths below could not tell the two apart.
    ASSERT_LT(width, platform::Screen::main().bounds().width());
    const double height = menu_->view()->bounds().height();
    // The table starts where the header ends, 20 + 54 = 74, and takes the rest of the height: a
    // view 480 high leaves it 406.
    EXPECT_EQ(menu_->tableView()->frame(), platform::Rect(0, 74, width, height - 74));
    auto firstRow = menu_->tableView()->cellForRow({0, 0});
    ASSERT_NE(firstRow, nullptr);
    EXPECT_EQ(firstRow->frame().width(), width);

    menu_->view()->setFrame({0, 0, width + 30, height});
    EXPECT_EQ(menu_->tableView()->frame().width(), width + 30);
}

// From the first opening the header and the rows are as wide as the drawer: a left pan on the menu
// closes the drawer rather than sliding the rows sideways.
TEST_F(MenuLeftTest, FromTheFirstOpeningALeftPanOnTheMenuClosesTheDrawer) {
    auto& drawer = dynamic_cast<SideDrawerController&>(build("layout15", {"Info-Tab", "Photo-Tab", "Link"}));
    auto& menu = dynamic_cast<MenuLeftViewController&>(*drawer.leftDrawerViewController());
    platform::Window& window = *delegate_->window();
    // Starts 5 points from the left edge and moves 200 to the right, which opens the closed
    // drawer.
    ASSERT_TRUE(platform::panAt(window, {5, 300}, {200, 0}));
    advance(SideDrawerController::kAnimationSeconds);
    ASSERT_EQ(drawer.openSide(), platform::DrawerSide::Left);
    const double width = drawer.maximumLeftDrawerWidth();
    EXPECT_EQ(menu.headView()->frame().width(), width);
    // Content exactly as wide as the drawer leaves the table no room to scroll sideways.
    EXPECT_EQ(menu.tableView()->contentSize().width, width);

    // The pan starts at y = 100, below the header's end at 74, so it begins on the table itself.
    ASSERT_TRUE(platform::panAt(window, {100, 100}, {-120, 0}));
    advance(SideDrawerController::kAnimationSeconds);
    EXPECT_EQ(drawer.openSide(), platform::DrawerSide::None);
    EXPECT_EQ(menu.tableView()->contentOffset(), platform::Point{});
}

TEST_F(MenuLeftTest, HeaderFollowsTheLogosProportions) {
    // No logo; in the drawer the header is as wide as the drawer, alone as wide as the screen.
    EXPECT_EQ(menu_->headView()->frame(), platform::Rect(0, 20, drawer_->maximumLeftDrawerWidth(), 54));
    struct Case {
        double width;
        double height;
        platform::Rect logo;
        double headerHeight;
    };
    // The logo is scaled to 160 wide. At 320 by 80 it becomes 40 high and is centred in the
    // 54-point header, (54 - 40) / 2 = 7. At 100 by 100 it becomes 160 high, and the header grows
    // to 162 to leave 1 point above and below.
    for (const Case& c : {Case{320, 80, {20, 7, 160, 40}, 54}, Case{100, 100, {20, 1, 160, 160}, 162}}) {
        SCOPED_TRACE(c.height);
        writePicture("css/logo.png", c.width, c.height);
        // A new menu for each picture, created after the file is written and outside any drawer,
        // which is why the header is 320 wide.
        auto menu = std::make_shared<MenuLeftViewController>();
        menu->view();
        EXPECT_EQ(menu->logoView()->frame(), c.logo);
        EXPECT_EQ(menu->headView()->frame(), platform::Rect(0, 20, 320, c.headerHeight));
        EXPECT_EQ(menu->tableView()->frame().y(), 74);
    }
}

}  // namespace
}  // namespace vorn::testing
