/*
 * Tests the board of supply and demand posts against a test server: what each action asks for, how
 * replies become rows, and which first page is kept for use offline. A test serves a reply, acts
 * on the board and settles, then looks at the last request, the rows or the stored reply. A newly
 * served reply holds for the requests that follow, so the order of serving and acting matters.
 * Later tests cover the phone call from a row, the detail, publishing, and the member's own posts.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1Cell.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1DetailViewController.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1PublicInfoViewController.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1ViewController.h"
#include "Classes/Screens/CachedReplies.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/SupplyDemand/SupplyDemandTest.h"

namespace vorn::testing {
namespace {

using supplydemand::QuonPhoto_Info_Post_TabLayout1Cell;
using supplydemand::QuonPhoto_Info_Post_TabLayout1DetailViewController;
using supplydemand::QuonPhoto_Info_Post_TabLayout1PublicInfoViewController;
using supplydemand::QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController;
using supplydemand::QuonPhoto_Info_Post_TabLayout1ViewController;
using Board = QuonPhoto_Info_Post_TabLayout1ViewController;

class BoardListTest : public SupplyDemandTest {
  protected:
    std::shared_ptr<Board> openBoard() {
        auto board = showScreen<Board>("QuonPhoto_Info_Post_TabLayout1ViewController",
                                       [](Board& shown) { shown.setControllerInfo(boardInfo()); });
        settle();
        return board;
    }
    // Looks at the latest request, so at least one must have been sent: back() is undefined on an
    // empty list.
    std::string lastAsked(const std::string& key) const {
        return requestsOf(kPostPages).back().queryValue(key);
    }
    // Tells a key that was left out from one sent with an empty value, which comparing values
    // alone might not.
    bool lastAskedHas(const std::string& key) const {
        return requestsOf(kPostPages).back().query.count(key) > 0;
    }
};

TEST_F(BoardListTest, TypesSearchAndShowAllAskForTheRightPosts) {
    // Rows are named by a prefix and the post's id, so ids 1 and 2 give t1 and t2. Other tests
    // pass a prefix of their own to show which reply a row came from.
    serve(kPostPages, postPage({1, 2}, 1, 2));
    const auto board = openBoard();
    EXPECT_EQ(titlesOf(board->dataSource()), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(lastAsked("customizeTabId"), kBoardTabId);
    EXPECT_EQ(lastAsked("current"), "1");
    // A board opens on the supply posts, which are type 2; the buying posts are type 1.
    EXPECT_EQ(lastAsked("supplyAndDemand"), "2");
    EXPECT_FALSE(lastAskedHas("searchKey"));

    // The word is sent as typed, blanks included. A field with nothing but blanks, further down,
    // counts as no search and the key is left out.
    board->searchTextField().setText(" 龙井 ");
    board->searchButtonAction();
    settle();
    EXPECT_EQ(lastAsked("searchKey"), " 龙井 ");

    // A type change lists the whole type, whatever the field still shows.
    board->typeButton(Board::kBuyButtonTag).sendActions(platform::ControlEvent::TouchUpInside);
    settle();
    EXPECT_EQ(lastAsked("supplyAndDemand"), "1");
    EXPECT_EQ(lastAsked("current"), "1");
    EXPECT_FALSE(lastAskedHas("searchKey"));
    EXPECT_EQ(board->searchTextField().text(), " 龙井 ");
    EXPECT_EQ(board->buyView().textColor(), platform::Color::black());

    board->searchTextField().setText("   ");
    board->searchButtonAction();
    settle();
    EXPECT_FALSE(lastAskedHas("searchKey"));

    board->searchTextField().setText("红茶");
    board->searchButtonAction();
    settle();
    // Showing all drops the search and clears the field but keeps the chosen type, so the last
    // request still asks for type 1.
    board->totalButtonAction();
    settle();
    EXPECT_EQ(board->searchTextField().text(), "");
    EXPECT_FALSE(lastAskedHas("searchKey"));
    EXPECT_EQ(lastAsked("supplyAndDemand"), "1");
}

TEST_F(BoardListTest, PagesMergeByIdAndTheStoredFirstPageServesOffline) {
    serve(kPostPages, postPage({1, 2}, 1, 4));
    auto board = openBoard();
    // Post 2 is on both pages. Its row stays in place and takes the newer content, n2, while post
    // 3 is added at the end, giving three rows rather than four.
    serve(kPostPages, postPage({2, 3}, 2, 4, "n"));
    board->reloadMoreDataOfTableView(board->dataTableView());
    settle();
    EXPECT_EQ(lastAsked("current"), "2");
    EXPECT_EQ(titlesOf(board->dataSource()), (std::vector<std::string>{"t1", "n2", "n3"}));

    // A failed refresh with rows shown alerts and keeps them.
    fail(kPostPages);
    board->reloadDataOfTableView(board->dataTableView());
    settle();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "加载失败");
    EXPECT_EQ(board->dataSource().size(), 3u);

    // A fresh board without the server shows the stored first page and its page numbers, silently.
    stopServer();
    board = openBoard();
    // The second row is t2, not n2: loading a further page did not change the stored first page.
    EXPECT_EQ(titlesOf(board->dataSource()), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(board->totalPage(), 2);
    EXPECT_EQ(visibleAlert(), nullptr);
}

TEST_F(BoardListTest, AnEmptyRefreshEmptiesTheListAndForgetsTheStoredPage) {
    serve(kPostPages, postPage({1}, 1, 1));
    const auto board = openBoard();
    // A reply with no posts is an answer, unlike a failed request, so it empties the rows and
    // removes the stored page as well. Otherwise deleted posts would come back offline.
    serve(kPostPages, postPage({}, 1, 0));
    board->reloadDataOfTableView(board->dataTableView());
    settle();
    EXPECT_TRUE(board->dataSource().empty());
    EXPECT_TRUE(screens::storedReply(kPostPages, "55_2_").is_null());
}

// Each type and search word keeps a first page of its own: offline, a list shows its own copy or none,
// never the rows of another type or search.
TEST_F(BoardListTest, OfflineEachTypeAndSearchShowsOnlyItsOwnStoredPage) {
    serve(kPostPages, postPage({1}, 1, 1, "supply"));
    auto board = openBoard();
    serve(kPostPages, postPage({2}, 1, 1, "buy"));
    // Each list is loaded once while the server still answers, with a prefix of its own, so that
    // every copy can be told apart later.
    board->typebuttonAction(Board::kBuyButtonTag);
    settle();
    serve(kPostPages, postPage({3}, 1, 1, "longjing"));
    board->searchTextField().setText(" 龙井");
    board->searchButtonAction();
    settle();
    // The stored key ends in the type and the search word: 55_2_ is supply without a search, and
    // 55_1_ 龙井 is buying with the word as typed, its leading blank included.
    EXPECT_EQ(screens::storedReply(kPostPages, "55_2_"), postPage({1}, 1, 1, "supply"));
    EXPECT_EQ(screens::storedReply(kPostPages, "55_1_"), postPage({2}, 1, 1, "buy"));
    EXPECT_EQ(screens::storedReply(kPostPages, "55_1_ 龙井"), postPage({3}, 1, 1, "longjing"));

    stopServer();
    board = openBoard();  // supply, though buying posts were listed last
    EXPECT_EQ(titlesOf(board->dataSource()), std::vector<std::string>{"supply1"});
    EXPECT_EQ(visibleAlert(), nullptr);

    // The steps build on one another: both searches run within the buying type chosen first, and
    // the last step leaves it for supply.
    const struct {
        std::function<void()> step;
        std::vector<std::string> titles;
    } steps[] = {
        {[&] { board->typebuttonAction(Board::kBuyButtonTag); }, {"buy2"}},
        {[&] {
             board->searchTextField().setText(" 龙井");
             board->searchButtonAction();
         },
         {"longjing3"}},
        {[&] {
             board->searchTextField().setText("红茶");
             board->searchButtonAction();
         },
         {}},  // never listed: nothing, with the alert
        {[&] { board->typebuttonAction(Board::kSupplyButtonTag); }, {"supply1"}},
    };
    for (const auto& [step, titles] : steps) {
        SCOPED_TRACE(titles.empty() ? "nothing" : titles[0]);
        step();
        settle();
        EXPECT_EQ(titlesOf(board->dataSource()), titles);
        // An alert is expected exactly when there is nothing to show; a stored copy is shown
        // without one.
        EXPECT_EQ(visibleAlert() != nullptr, titles.empty());
        // The alert is closed before the next step, which would otherwise find it and take it for
        // its own.
        if (visibleAlert() != nullptr) {
            visibleAlert()->dismissWithClickedButtonIndex(0);
        }
    }
}

// A reply for a type the member has since left arrives late and must not replace the new type's rows.
TEST_F(BoardListTest, ALateReplyForAnEarlierTypeIsDropped) {
    Reply late;
    // The callback wrapper is written out here because the reply is handed to the server directly,
    // so that it can carry a delay.
    late.body = "vorniacallback(" + postPage({8, 9}, 1, 2, "supply").dump() + ")";
    late.delay = std::chrono::milliseconds(300);
    server_->serve(std::string("/Vornia/") + kPostPages, late);
    // openBoard() is not used, as it settles, which could let the late reply in before the type
    // changes.
    const auto board = showScreen<Board>("QuonPhoto_Info_Post_TabLayout1ViewController",
                                         [](Board& shown) { shown.setControllerInfo(boardInfo()); });
    // The first request must have reached the server before another reply is served; otherwise it
    // could be answered with the buying posts and nothing would be late.
    runUntil([&] { return requestsOf(kPostPages).size() == 1; });

    serve(kPostPages, postPage({1}, 1, 1, "buy"));
    board->typebuttonAction(Board::kBuyButtonTag);
    settle();
    // Rows 8 and 9 of the late reply must be absent, whichever of the two replies came in last.
    EXPECT_EQ(titlesOf(board->dataSource()), (std::vector<std::string>{"buy1"}));
    EXPECT_EQ(screens::storedReply(kPostPages, "55_1_"), postPage({1}, 1, 1, "buy"));
}

TEST_F(BoardListTest, ARowShowsItsPostPlainAndCallsOnlyWhatCanBeDialled) {
    Dictionary reply = postPage({1, 2}, 1, 2);
    reply["pageList"][0]["phone"] = "0571-8888 6666";
    reply["pageList"][1]["detailDescription"] = nullptr;
    reply["pageList"][1]["phone"] = nullptr;
    serve(kPostPages, reply);
    const auto board = openBoard();

    // This cell is asked for directly and used for the checks on its content; the tap further down
    // needs the one laid out in the table.
    auto cell = std::dynamic_pointer_cast<QuonPhoto_Info_Post_TabLayout1Cell>(
        board->cellForRowAtIndex(board->dataTableView(), 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->label1().text(), "t1");
    EXPECT_EQ(cell->label2().text(), "text1");
    EXPECT_EQ(board->heightForRowAtIndex(board->dataTableView(), 0), 91);
    cell->callPhoneButtonAction();
    EXPECT_EQ(platform::Application::shared().openedURLs(), std::vector<std::string>{"tel://057188886666"});

    // The caption under the icon belongs to the call button: a finger on it calls, and opens no detail.
    const auto shown = std::dynamic_pointer_cast<QuonPhoto_Info_Post_TabLayout1Cell>(
        board->dataTableView().dataTableView().cellForRow({0, 0}));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->label3().text(), "拨打电话");
    ASSERT_TRUE(platform::tap(shown->label3()));
    // The first address came from calling the action, the second from the tap. The board still
    // being on top shows that the tap did not also select the row.
    EXPECT_EQ(platform::Application::shared().openedURLs().size(), 2u);
    EXPECT_EQ(topScreen(), board.get());

    // The same cell shown again for a post without text or phone keeps nothing of the first post.
    cell->setDataInfo(board->dataSource()[1]);
    EXPECT_EQ(cell->label2().text(), "");
    cell->callPhoneButtonAction();
    EXPECT_EQ(platform::Application::shared().openedURLs().size(), 2u);
}

TEST_F(BoardListTest, ARowOpensItsDetailAndPublishingNeedsAMember) {
    serve(kPostPages, postPage({1}, 1, 1));
    const auto board = openBoard();
    board->didSelectedAtIndex(board->dataTableView(), 0);
    const auto* detail = dynamic_cast<QuonPhoto_Info_Post_TabLayout1DetailViewController*>(topScreen());
    ASSERT_NE(detail, nullptr);
    // The screen's title, item1, is not the post's title, t1. The post itself is handed over in
    // dataInfo().
    EXPECT_EQ(detail->title(), "item1");
    EXPECT_EQ(platform::stringForKey(detail->dataInfo(), "title"), "t1");
    EXPECT_EQ(platform::stringForKey(detail->controllerInfo(), "TabId"), kBoardTabId);
    // Coming back lists the posts afresh.
    const std::size_t asked = requestsOf(kPostPages).size();
    navigation_->popViewController(false);
    settle();
    EXPECT_EQ(requestsOf(kPostPages).size(), asked + 1);
    EXPECT_EQ(titlesOf(board->dataSource()), std::vector<std::string>{"t1"});

    // Without a member the login is presented over the board and nothing is pushed. Once logged
    // in, the same action opens the publishing screen.
    board->publicInfoAction();
    EXPECT_EQ(topScreen(), board.get());
    EXPECT_EQ(presentedLogin(), "MemberLayout1ViewController");
    logIn();
    board->publicInfoAction();
    EXPECT_NE(dynamic_cast<QuonPhoto_Info_Post_TabLayout1PublicInfoViewController*>(topScreen()), nullptr);
}

// The member's own posts: both types, the member's id, and a stored first page apart from the board's.
TEST_F(BoardListTest, OwnPostsAskByMemberAndKeepTheirOwnStoredPage) {
    logIn();
    serve(kPostPages, postPage({5}, 1, 1, "mine"));
    const auto own = showScreen<QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController>(
        "QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController",
        [](QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController& shown) {
            // A tab id other than the board's, to show that the request goes out under the board's
            // id whatever this screen was given.
            shown.setControllerInfo({{"TabId", "other"}});
        });
    settle();
    EXPECT_EQ(own->title(), "我的帖子");
    ASSERT_EQ(requestsOf(kPostPages).size(), 1u);
    EXPECT_EQ(lastAsked("memberId"), "m7");
    EXPECT_EQ(lastAsked("customizeTabId"), kBoardTabId);
    // Leaving the type out is what brings back posts of both types.
    EXPECT_FALSE(lastAskedHas("supplyAndDemand"));
    EXPECT_FALSE(lastAskedHas("searchKey"));
    EXPECT_EQ(titlesOf(own->dataSource()), std::vector<std::string>{"mine5"});
    // The member's id stands where the board has its type, so the two cannot overwrite each
    // other's page. The checks after it show that nothing was stored under the board's keys.
    EXPECT_EQ(screens::storedReply(kPostPages, "55_member_m7"), postPage({5}, 1, 1, "mine"));
    EXPECT_TRUE(screens::storedReply(kPostPages, kBoardTabId).is_null());
    EXPECT_TRUE(screens::storedReply(kPostPages, "55_2_").is_null());
}

}  // namespace
}  // namespace vorn::testing
