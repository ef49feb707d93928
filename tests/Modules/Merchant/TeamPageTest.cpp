/*
 * Drives the team page from served JSON to its rows: the parameters it requests, the call button
 * and label widths of a cell, the merging of a further page, and the page shown offline. Each test
 * serves a reply first, then calls openTeam(), which loads the screen and waits for it to settle.
 * Rows are then checked through row() or the data source.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Merchant/About_TeamLayout1ViewController.h"
#include "Platform/UI/Application.h"
#include "tests/Modules/Merchant/MerchantTest.h"

namespace vorn::testing {
namespace {

using merchant::About_TeamLayout1Cell;
using merchant::About_TeamLayout1ViewController;

constexpr const char* kTeam = "tabs_getAboutTeamByPage.action";

class TeamPageTest : public MerchantTest {
  protected:
    // The info is handed over in the callback, ahead of view(), because the request takes its
    // customizetabId from TabId.
    std::shared_ptr<About_TeamLayout1ViewController> openTeam(const Dictionary& info) {
        auto team = showScreen<About_TeamLayout1ViewController>(
            "About_TeamLayout1ViewController",
            [&](About_TeamLayout1ViewController& screen) { screen.setControllerInfo(info); });
        team->view();
        settle();
        return team;
    }
    // Asks the controller for the cell directly, so the row need not be scrolled into view; a cell
    // of another class gives null.
    static std::shared_ptr<About_TeamLayout1Cell> row(About_TeamLayout1ViewController& team, int index) {
        return std::dynamic_pointer_cast<About_TeamLayout1Cell>(
            team.cellForRowAtIndex(team.dataTableView(), index));
    }
};

TEST_F(TeamPageTest, MembersWithATelephoneGetTheCallButtonAndPagesMergeById) {
    platform::Application::shared().setOpenableSchemes({"tel"});
    serve(
        kTeam,
        branchPage(R"([{"id": 1, "title": "陈茶师", "jobTitle": "店长", "departmentEmail": "chen@tea.example",
                                 "phone": "0571-1234"},
                                {"id": 2, "title": "林小满", "jobTitle": "茶艺师", "phone": "  "}])"));
    const auto team = openTeam({{"TabId", "1060"}});
    // The whole map is compared, so an extra parameter would fail here too.
    EXPECT_EQ(lastParameters(kTeam),
              (std::map<std::string, std::string>{{"customizetabId", "1060"}, {"current", "1"}}));
    const auto callable = row(*team, 0);
    EXPECT_FALSE(callable->contactButton().isHidden());
    EXPECT_EQ(callable->label1().frame().width(), 188);
    EXPECT_EQ(callable->label3().text(), "chen@tea.example");
    tap(callable->contactButton());
    // The dash is dropped from the number: "0571-1234" is dialled as 05711234.
    EXPECT_EQ(platform::Application::shared().openedURLs(), (std::vector<std::string>{"tel://05711234"}));
    const auto silent = row(*team, 1);
    // A phone of two spaces counts as none, and the label then gets 224 points, not the 188
    // checked beside a button.
    EXPECT_TRUE(silent->contactButton().isHidden());
    EXPECT_EQ(silent->label2().frame().width(), 224);

    // The id comes as the string "2" here and as the number 2 before, yet both mean one member: 2
    // + 2 - 1 = 3 rows, with the new title in the old place at index 1.
    serve(kTeam, branchPage(R"([{"id": "2", "title": "林小满（新）"}, {"id": 3, "title": "周师傅"}])", 2));
    team->reloadMoreDataOfTableView(team->dataTableView());
    settle();
    ASSERT_EQ(team->dataSource().size(), 3U);
    EXPECT_EQ(platform::stringForKey(team->dataSource().at(1), "title"), "林小满（新）");
}

TEST_F(TeamPageTest, WithoutATabIdTheParameterIsEmptyAndOfflineTheStoredPageShows) {
    serve(kTeam, branchPage(R"([{"id": 1, "title": "陈茶师"}])"));
    openTeam(Dictionary::object());
    // at() throws for a missing name, so this also checks that the parameter is sent, though
    // empty.
    EXPECT_EQ(lastParameters(kTeam).at("customizetabId"), "");
    // This online visit uses the same TabId as the offline one below, which must show its single
    // row without an alert.
    openTeam({{"TabId", "1060"}});
    goOffline();
    const auto offline = openTeam({{"TabId", "1060"}});
    EXPECT_EQ(offline->dataSource().size(), 1U);
    EXPECT_EQ(visibleAlert(), nullptr);
}

}  // namespace
}  // namespace vorn::testing
