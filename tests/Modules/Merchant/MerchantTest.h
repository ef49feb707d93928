// A fixture for the merchant module's screens: the home module's project (merchants 1007 "门店"), the
// local tables and the test server, the parameters a request sent, and the merchant filters heard.
#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Widgets/VornSimpleTableView.h"
#include "Platform/UI/Label.h"
#include "tests/Modules/Home/HomeScreenTest.h"

namespace vorn::testing {

class MerchantTest : public HomeScreenTest {
  protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        heard_.observe(screens::kMerchantListRefresh, [this](const platform::Notification& notification) {
            const auto* filter = std::any_cast<Dictionary>(&notification.object);
            filters_.push_back(filter ? std::optional(*filter) : std::nullopt);
        });
    }

    Dictionary languageTexts() const override {
        Dictionary texts = HomeScreenTest::languageTexts();
        texts["APP_NO_NETWORK_STRING"] = "当前网络不可用";
        texts["PREVIOUS_PAGE_STRING"] = "上一张";
        texts["NEXT_PAGE_STRING"] = "下一张";
        texts["PLAY_STRING"] = "播放";
        texts["PAUSE_STRING"] = "暂停";
        return texts;
    }

    // The parameters of the action's last request, without those the request engine adds.
    std::map<std::string, std::string> lastParameters(const std::string& action) const {
        const auto sent = requestsFor(action);
        if (sent.empty()) {
            ADD_FAILURE() << action << " was not asked";
            return {};
        }
        std::map<std::string, std::string> found;
        for (const auto& [name, value] : sent.back().query) {
            if (name != "jsoncallback" && name != "appId") {
                found[name] = value;
            }
        }
        return found;
    }

    // A page of branches, `count` in all at 10 per page.
    static std::string branchPage(const std::string& records, int current = 1, int count = 20) {
        return R"({"count": )" + std::to_string(count) + R"(, "pageCount": 10, "current": )" +
               std::to_string(current) + R"(, "pageList": )" + records + "}";
    }

    // Whether the list widget shows its empty-list label.
    static bool showsPlaceHolder(VornSimpleTableView& list) {
        for (platform::View* view : platform::findViewsByKind(list, "Label")) {
            const auto* label = dynamic_cast<platform::Label*>(view);
            if (label != nullptr && label->text() == "暂无数据" && !label->isHidden()) {
                return true;
            }
        }
        return false;
    }

    // Every merchant filter posted so far: the object, or none when the notification carried none.
    std::vector<std::optional<Dictionary>> filters_;

  private:
    platform::NotificationObservations heard_;
};

}  // namespace vorn::testing
