// The sent forms of a tab, their replies, the sent form's detail and its gallery.
#include <gtest/gtest.h>

#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/FlexiForm/FlexiFormGallery.h"
#include "Classes/Modules/FlexiForm/FlexiFormSentDetail.h"
#include "Classes/Modules/FlexiForm/FlexiFormSentList.h"
#include "Classes/Modules/FlexiForm/Flexi_FormLayout1Level2Cell.h"
#include "Classes/Vornia_Foundation/Storage/DB.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/NavigationController.h"
#include "tests/Modules/FlexiForm/FlexiFormTest.h"
#include "tests/Support/FailingRead.h"

namespace vorn::testing {
namespace {

using namespace vorn::form;

// The fixture puts sent forms straight into the store and brings replies in as chat notifications,
// so a test can set up records before, during or after a list is on screen. Time moves only
// through the inherited advance(), which lets a test stop inside the list's two-second quiet and
// check what is refused there.
class SentFormsTest : public FlexiFormTest {
  protected:
    // A sent form of the tab, as the form screen keeps it.
    std::int64_t sendForm(const std::string& tabId, const std::string& formId,
                          const std::string& body = "姓名 : 张三") {
        // Each form gets the same senddate, so the newest-first order the tests expect can't come
        // from the date. It follows the order of the sendForm calls: the last form sent is row 0.
        const auto saved = store().saveMessage({{"body", body},
                                                {"senddate", "2026-12-14"},
                                                {"messagetype", 3},
                                                {"id", formId},
                                                {"title", "未回复"},
                                                {"customizetabid", tabId},
                                                {"type", "send"}});
        return platform::integerForKey(saved.value(), "coreid");
    }
    // A reply to a form arrives over the chat connection.
    static void replyArrives(const std::string& formId, const std::string& text,
                             const std::string& tabId = "60") {
        // The form is named by mK and the tab by customizetabid. Tests look at the list straight
        // after this call without advancing the clock, so they rely on the post being handled
        // before it returns.
        platform::NotificationCenter::defaultCenter().post(chat::kDidReceiveXMPPMessage,
                                                           Dictionary{{"mT", 3},
                                                                      {"mK", formId},
                                                                      {"customizetabid", tabId},
                                                                      {"body", text},
                                                                      {"senddate", "2026-12-14 10:00:00"}});
    }

