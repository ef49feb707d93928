// A fixture for the board's screens: a project with a board entry (TabId "55"), a merchant entry
// (TabId "66") and a member entry, the response cache and favourites open, and the information
// fixture's test server and page replies.
#pragma once

#include <memory>
#include <string>

#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "tests/Modules/Information/InformationTest.h"

namespace vorn::testing {

inline constexpr const char* kBoardTabId = "55";
inline constexpr const char* kMerchantTabId = "66";
inline constexpr const char* kPostPages = "mctab_searchPhotoInfo.action";
inline constexpr const char* kPostDetailAction = "tabs_getPhotoInfoTab.action";
inline constexpr const char* kMemberAction = "tabs_getMember.action";
inline constexpr const char* kPublishAction = "mctab_addPhotoInfoTab.action";

class SupplyDemandTest : public InformationTest {
  protected:
    void SetUp() override {
        InformationTest::SetUp();
        installDescription(boardDescription(true));
    }

    Dictionary languageTexts() const override {
        Dictionary texts = InformationTest::languageTexts();
        texts.update({{"TIP_STRING", "提示"},
                      {"FORM_CHECK_TITLE", "标题太长"},
                      {"FORM_CHECK_CONTENT", "正文太长"},
                      {"SUBMIT_STRING", "提交"},
                      {"SUBMITING_STRING", "提交中"},
                      {"SUBMIT_SUCCESS", "提交成功"},
                      {"SUBMIT_FAIL", "提交失败"},
                      {"SUBMIT_ERROR_STRING", "网络错误"},
                      {"APP_NO_NETWORK_STRING", "没有网络"}});
        return texts;
    }

    // A project with the board, and with or without a merchant entry.
    Dictionary boardDescription(bool withMerchant) const {
        Dictionary entries = Dictionary::array();
        entries.push_back({{"filePath", "splash"}, {"data", Dictionary::object()}});
        entries.push_back({{"sysTabName", "Home-Page"},
                           {"layout", "layout16"},
                           {"data", {{"customizeTabId", "1"}, {"tabTitle", "首页"}}}});
        entries.push_back({{"sysTabName", "QuonPhoto_Info_Post_Tab"},
                           {"layout", "layout1"},
                           {"customizeId", kBoardTabId},
                           {"data", {{"tabTitle", "供求"}}}});
        if (withMerchant) {
            entries.push_back({{"sysTabName", "QuonAbout_Merchant"},
                               {"layout", "layout1"},
                               {"customizeId", kMerchantTabId},
                               {"data", {{"tabTitle", "商家"}}}});
        }
        return {{"dataList", entries}, {"tomcatUrl", server_ ? server_->hostName() : std::string()}};
    }

    static ControllerInfo boardInfo() { return {{"TabId", kBoardTabId}, {"Title", "供求"}}; }
    static void logIn() { VornSessionCenter::defaultCenter().setLogin("demo", "m7", true); }

    // A page of posts `ids`, each with a title, a text, a picture and a phone.
    static Dictionary postPage(std::initializer_list<int> ids, int current, int count,
                               const std::string& titlePrefix = "t") {
        Dictionary reply = page(ids, current, count, 2, titlePrefix);
        for (Dictionary& post : reply["pageList"]) {
            const std::string id = std::to_string(post["id"].get<int>());
            post["itemName"] = "item" + id;
            post["detailDescription"] = "<p>text&nbsp;" + id + "</p>";
            post["phone"] = "0571 8888";
        }
        return reply;
    }
};

}  // namespace vorn::testing
