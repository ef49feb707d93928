// A fixture for the circle's screens: the forum's project and test server, the circle's entry (TabId
// "1014"), its language texts, a logged-in member "m7" and the device at a fixed place, with helpers for
// circle records.
#pragma once

#include <optional>
#include <string>

#include "Classes/Modules/Community/CircleScreenNames.h"
#include "Platform/Device/Location.h"
#include "tests/Modules/Community/ForumTest.h"

namespace vorn::testing {

// Sent to the server as customizeTabId, and also the key under which the timeline's pages are
// stored.
inline constexpr const char* kCircleTabId = "1014";

class CircleTest : public ForumTest {
  protected:
    void SetUp() override {
        ForumTest::SetUp();
        // The provider reads device_ at each call, so a test can move the device, or reset the
        // value to have no place, after set up.
        context_->setCurrentCoordinateProvider([this] { return device_; });
        logIn("m7");
    }

    Dictionary languageTexts() const override {
        // Each fixture adds its texts to those of its base, and update replaces a key that is
        // already there.
        Dictionary texts = ForumTest::languageTexts();
        texts.update({{"CIRCLE_LIST_YOU_STRING", "我"},
                      {"CIRCLE_LIST_POST_STRING", "发表了"},
                      {"CIRCLE_LIST_COMMENT_STRING", "评论了"},
                      {"CIRCLE_LIST_M_STRING", "米"},
                      {"CIRCLE_LIST_KM_STRING", "公里"},
                      {"UPDATE_LOADING", "正在加载"},
                      {"UPDATE_CLICK_LOAD_MORE", "点击加载更多"},
                      {"UPDATE_LAST_PAGE_STRING", "最后一页"},
                      {"SUBMITING_STRING", "提交中"},
                      {"MODIFY_FAIL", "修改失败"},
                      {"CIRCLR_PUBLISH_CANNOT_PUBLISH_TIPS", "禁止发布"},
                      {"CIRCLR_PUBLISH_CANNOT_COMMENT_TIPS", "禁止评论"},
                      {"CIRCLE_COMMENT_DETAIL_TITLE", "评论"}});
        return texts;
    }

    static ControllerInfo circleInfo() { return {{"TabId", kCircleTabId}, {"Title", "茶圈"}}; }

    // A post (no "parentId") or, with `parentId`, a comment, as the server sends them.
    static Dictionary circleRecord(const std::string& id, const std::string& memberId,
                                   const std::string& text, const std::string& picture = "",
                                   const std::string& parentId = "") {
        // Only a comment has a title, that of the post it answers. The surname is derived from the
        // id, so "m9" becomes "茶友m9". The place equals the default device_, which puts a record at
        // 0 metres.
        return {{"id", id},
                {"memberId", memberId},
                {"memberVO", {{"surname", "茶友" + memberId}, {"headPortrait", ""}}},
                {"parentId", parentId},
                {"title", parentId.empty() ? "" : "原帖"},
                {"comment", text},
                {"pic", picture},
                {"createDate", "2026-04-02 10:12"},
                {"commentNum", 3},
                {"address", "杭州"},
                {"latitude", "30.2592"},
                {"longitude", "120.1483"}};
    }
    static Dictionary member(const std::string& surname, int isNoComment = 0) {
        // An isNoComment of 1 bars the member from writing, and the default 0 allows it.
        return {{"surname", surname},
                {"headPortrait", ""},
                {"background", "http://pictures/bg.png"},
                {"isNoComment", isNoComment}};
    }
    static Dictionary circlePage(const std::vector<Dictionary>& records, int current, int count,
                                 int perPage) {
        // Made an array explicitly, so that a page without records still sends an empty list and
        // not null.
        Dictionary list = Dictionary::array();
        for (const Dictionary& record : records) {
            list.push_back(record);
        }
        // "count" is the number of records over all pages and "pageCount" the number on one page:
        // 4 and 2 mean that a second page exists.
        return {{"pageList", list}, {"count", count}, {"current", current}, {"pageCount", perPage}};
    }
    std::string alertMessage() {
        platform::AlertView* alert = visibleAlert();
        if (alert == nullptr) {
            return {};
        }
        // Copied before the dismissal, and without the title. No alert and an alert with an empty
        // message both give an empty text.
        std::string text = alert->message();
        alert->dismissWithClickedButtonIndex(0, false);
        return text;
    }

    std::optional<platform::Coordinate> device_ = platform::Coordinate{30.2592, 120.1483};
};

}  // namespace vorn::testing