    std::shared_ptr<FlexiFormSentList> showList(
        const std::string& className = "Flexi_FormLayout1Level2ViewController",
        const std::string& tabId = "60") {
        // The tab must be set before view() loads the screen, since it decides which forms are
        // listed. The appearance pair then stands in for coming on screen: tests send the same
        // pair with false to leave and with true to return.
        auto list = showScreen<FlexiFormSentList>(
            className, [&](FlexiFormSentList& shown) { shown.setControllerInfo(formInfo(tabId)); });
        list->view();
        list->beginAppearanceTransition(true, false);
        list->endAppearanceTransition();
        return list;
    }
    // Takes the form ids in row order, so front() is the top row and a whole-vector comparison
    // checks both content and order.
    static std::vector<std::string> ids(const FlexiFormSentList& list) {
        std::vector<std::string> shown;
        for (const auto& row : list.dataSource()) {
            shown.push_back(platform::stringForKey(row, "id"));
        }
        return shown;
    }
    // Gives null if the row's cell is of another class. Callers use the result unchecked, so they
    // ask only lists opened with the Layout1 class name.
    static std::shared_ptr<Flexi_FormLayout1Level2Cell> cellAt(FlexiFormSentList& list, int index) {
        return std::dynamic_pointer_cast<Flexi_FormLayout1Level2Cell>(
            list.cellForRowAtIndex(list.dataTableView(), index));
    }
};

TEST_F(SentFormsTest, PagesNewestFirstTenAtATimeAndOnlyThisTabsSentForms) {
    // The two tabs are filled alternately, so a page that ignored the tab would show "other" ids
    // among its rows. The 25 forms of tab 60 make pages of 10, 10 and 5: ids 24 to 15, 14 to 5 and
    // 4 to 0.
    for (int index = 0; index < 25; ++index) {
        sendForm("60", std::to_string(index));
        sendForm("61", "other" + std::to_string(index));
    }
    // A received record in the same tab, with the id of a sent form. If it were counted or listed,
    // the last page would hold six rows and the final size would be 26 instead of 25.
    store().saveMessage({{"type", "receive"}, {"messagetype", 3}, {"customizetabid", "60"}, {"id", "3"}});
    auto list = showList();
    ASSERT_EQ(list->dataSource().size(), 10U);
    EXPECT_EQ(ids(*list).front(), "24");
    EXPECT_EQ(ids(*list).back(), "15");
    EXPECT_EQ(list->totalPage(), 3);
    // The first page is in place as soon as the list is shown, but loading() ends only after two
    // seconds. Without this step the next call would be ignored and the size would stay 10.
    advance(2);
    EXPECT_FALSE(list->loading());
    list->reloadMoreDataOfTableView(list->dataTableView());
    EXPECT_EQ(list->dataSource().size(), 20U);
    EXPECT_EQ(ids(*list).back(), "5");
    // A drag within two seconds of a load is ignored.
    list->reloadMoreDataOfTableView(list->dataTableView());
    EXPECT_EQ(list->dataSource().size(), 20U);
    // The second page began a new quiet of its own, so the clock has to move again before the
    // third page can load.
    advance(2);
    list->reloadMoreDataOfTableView(list->dataTableView());
    EXPECT_EQ(list->dataSource().size(), 25U);
    EXPECT_EQ(ids(*list).back(), "0");
    EXPECT_TRUE(list->dataTableView().isLastPage());

    // Row 0 is form 24, which has no reply, so its status keeps the title it was saved with and is
    // drawn in red.
    const auto cell = cellAt(*list, 0);
    EXPECT_EQ(cell->formStatus().text(), "未回复");
    EXPECT_EQ(cell->formStatus().textColor(), platform::Color::rgba(1, 0, 0));
    EXPECT_EQ(list->heightForRowAtIndex(list->dataTableView(), 0), 91);
}

TEST_F(SentFormsTest, EmptyListShowsItsLabelAfterTwoSeconds) {
    auto list = showList();
    EXPECT_TRUE(list->dataSource().empty());
    // The rows are known to be empty at once, yet the label waits for the end of the load. It must
    // still be hidden here and show only after the two seconds below.
    EXPECT_TRUE(list->dataTableView().noDataLabel().isHidden());
    advance(2);
    // No records still count as one page, so the total never drops to zero here and that single
    // page is also the last.
    EXPECT_EQ(list->totalPage(), 1);
    EXPECT_TRUE(list->dataTableView().isLastPage());
    EXPECT_FALSE(list->dataTableView().noDataLabel().isHidden());
}

// Sent forms that cannot be read are said to be so, never "none", and the list reads them again as it
// comes back into view.
TEST_F(SentFormsTest, FormsThatCannotBeReadAreSaidToBeSoAndReadAgainWhenTheListComesBack) {
    sendForm("60", "7");
    std::shared_ptr<FlexiFormSentList> list;
    {
        // Reads fail only while this object lives, which is why the block has braces of its own.
        // The list is declared outside them so that it outlives the failure and can be brought
        // back afterwards.
        const FailingRead reads(1, 1000);
        // The store gets a new connection, opened after the failure is in place, and keeps it
        // after the block. The later successful read goes through this same connection.
        auto database = std::make_shared<platform::Database>(DB::databasePath());
        ASSERT_TRUE(database->open());
        store().setDb(std::move(database));
        list = showList();
        advance(2);
    }
    EXPECT_TRUE(list->dataSource().empty());
    // Held by reference, so the check at the end of the test sees the label as it is after the
    // second appearance, not a copy of its earlier state.
    const platform::Label& word = list->dataTableView().noDataLabel();
    EXPECT_FALSE(word.isHidden());
    EXPECT_EQ(word.text(), kSentFormsUnreadableText);

    // Leaving and coming back is the only thing done between the failed read and the good one.
    // Nothing reloads the list by hand and the clock stands still, so the row must come from the
    // appearance itself.
    list->beginAppearanceTransition(false, false);
    list->endAppearanceTransition();
    list->beginAppearanceTransition(true, false);
    list->endAppearanceTransition();
    EXPECT_EQ(ids(*list), std::vector<std::string>{"7"});
    EXPECT_TRUE(word.isHidden());
}

TEST_F(SentFormsTest, SwipeDeleteRemovesTheRecordButKeepsItsReplies) {
    sendForm("60", "1");
    sendForm("60", "2");
    replyArrives("1", "已收到");
    // Both layouts run through the same list code and differ here only in the title of the delete
    // button. The trace names the class in a failure message.
    for (const char* className :
         {"Flexi_FormLayout1Level2ViewController", "Flexi_FormLayout2Level2ViewController"}) {
        SCOPED_TRACE(className);
        auto list = showList(className);
        const std::string deleteTitle =
            list->dataTableView().dataTableView().tableDelegate()->titleForDeleteConfirmationButton(
                list->dataTableView().dataTableView(), {0, 0});
        // Layout 2 sets no title of its own: the button keeps the platform's.
        const bool layout1 = std::string(className).find("Layout1") != std::string::npos;
        EXPECT_EQ(deleteTitle, layout1 ? "删除" : "Delete");
    }
    auto list = showList();
    // The rows stand as "2", "1", so index 1 is the older form, the one with a reply.
    list->commitEditingStyle(list->dataTableView(), platform::TableViewCellEditingStyle::Delete, 1);
    EXPECT_EQ(ids(*list), std::vector<std::string>{"2"});
    // One sent record is left in the count, while the reply to the deleted form "1" can still be
    // loaded by form id and tab. Deleting a row must therefore remove the sent record alone, not
    // everything with that id.
    EXPECT_EQ(store().loadTotalFormRecordCountByCustomizetabid("60"), 1);
    EXPECT_EQ(store().loadReceiveMessages("1", "60").size(), 1U);
    EXPECT_TRUE(list->dataTableView().noDataLabel().isHidden());

    // The last one deleted, the list says it has none.
    list->commitEditingStyle(list->dataTableView(), platform::TableViewCellEditingStyle::Delete, 0);
    // Unlike opening an empty list, emptying one by deletion shows the label at once, with no
    // two-second wait.
    EXPECT_TRUE(list->dataSource().empty());
    EXPECT_FALSE(list->dataTableView().noDataLabel().isHidden());
    EXPECT_EQ(list->dataTableView().noDataLabel().text(), "暂无数据");
}

TEST_F(SentFormsTest, WithoutADatabaseADeleteIsSaidToHaveFailedAndTheRowStays) {
    sendForm("60", "1");
    // The list has to be shown while the database is still there, otherwise it would have no row
    // to delete.
    auto list = showList();
    loseTheDatabase();
    list->commitEditingStyle(list->dataTableView(), platform::TableViewCellEditingStyle::Delete, 0);
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "删除失败");
    // The row may leave the list only after the store has deleted the record. Taking it out first
    // would show a form as gone that comes back at the next read.
    EXPECT_EQ(ids(*list), std::vector<std::string>{"1"});
}

TEST_F(SentFormsTest, AReplyTurnsItsRowGreenWithoutLoadingAPageWithinTwoSeconds) {
    // Twelve forms make one full page and a second one of two, so a list reloaded from its first
    // page would be seen by its size falling to 10.
    for (int index = 0; index < 12; ++index) {
        sendForm("60", std::to_string(index));
    }
    auto list = showList();
    advance(2);
    list->reloadMoreDataOfTableView(
        list->dataTableView());  // loads the last two; two seconds of quiet follow
    ASSERT_EQ(list->dataSource().size(), 12U);
    // Form "11" was sent last and is row 0. The reply comes inside the quiet that the second page
    // started, so the row has to change in place without any page being loaded.
    replyArrives("11", "已安排");
    EXPECT_EQ(list->dataSource().size(), 12U);
    EXPECT_EQ(list->dataSource()[0]["title"], "已回复");
    const auto cell = cellAt(*list, 0);
    EXPECT_EQ(cell->formStatus().text(), "已回复");
    EXPECT_EQ(cell->formStatus().textColor(), answeredGreen());
    // Row 1 is form "10" of the same tab. It stays unanswered, which shows that the reply is
    // matched by form id and not by tab alone.
    EXPECT_EQ(list->dataSource()[1]["title"], "未回复");
}

TEST_F(SentFormsTest, APullIgnoredWhileLoadingClosesItsBandAtOnce) {
    for (int index = 0; index < 12; ++index) {
        sendForm("60", std::to_string(index));
    }
    auto list = showList();
    advance(2);
    // This load starts the quiet that the pull below runs into. The assertion after it makes sure
    // the pull really happens while loading.
    list->reloadMoreDataOfTableView(list->dataTableView());
    ASSERT_TRUE(list->loading());
    platform::TableView& table = list->dataTableView().dataTableView();
    ASSERT_TRUE(table.beginDragging());
    // A negative offset moves the content down past its top edge, and letting go there asks for a
    // refresh.
    table.dragContentTo({0, -80});
    table.endDragging();
    // Only one of the two seconds has passed. The band must have closed because the pull was
    // refused, not because the load ended, and the table must take touches again.
    advance(1);
    EXPECT_FALSE(list->dataTableView().loadingView().isAnimating());
    EXPECT_TRUE(table.isUserInteractionEnabled());
    EXPECT_EQ(list->dataSource().size(), 12U);
    // Once the quiet is over a pull loads the first page again.
    advance(2);
    // Sent before the second pull so that a fresh read can be told from old rows. The first page
    // then replaces all twelve rows: "new" on top and ten in total.
    sendForm("60", "new");
    ASSERT_TRUE(table.beginDragging());
    table.dragContentTo({0, -80});
    table.endDragging();
    advance(1);
    EXPECT_EQ(ids(*list).front(), "new");
    EXPECT_EQ(list->dataSource().size(), 10U);
}

TEST_F(SentFormsTest, AReplyWhileTheListWasAwayShowsWhenItIsOpenedAgain) {
    sendForm("60", "7");
    auto list = showList();
    list->beginAppearanceTransition(false, false);
    list->endAppearanceTransition();
    // A list out of view doesn't listen for replies. Its rows are a copy of the records, so the
    // title below stays old until the next appearance reads them again.
    EXPECT_FALSE(list->observesReplies());
    replyArrives("7", "好的");
    EXPECT_EQ(list->dataSource()[0]["title"], "未回复");
    list->beginAppearanceTransition(true, false);
    list->endAppearanceTransition();
    EXPECT_EQ(list->dataSource()[0]["title"], "已回复");
}

TEST_F(SentFormsTest, RowBodyShowsMarkersAsBackslashes) {
    // Only the marker is replaced: the spaces around it and at the end stay. The C++ literal "\\"
    // is a single backslash in the row.
    EXPECT_EQ(Flexi_FormLayout1Level2Cell::parseFormBody("a : 1 #^*+# b : 2 "), "a : 1 \\ b : 2 ");
    EXPECT_EQ(Flexi_FormLayout1Level2Cell::parseFormBody("a : 1"), "a : 1");
}

// Adds the way from a list row to its detail. The screen is reached by selecting the row, as a
// user does, so these tests also cover the hand-over from list to detail.
class SentDetailTest : public SentFormsTest {
  protected:
    // Row 0 is the form just sent, because the list puts the newest first. This holds even when a
    // test calls it several times or has sent other forms before.
    std::shared_ptr<FlexiFormSentDetail> openDetail(const std::string& body,
                                                    const std::string& formId = "9") {
        sendForm("60", formId, body);
        auto list = showList();
        list->didSelectedAtIndex(list->dataTableView(), 0);
        advance(1);
        auto detail = std::dynamic_pointer_cast<FlexiFormSentDetail>(
            navigation_->topViewController()->shared_from_this());
        // EXPECT rather than ASSERT, since GoogleTest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_NE(detail, nullptr);
        return detail;
    }
    // The first pair has neither marker nor trailing space, the later ones have both. pairs(2)
    // gives "t1 : v1 #^*+# t2 : v2 ", which is why the second value is expected as "v2 " with its
    // space.
    static std::string pairs(int count) {
        std::string body;
        for (int index = 1; index <= count; ++index) {
            body += index == 1 ? "t1 : v1" : platform::format(" #^*+# t%i : v%i ", index, index);
        }
        return body;
    }
};

TEST_F(SentDetailTest, CollapsesBeyondFourPairsWithItsShowMoreText) {
    // Four pairs are the most that show without collapsing, so both heights agree and there is no
    // button. The fifth pair below is the first to make them differ.
    auto four = openDetail(pairs(4), "4");
    EXPECT_EQ(four->pairViews().size(), 4U);
    EXPECT_TRUE(four->expandButton().isHidden());
    EXPECT_EQ(four->formHeightWhenHide(), four->formHeightWhenShow());

    auto five = openDetail(pairs(5), "5");
    EXPECT_FALSE(five->expandButton().isHidden());
    EXPECT_LT(five->formHeightWhenHide(), five->formHeightWhenShow());
    advance(1);
    EXPECT_EQ(five->formView().frame().height(), five->formHeightWhenHide());
    // Each press switches between the two heights, and the title names what the next press will
    // do: hide while open, show more while closed.
    five->expandButtonAction();
    advance(1);
    EXPECT_EQ(five->formView().frame().height(), five->formHeightWhenShow());
    EXPECT_EQ(five->expandButton().currentTitle(), "FLEXIFORM_HIDDEN");
    five->expandButtonAction();
    advance(1);
    EXPECT_EQ(five->formView().frame().height(), five->formHeightWhenHide());
    EXPECT_EQ(five->expandButton().currentTitle(), "FLEXIFORM_SHOWMORE");
    EXPECT_EQ(five->pairViews()[1]->titleLabel().text(), "t2 : ");
    EXPECT_EQ(five->pairViews()[1]->valueLabel()->text(), "v2 ");

    // A value holding the pair separator shows what stands before it; a segment without one, no value.
    auto odd = openDetail("备注 : 靠窗 : 安静 #^*+# 孤立 ", "odd");
    // Splitting the first segment at " : " gives three parts, and only the second is shown as the
    // value. The lone word keeps its trailing space before the separator is added, hence two
    // spaces before its colon.
    EXPECT_EQ(odd->pairViews()[0]->valueLabel()->text(), "靠窗");
    EXPECT_EQ(odd->pairViews()[1]->titleLabel().text(), "孤立  : ");
    EXPECT_EQ(odd->pairViews()[1]->valueLabel()->text(), "");
    EXPECT_EQ(odd->pairViews()[1]->frame().height(), 39);
}

TEST_F(SentDetailTest, PicturesAreToldByAddressAndOpenTheGallery) {
    struct Case {
        std::string value;
        bool picture;
    };
    // Scheme and extension are each accepted in all lower or all upper case, independently of one
    // another: "http" with "JPG" passes, "Http" or "Png" doesn't. Spaces around the address are
    // ignored, and "jpeg" isn't among the accepted extensions.
    const std::vector<Case> cases = {
        {"http://h/a.png", true},  {"HTTP://h/a.PNG", true},   {" http://h/a.jpg ", true},
        {"http://h/a.JPG", true},  {"http://h/a.jpeg", false}, {"http://h/a.Png", false},
        {"Http://h/a.png", false}, {"ftp://h/a.png", false},   {"a.png", false}};
    for (const Case& each : cases) {
        EXPECT_EQ(isFormPictureValue(each.value), each.picture) << each.value;
    }
    // The kept copy of the sent picture, as the form screen writes it.
    const std::string kept = platform::appendingPathComponent(
        platform::FileManager::defaultManager().documentsDirectory(), "tea.png");
    // The copy is found by the last part of the address: "/up/tea.png" in the form leads to
    // "tea.png" in the documents folder. Another file name here would turn the first row into the
    // case of the lost copy.
    ASSERT_TRUE(platform::FileManager::defaultManager().writeAtomically(
        kept,
        platform::Image::fromFile(sourcePath("examples/demo/server/pictures/tea1.png"))->jpegData(1.0)));
    auto detail = openDetail(
        "照片 : http://pics.example/up/tea.png #^*+# 丢失 : http://pics.example/gone.png  #^*+# 空 : "
        "(null) ");
    const auto& rows = detail->pairViews();
    ASSERT_EQ(rows.size(), 3U);
    ASSERT_TRUE(rows[0]->showingImageView());
    const platform::Rect picture = rows[0]->contentImageView()->frame();
    EXPECT_EQ(picture.width(), 160);
    EXPECT_GT(picture.height(), 0);
    // A picture whose copy is gone still has a sensible size.
    ASSERT_TRUE(rows[1]->showingImageView());
    EXPECT_EQ(rows[1]->contentImageView()->frame().width(), 160);
    EXPECT_EQ(rows[1]->contentImageView()->frame().height(), 160);
    // The text "(null)" stands for a value that was never filled in and is shown as empty, not as
    // the word itself.
    EXPECT_EQ(rows[2]->valueLabel()->text(), "");

    rows[0]->showImageAction();
    advance(1);
    // A plain pointer that owns nothing. The navigation controller holds the gallery, so it isn't
    // touched after the pop below.
    auto* gallery = dynamic_cast<FlexiFormGallery*>(navigation_->topViewController());
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->topTitleLabel().text(), "");
    const platform::Rect area = gallery->containerScrollView().frame();
    const platform::Point centre = gallery->showImageView().center();
    EXPECT_EQ(centre.x, area.width() / 2);
    EXPECT_EQ(centre.y, area.height() / 2);
    EXPECT_NE(gallery->showImageView().image(), nullptr);
    EXPECT_TRUE(navigation_->isNavigationBarHidden());
    // The same call hides the top bar and brings it back, going by its present state: alpha 1 to
    // 0, then 0 to 1.
    gallery->showTopView();
    advance(1);
    EXPECT_EQ(gallery->topMaskView().alpha(), 0);
    gallery->showTopView();
    advance(1);
    EXPECT_EQ(gallery->topMaskView().alpha(), 1);
    navigation_->popViewController(false);
    EXPECT_FALSE(navigation_->isNavigationBarHidden());
}

