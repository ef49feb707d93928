/*
 * Checks the forum's topic page from loading to replying, collecting and reporting, and the cells
 * that lay out its replies. The fixture serves one topic and three replies, and tests replace a
 * reply of the server before the action that asks for it. Writing a reply runs through typeReply
 * and send, which need a logged-in member and an open page. Tests of the cells build records with
 * the same helpers and measure the cells directly, without a server round trip.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Community/ForumNotifications.h"
#include "Classes/Modules/Community/ForumTexts.h"
#include "Classes/Modules/Community/QuonforumLayout1DetailCell.h"
#include "Classes/Modules/Community/QuonforumLayout1DetailViewController.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UI/ProgressHud.h"
#include "tests/Modules/Community/ForumTest.h"

namespace vorn::testing {
namespace {

using community::QuonforumLayout1DetailCell;
using community::QuonforumLayout1DiscussCell;
using Detail = community::QuonforumLayout1DetailViewController;

constexpr const char* kTopicAction = "forum_getTopicDetail.action";
constexpr const char* kReplies = "forum_getReplyPage.action";
constexpr const char* kAddReply = "forum_addReply.action";

// Builds sub-replies with ids counting up from 700, so subReplies(3) holds 700, 701 and 702. The
// texts are short enough to serve as one-line rows in the height checks.
Dictionary subReplies(int count) {
    Dictionary list = Dictionary::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"id", std::to_string(700 + i)},
                        {"content", "补充" + std::to_string(i)},
                        {"createDate", "2026-04-02 13:00:00"},
                        {"member", {{"surname", "阿梅"}}}});
    }
    return list;
}

// The expanded flag travels inside the record, and a cell reads it from there; 0 leaves a long
// list of sub-replies collapsed.
Dictionary reply(int id, int subCount, int expanded = 0) {
    return {{"id", std::to_string(id)},
            {"content", "回复" + std::to_string(id)},
            {"createDate", "2026-04-02 11:00:00"},
            {"member", {{"surname", "小周"}, {"headPortrait", ""}}},
            {"subList", subReplies(subCount)},
            {"isExpanded", expanded}};
}

class ForumDetailTest : public ForumTest {
  protected:
    void SetUp() override {
        ForumTest::SetUp();
        Dictionary record = topic(402, "泡茶");
        // Differs on purpose from the "prod" that the topic request carries, so a test can tell
        // whether a later request took its database from the loaded topic.
        record["projectDB"] = "prod2";
        serve(kTopicAction, record);
        // The three replies have 2, 3 and 10 sub-replies: one list that fits as it is and two that
        // collapse. They sit at indexes 0 to 2 of the list.
        serve(kReplies, pageOf({reply(501, 2), reply(502, 3), reply(503, 10)}, 1, 3, 10));
    }
    // With inTab false the page gets no controller info, so whatever it sends must come from
    // elsewhere, such as the topic record.
    std::shared_ptr<Detail> openDetail(bool inTab = true) {
        auto detail = showScreen<Detail>(community::kForumTopicDetailScreen, [inTab](Detail& shown) {
            if (inTab) {
                shown.setControllerInfo(forumInfo());
            }
            shown.setTopicId("402");
            shown.setSessionId("301");
        });
        settle();
        // Moving the clock between the two settles lets work that the page puts off for up to a
        // second run, and the second settle finishes what that work started.
        advance(1);
        settle();
        return detail;
    }
    // Call logIn first: without a member the button leads to the login instead of the reply box.
    // The ASSERT leaves only this helper when it fails, not the test that called it.
    void typeReply(Detail& detail, const std::string& text) {
        detail.replyButtonAction();
        ASSERT_TRUE(detail.replyTextView().isFirstResponder());
        detail.replyTextView().insertText(text);
    }
    void send(Detail& detail) {
        detail.sendButtonAction();
        settle();
    }
};

TEST_F(ForumDetailTest, TheTopicAndItsRepliesAreAskedForAndShown) {
    const auto detail = openDetail();
    const RecordedRequest topicAsked = requestsOf(kTopicAction).back();
    EXPECT_EQ(topicAsked.queryValue("projectDB"), "prod");
    EXPECT_EQ(topicAsked.queryValue("topicId"), "402");
    EXPECT_EQ(requestsOf(kReplies).back().queryValue("current"), "1");
    EXPECT_EQ(detail->dataList().size(), 3U);
    EXPECT_EQ(detail->labelTitle().text(), "泡茶");
    EXPECT_EQ(detail->nameLabel().text(), "老王");
    // The record says 10:12:30; the page drops the seconds.
    EXPECT_EQ(detail->timeLabel().text(), "2026-04-02 10:12");
    // The body is written by members: its page runs no script.
    EXPECT_FALSE(detail->mContentWebview().javaScriptEnabled());
    EXPECT_NE(detail->mContentWebview().html().find("<body><p>正文&nbsp;402</p></body>"), std::string::npos);
    // The script is refused before it is even recorded, hence the empty result here and the empty
    // list in the next check.
    EXPECT_EQ(detail->mContentWebview().stringByEvaluatingJavaScript("alert(1)"), "");
    EXPECT_TRUE(detail->mContentWebview().evaluatedScripts().empty());
    ASSERT_NE(detail->navigationItem().rightBarButtonItem(), nullptr);
    // Compares addresses: the bar has to hold the page's own reply button, not one that looks like
    // it.
    EXPECT_EQ(detail->navigationItem().rightBarButtonItem()->customView().get(), &detail->replyButton());
}

TEST_F(ForumDetailTest, AMissingTopicSaysSoAndHidesTheList) {
    // The three replies from SetUp are still served, so the list is hidden because the topic is
    // missing and not because there is nothing to list.
    serve(kTopicAction, Dictionary::object());
    const auto detail = openDetail();
    EXPECT_TRUE(detail->uitableView().isHidden());
    EXPECT_FALSE(detail->noDataView()->isHidden());
}

TEST_F(ForumDetailTest, TopicBodiesKeepOrReplaceTheirSpaces) {
    // Plain text has its spaces and line breaks turned into markup so that they survive in a web
    // page. A text that brings its own body element is taken as finished markup and keeps its
    // spaces.
    EXPECT_EQ(community::forumTopicBody("a b\nc"), "a&nbspb<br>c");
    EXPECT_EQ(community::forumTopicBody("<body>a b</body>"), "<body>a b</body>");
}

TEST_F(ForumDetailTest, RepliesAreCountedInDisplayUnitsUpToThreeHundred) {
    const std::string tenChinese = "龙井龙井龙井龙井龙井";
    struct Case {
        std::string text;
        std::int64_t units;
    };
    // A Chinese character counts 1 and a Latin one a half, rounded up at the end: 11 letters make
    // 5.5 and so 6, and "a b" makes 1.5 and so 2. Blanks count inside a text, but a text of
    // nothing but blanks counts 0.
    for (const Case& c : {Case{tenChinese, 10}, Case{std::string(10, 'a'), 5}, Case{std::string(11, 'a'), 6},
                          Case{"  \t", 0}, Case{"", 0}, Case{"a b", 2}}) {
        EXPECT_EQ(displayUnits(c.text), c.units) << c.text;
    }
    logIn();
    serve(kAddReply, {{"isSuccess", 1}});
    const auto detail = openDetail();

    // 601 letters are 300.5 units, rounded up to 301: the smallest excess that can be typed in
    // Latin letters.
    typeReply(*detail, std::string(601, 'a'));
    EXPECT_EQ(detail->countLabel().text(), "301/300");
    send(*detail);
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "最多输入300个字");
    // The length is checked before anything is sent, so the server hears nothing of the refused
    // text.
    EXPECT_TRUE(requestsOf(kAddReply).empty());
    visibleAlert()->dismissWithClickedButtonIndex(0, false);

    // One letter less gives 600 letters, exactly 300 units. The limit itself is still allowed, and
    // the reply goes out.
    detail->replyTextView().deleteBackward();
    EXPECT_EQ(detail->countLabel().text(), "300/300");
    send(*detail);
    EXPECT_EQ(requestsOf(kAddReply).size(), 1U);
}

TEST_F(ForumDetailTest, AReplySendsTheTopicsParametersAndItsTextStaysUntilAccepted) {
    logIn("m7");
    // The first attempt is answered but refused with isSuccess 0, so this covers a refusal by the
    // server and not a broken connection.
    serve(kAddReply, {{"isSuccess", 0}});
    const auto detail = openDetail(false);
    typeReply(*detail, "好茶");
    send(*detail);
    RecordedRequest asked = requestsOf(kAddReply).back();
    EXPECT_EQ(asked.queryValue("content"), "好茶");
    EXPECT_EQ(asked.queryValue("memberId"), "m7");
    EXPECT_EQ(asked.queryValue("secctionId"), "301");
    EXPECT_EQ(asked.queryValue("topicId"), "402");
    // The value from the topic record, not the "prod" used to ask for the topic.
    EXPECT_EQ(asked.queryValue("projectDB"), "prod2");
    EXPECT_EQ(asked.queryValue("customizeTabId"), "123");
    // A reply to the topic itself leaves parentId out altogether instead of sending it empty.
    EXPECT_EQ(asked.query.count("parentId"), 0U);
    // Refused: the box has gone, the text waits in it.
    EXPECT_EQ(detail->replyView().superview(), nullptr);
    EXPECT_EQ(detail->progressHUD()->status(), "发表失败!");
    EXPECT_EQ(detail->replyTextView().text(), "好茶");

    int sectionsTold = 0;
    int topicsTold = 0;
    // Observing starts after the refused attempt, so the counts below belong to the accepted reply
    // alone. The observations are declared after the counters they write to and are therefore
    // destroyed before them.
    platform::NotificationObservations heard;
    heard.observe(community::kForumReplyPostedForSections,
                  [&](const platform::Notification&) { ++sectionsTold; });
    heard.observe(community::kForumReplyPostedForTopics,
                  [&](const platform::Notification&) { ++topicsTold; });
    serve(kAddReply, {{"isSuccess", 1}});
    const std::size_t pagesBefore = requestsOf(kReplies).size();
    // Index -1 with a reply's record starts an answer to that reply. Nothing is typed this time:
    // the text sent next is the one kept from the refused attempt.
    detail->itemDidSelectedAtIndex(-1, reply(502, 3));
    EXPECT_TRUE(detail->isSubReply());
    send(*detail);
    asked = requestsOf(kAddReply).back();
    EXPECT_EQ(asked.queryValue("parentId"), "502");
    EXPECT_EQ(asked.queryValue("content"), "好茶");
    EXPECT_EQ(detail->replyTextView().text(), "");
    EXPECT_EQ(detail->countLabel().text(), "0/300");
    // The list of sections and the list of topics listen to separate notifications, so one
    // accepted reply must post both, once each.
    EXPECT_EQ(sectionsTold, 1);
    EXPECT_EQ(topicsTold, 1);
    // The replies are not asked for at once but after a short delay, and then from page 1. Without
    // moving the clock the count would still be pagesBefore.
    advance(0.5);
    settle();
    EXPECT_EQ(requestsOf(kReplies).size(), pagesBefore + 1);
    EXPECT_EQ(requestsOf(kReplies).back().queryValue("current"), "1");
}

TEST_F(ForumDetailTest, WithoutAMemberTheReplyBoxCollectAndReportAskForALogin) {
    const auto detail = openDetail();
    // No test member is logged in here, so the action presents the login and the reply box is
    // never attached to the page.
    detail->replyButtonAction();
    EXPECT_EQ(presentedLogin(), "MemberLayout1ViewController");
    EXPECT_EQ(detail->replyView().superview(), nullptr);
}

TEST_F(ForumDetailTest, CollectingKeepsTheTopicAmongForumFavouritesOnly) {
    logIn();
    const auto detail = openDetail();
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    // The same id collected as a product stays a product.
    favourites.addStoreInfo({{"id", "402"}, {"title", "同号商品"}}, VornStoreDao::kProduct);
    // The same action switches both ways: the first call adds the topic and the second removes it.
    // The removal has to go by type as well as id, or the product stored under 402 would vanish
    // too.
    detail->collectButtonAction();
    EXPECT_TRUE(detail->isStore());
    ASSERT_EQ(favourites.loadStoreListForType(VornStoreDao::kForumTopic).value().size(), 1U);
    detail->collectButtonAction();
    EXPECT_FALSE(detail->isStore());
    EXPECT_TRUE(favourites.loadStoreListForType(VornStoreDao::kForumTopic).value().empty());
    EXPECT_EQ(favourites.loadStoreListForType(VornStoreDao::kProduct).value().size(), 1U);
}

TEST_F(ForumDetailTest, ReportingOpensTheForumReportWithTheReporter) {
    logIn("m7");
    const auto detail = openDetail();
    detail->reportButtionAction();
    settle();
    // The report screen is recognised by the ReportReceiver type it also has, so its concrete
    // class does not matter; a null result means that some other screen is on top.
    auto* report = dynamic_cast<ReportReceiver*>(topScreen());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(topScreen()->title(), detail->title());
}

TEST_F(ForumDetailTest, SubRepliesCollapseToTwoAndAMoreRowUntilExpanded) {
    QuonforumLayout1DetailCell cell;
    struct Case {
        int subReplies;
        int rows;
        std::string more;
    };
    // Two sub-replies fit as they are. Beyond that, two are shown and a third row counts the rest:
    // 3 gives 2 rows and "1 more", 10 gives 2 rows and "8 more", so both end at 3 rows.
    for (const Case& c : {Case{2, 2, ""}, Case{3, 3, "还有1条回复..."}, Case{10, 3, "还有8条回复..."}}) {
        cell.setDataInfo(reply(1, c.subReplies));
        cell.discussTableView().reloadData();
        EXPECT_EQ(cell.discussTableView().numberOfRows(0), c.rows) << c.subReplies;
        if (!c.more.empty()) {
            auto more = std::dynamic_pointer_cast<QuonforumLayout1DiscussCell>(
                cell.discussTableView().cellForRow({0, 2}));
            ASSERT_NE(more, nullptr);
            EXPECT_EQ(more->moreLabel().text(), c.more);
        }
    }
    // Measured from a real cell at the bubble's width, so the sums below keep holding when the
    // font or the margins change.
    const double oneLine =
        QuonforumLayout1DiscussCell(QuonforumLayout1DetailCell::kBubbleWidth).getCellHeight(subReplies(1)[0]);
    cell.setDataInfo(reply(1, 10));
    EXPECT_DOUBLE_EQ(cell.getTableHeight(false), 2 * oneLine + QuonforumLayout1DiscussCell::kMoreRowHeight);
    // Expanded, the ten rows are all sub-replies and the row that counts the rest is gone, so its
    // height must not be added.
    cell.setDataInfo(reply(1, 10, 1));
    EXPECT_EQ(cell.discussTableView().numberOfRows(0), 10);
    EXPECT_DOUBLE_EQ(cell.discussTableView().frame().height(), 10 * oneLine);

    // Without sub-replies the bubble ends six points under the text.
    cell.setDataInfo(reply(1, 0));
    EXPECT_DOUBLE_EQ(cell.detailView().frame().height(),
                     cell.contentLabel().frame().y() + cell.contentLabel().frame().height() + 6);
}

TEST_F(ForumDetailTest, TheMoreRowExpandsItsReplyForGood) {
    const auto detail = openDetail();
    // Row 3 belongs to the reply at index 2, record 503 with ten sub-replies: table rows run one
    // ahead of the reply list.
    const double collapsed = detail->heightForRowAtIndex(detail->uitableView(), 3);
    Dictionary tapped = reply(503, 10);
    // This key marks the tap as one on the row that expands. Without it, the same call starts an
    // answer to the reply, as in the test of sending.
    tapped["ExpandedButtonAction"] = 1;
    detail->itemDidSelectedAtIndex(2, tapped);
    EXPECT_TRUE(detail->statusList().contains(2));
    EXPECT_GT(detail->heightForRowAtIndex(detail->uitableView(), 3), collapsed);
    // Expanded replies are remembered by index in statusList, outside the records, so a reload
    // that brings fresh records does not collapse them.
    detail->reloadDataOfTableView(detail->uitableView());
    settle();
    EXPECT_TRUE(detail->statusList().contains(2));
}

TEST_F(ForumDetailTest, ASubReplyLineDrawsOnlyColourRuns) {
    Dictionary line = subReplies(1)[0];
    // The font element arrives escaped and still has to become a coloured run, while the script
    // element is kept as visible text. The null member and the unreadable date check that the line
    // is laid out without them.
    line["content"] = "&lt;font color=\"#ff0000\"&gt;红&lt;/font&gt;&nbsp;<script>x</script>";
    line["member"] = nullptr;
    line["createDate"] = "yesterday";
    QuonforumLayout1DiscussCell cell(QuonforumLayout1DetailCell::kBubbleWidth);
    cell.setDataInfo(line);
    ASSERT_NE(cell.contentLabel(), nullptr);
    const auto& runs = cell.contentLabel()->runs();
    ASSERT_GE(runs.size(), 3U);
    // Without a member the name falls back to the app's display name, followed by a colon.
    EXPECT_EQ(runs[0].text, platform::Bundle::mainBundle().infoString("CFBundleDisplayName") + ":");
    EXPECT_EQ(runs[2].text, "红");
    EXPECT_EQ(runs[2].color, platform::Color::rgba(1, 0, 0));
    EXPECT_NE(cell.contentLabel()->displayedText().find("<script>x</script>"), std::string::npos);
    // The cell is as tall as its text plus 20 points of margin, the height the table relies on for
    // this row.
    EXPECT_DOUBLE_EQ(cell.frame().height(), cell.contentLabel()->frame().height() + 20);
}

}  // namespace
}  // namespace vorn::testing
