// A fixture for the message lists: both push tables open, the language texts the lists use, the request
// engine on a test server, and helpers that store pushes and touch the list's rows.
#pragma once

#include <memory>
#include <string>

#include "Classes/Modules/Message/PushMessageListViewController.h"
#include "Classes/Vornia_Foundation/Storage/VornLongPushMessageDao.h"
#include "Classes/Vornia_Foundation/Storage/VornMessageDao.h"
#include "tests/Modules/ServedScreenTest.h"

namespace vorn::testing {

// Tests store pushes with store(), open a list with openList(), and then read it through titles(),
// cellAt() and badge(). Rows come from the tables when the list loads or reloads, so a push stored
// later shows only after the list reads again.
class MessageListTest : public ServedScreenTest {
  protected:
    void SetUp() override {
        ServedScreenTest::SetUp();
        // A home layout with the tab bar below: 44 points on top, 49 below.
        platform::writePropertyList(
            bundle_.file("config.plist"),
            {{"Templates",
              {{"layout16", {{"templateType", 1}, {"tabBarHeight", 49}, {"navigationBarHeight", 44}}}}}});
        // The layout name must match the template written above, which supplies the margins: in a
        // 460-point view a list with the tab bar gets 460 - 44 - 49 = 367 points.
        installDescription(
            {{"dataList",
              {{{"filePath", "splash"}, {"data", Dictionary::object()}},
               {{"sysTabName", "Home-Page"},
                {"layout", "layout16"},
                {"data", {{"customizeTabId", "1001"}, {"customizeTabsList", Dictionary::array()}}}}}}});
        // Both tables are opened before the test body, since the tests reach them through
        // sharedDao().
        VornMessageDao::initDao();
        VornLongPushMessageDao::initDao();
    }

    Dictionary languageTexts() const override {
        Dictionary texts = ServedScreenTest::languageTexts();
        // These texts are also what tests search for: swipeDelete() finds its button by "删除", so a
        // change here must be made there as well.
        texts.update(Dictionary{{"DELETE_STRING", "删除"},
                                {"CONFIRM_DELETE_MESSAGE_STRING", "确定删除这条消息?"},
                                {"CANCEL_STRING", "取消"},
                                {"WAITING_STRING", "请稍候"},
                                {"SHARE_APP_STRING3", " 来自%@"}});
        return texts;
    }

    // A push of the module as the shell stores it; a minute passes after each.
    static Dictionary payload(const std::string& title, const std::string& key = {}, int type = 0) {
        // The title goes into both the alert and the HTML body: "一" gives the body "<b>一</b>
        // body", so one word identifies a message in the list and in its detail.
        Dictionary push{{"tabID", "1003"},
                        {"mainBody", "<b>" + title + "</b> body"},
                        {"mT", type},
                        {"aps", {{"alert", title}, {"badge", 1}}}};
        // An empty key leaves mK out altogether, so passing "" stores a push without a key, not
        // one with an empty key.
        if (!key.empty()) {
            push["mK"] = key;
        }
        return push;
    }
    // The message returned is a copy from the moment of receipt. Marking it read or deleting it
    // later does not change the copy, so read the table again for its current state.
    VornPushMessage store(PushMessageTable& table, const std::string& title, const std::string& key = {},
                          int type = 0) {
        const VornPushMessage message = table.receivePushNotification(payload(title, key, type));
        advance(60);
        return message;
    }

    template <typename List>
    std::shared_ptr<List> openList(const std::string& className) {
        auto list = showScreen<List>(className);
        list->view();
        // The list is read only after pending work has run, so callers can check rows at once.
        settle();
        return list;
    }
    // The visible cell of a row.
    static PushMessageCell& cellAt(PushMessageListViewController& list, int row) {
        auto cell = list.dataTableView()->dataTableView().cellForRow({0, row});
        EXPECT_NE(cell, nullptr) << "row " << row << " is not visible";
        // A cell of another kind makes this cast throw std::bad_cast.
        return dynamic_cast<PushMessageCell&>(*cell);
    }
    // Taken from the data source and not from the cells, so rows scrolled out of sight are
    // included, in list order.
    static std::vector<std::string> titles(const PushMessageListViewController& list) {
        std::vector<std::string> shown;
        for (const Dictionary& row : list.dataSource()) {
            shown.push_back(platform::stringForKey(row, "Title"));
        }
        return shown;
    }
    // Deleting takes two steps: the swipe reveals the button, and only its tap deletes. A failed
    // ASSERT leaves just this helper, so the calling test goes on.
    static void swipeDelete(PushMessageListViewController& list, int row) {
        platform::TableView& table = list.dataTableView()->dataTableView();
        PushMessageCell& cell = cellAt(list, row);
        ASSERT_TRUE(table.swipeToDelete(cell));
        auto* button = dynamic_cast<platform::Button*>(platform::findViewByText(cell, "删除"));
        ASSERT_NE(button, nullptr);
        button->sendActions(platform::ControlEvent::TouchUpInside);
        settle();
    }
    // The lists set 1 while anything is unread, not a count: two unread messages out of three
    // still give 1.
    static int badge() { return platform::Application::shared().applicationIconBadgeNumber(); }
};

}  // namespace vorn::testing
