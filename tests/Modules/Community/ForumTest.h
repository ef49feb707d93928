// A fixture for the forum's screens: a project with the forum's entry (TabId "1007"), the response cache
// and favourites open, a test server, and helpers for forum records and a logged-in member.
#pragma once

#include <memory>
#include <string>

#include "Classes/Modules/Community/ForumScreenNames.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "tests/Modules/Information/InformationTest.h"

namespace vorn::testing {

inline constexpr const char* kForumTabId = "1007";

class ForumTest : public InformationTest {
  protected:
    Dictionary languageTexts() const override {
        Dictionary texts = InformationTest::languageTexts();
        texts.update({{"TIP_STRING", "提示"},
                      {"DONE_STRING", "完成"},
                      {"DELETE_STRING", "删除"},
                      {"SUBMIT_SUCCESS", "提交成功"},
                      {"SUBMIT_FAIL", "提交失败"},
                      {"SUBMIT_ERROR_STRING", "网络错误"}});
        return texts;
    }

    static ControllerInfo forumInfo() { return {{"TabId", kForumTabId}, {"Title", "茶友会"}}; }
    static void logIn(const std::string& member = "m7") {
        VornSessionCenter::defaultCenter().setLogin("demo", member, true);
    }

    // A topic record as the server sends it.
    static Dictionary topic(int id, const std::string& title, bool pinned = false) {
        return {{"id", std::to_string(id)},
                {"sectionId", "301"},
                {"title", title},
                {"content", "<p>正文&nbsp;" + std::to_string(id) + "</p>"},
                {"readingTimes", 12},
                {"replyCount", 3},
                {"createDate", "2026-04-02 10:12:30"},
                {"top", pinned},
                {"member", {{"surname", "老王"}, {"headPortrait", ""}}}};
    }
    static Dictionary pageOf(std::initializer_list<Dictionary> records, int current, int count, int perPage) {
        Dictionary list = Dictionary::array();
        for (const Dictionary& record : records) {
            list.push_back(record);
        }
        return {{"pageList", list}, {"count", count}, {"current", current}, {"pageCount", perPage}};
    }
    // Leaves the screen on top for another and comes back to it, as a person does.
    void leaveAndComeBack() {
        navigation_->pushViewController(std::make_shared<platform::ViewController>(), false);
        settle();
        navigation_->popViewController(false);
        settle();
    }
};

}  // namespace vorn::testing