TEST_F(SentDetailTest, GalleryOfAMissingPictureShowsTheStandInCentred) {
    auto gallery = std::make_shared<Flexi_FormLayout1GalleryViewController>();
    // The title is two spaces, not an empty string: a blank title has to be treated like none.
    gallery->setDataResource(Dictionary::array({{{"pictureURL", "/nowhere/gone.png"}, {"title", "  "}}}));
    navigation_ = std::make_shared<platform::NavigationController>(gallery);
    gallery->view();
    EXPECT_EQ(gallery->showImageView().frame().width(), FlexiFormGallery::kMissingPictureSide);
    EXPECT_EQ(gallery->topTitleLabel().text(), "");
}

TEST_F(SentDetailTest, RepliesLoadOldestFirstAndLiveOnesStandOnTop) {
    // openDetail below sends form "8" once more, so the opened record is newer than both replies.
    // They still appear, because replies are looked up by form id and not by the single sent
    // record.
    sendForm("60", "8", "a : 1");
    replyArrives("8", "第一条");
    replyArrives("8", "第二条");
    auto detail = openDetail("a : 1", "8");
    ASSERT_EQ(detail->receiveViewList().size(), 2U);
    EXPECT_EQ(detail->receiveViewList()[0]->contentLabel().text(), "第一条");
    EXPECT_LT(detail->receiveViewList()[0]->frame().y(), detail->receiveViewList()[1]->frame().y());

    replyArrives("8", "第三条");
    replyArrives("other", "不是这张");
    replyArrives("8", "第四条");
    // The vector is in order of arrival, not of position on screen: the two loaded replies come
    // first and live ones are appended. The reply to "other" adds nothing, so the size is 4 and
    // index 3 is the newest.
    const auto& views = detail->receiveViewList();
    ASSERT_EQ(views.size(), 4U);
    EXPECT_EQ(views[3]->contentLabel().text(), "第四条");
    // Newest live reply first, then the third, then the loaded ones; none overlapping.
    EXPECT_EQ(views[3]->frame().y(), 5);
    EXPECT_EQ(views[2]->frame().y(), 5 + views[3]->frame().height());
    EXPECT_EQ(views[0]->frame().y(), views[2]->frame().maxY());
    EXPECT_EQ(views[1]->frame().y(), views[0]->frame().maxY());

    auto empty = openDetail("b : 2", "none");
    // With no replies the message area keeps a small fixed height instead of collapsing to zero.
    EXPECT_EQ(empty->messageView().frame().height(), 15);
}

}  // namespace
}  // namespace vorn::testing
