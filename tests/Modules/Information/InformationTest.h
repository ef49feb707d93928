// A fixture for the information module's screens: a project whose home is layout 16 with the module's
// entry (TabId "77") and its hidden advertising entry (TabId "88"), the response cache open, and a test
// server that answers each action with the reply a test gives it and can be stopped to take the server
// away.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Classes/Widgets/VornSimpleTableView.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/Modules/ModuleScreenTest.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::testing {

inline constexpr const char* kModuleTabId = "77";
inline constexpr const char* kBannerTabId = "88";

class InformationTest : public ModuleScreenTest {
  protected:
    void SetUp() override {
        ModuleScreenTest::SetUp();
        VornCacheDao::initDao();
        server_ = std::make_unique<TestHttpServer>();
        VornJsonEngine::resetSharedEngine(server_->hostName() + "/Vornia");
        installDescription(description(true));
        auto project = std::make_shared<ProjectInfo>();
        project->projectID = "1001";
        context_->setProjectInfo(project);
        context_->setDeviceTokenProvider([] { return std::optional<std::string>("tok"); });
        context_->setMyLocationProvider([this] { return knowsLocation_; });
        context_->setCityLookup([this](screens::ScreenContext::CityHandler handler) -> std::shared_ptr<void> {
            cityHandler_ = std::move(handler);
            auto handle = std::make_shared<int>(0);
            cityLookup_ = handle;
            return handle;
        });
        VornStoreDao::initDao();
    }
    void TearDown() override {
        VornJsonEngine::resetSharedEngine("");
        server_.reset();
        ModuleScreenTest::TearDown();
    }

    // The city lookup of the screen that asked last answers now, unless the screen dropped it.
    void deliverCity(const std::optional<std::string>& city) {
        if (!cityLookup_.expired()) {
            cityHandler_(city);
        }
    }
    bool cityLookupRunning() const { return !cityLookup_.expired(); }

    Dictionary languageTexts() const override {
        Dictionary texts = ModuleScreenTest::languageTexts();
        texts.update({{"CANCEL_STRING", "取消"},
                      {"TAKE_PICTURE_STRING", "拍照"},
                      {"CHOOSE_PHOTO_STRING", "相册"},
                      {"CONNECT_CAMERA_ERROR", "无法连接相机"},
                      {"CONNECT_ALBUM_ERROR", "无法打开相册"},
                      {"WAITING_STRING", "请稍候"},
                      {"UPLOAD_FAILURE_MESSAGE", "上传太多"},
                      {"SHARE_APP_STRING3", ",欢迎下载%@!"}});
        return texts;
    }

    // A layout-16 project, with or without the information module's entries.
    Dictionary description(bool withInformation) const {
        Dictionary entries = Dictionary::array();
        entries.push_back({{"filePath", "splash"}, {"data", Dictionary::object()}});
        entries.push_back({{"sysTabName", "Home-Page"},
                           {"layout", "layout16"},
                           {"data", {{"customizeTabId", "1"}, {"tabTitle", "首页"}}}});
        if (withInformation) {
            entries.push_back({{"sysTabName", "QuonPhoto_H_Info_Tab_Level2"},
                               {"layout", "layout1"},
                               {"customizeId", kModuleTabId},
                               {"data", {{"tabTitle", "资讯"}}}});
            entries.push_back({{"sysTabName", "QuonAdvertisingH_Photo_Info_Tab_Level1"},
                               {"layout", "layout1"},
                               {"customizeId", kBannerTabId},
                               {"data", {{"tabTitle", "广告"}}}});
        }
        return {{"dataList", entries}, {"tomcatUrl", server_ ? server_->hostName() : std::string()}};
    }

    // Every later request of the action gets `reply` (wrapped as the server wraps it).
    void serve(const std::string& action, const Dictionary& reply, bool silent = false) {
        Reply answer;
        answer.body = "vorniacallback(" + reply.dump() + ")";
        answer.silent = silent;
        server_->serve("/Vornia/" + action, answer);
    }
    // Every later request of the action gets the status, a server's failure by default.
    void fail(const std::string& action, int status = 500) {
        server_->answerWithStatus("/Vornia/" + action, status);
    }
    // The failures of a request that sent what a person typed, each with what the screen tells: a
    // server's failure reads `otherwise`; the server's 414 means the text is too long for the request's
    // address, and says so.
    struct RequestFailure {
        int status;
        std::string said;
    };
    static std::vector<RequestFailure> requestFailures(const std::string& otherwise) {
        return {{500, otherwise}, {414, "内容太长，请删减后再试"}};
    }
    // Takes the server away: requests fail from now on, and one it never answered ends.
    void stopServer() { server_.reset(); }

    std::vector<RecordedRequest> requestsOf(const std::string& action) const {
        return server_->requestsFor("/Vornia/" + action);
    }

    static void runUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(platform::RunLoop::main().runUntil(done, platform::Duration(15.0)));
    }
    // Runs until no request is on its way and nothing is left to do on the main loop.
    static void settle() {
        runUntil([] { return VornJsonEngine::sharedEngine()->waitingGetCount() == 0; });
        while (platform::RunLoop::main().runOnce()) {
        }
    }

    // A page reply of `ids`, titled "t<id>".
    static Dictionary page(std::initializer_list<int> ids, int current, int count, int perPage = 2,
                           const std::string& titlePrefix = "t") {
        Dictionary list = Dictionary::array();
        for (const int id : ids) {
            list.push_back({{"id", id}, {"title", titlePrefix + std::to_string(id)}});
        }
        return {{"pageList", list}, {"count", count}, {"current", current}, {"pageCount", perPage}};
    }
    static std::vector<std::string> titlesOf(const Dictionary& rows, const char* key = "title") {
        std::vector<std::string> titles;
        for (const Dictionary& row : rows) {
            titles.push_back(platform::stringForKey(row, key));
        }
        return titles;
    }

    std::unique_ptr<TestHttpServer> server_;
    bool knowsLocation_ = true;

  private:
    screens::ScreenContext::CityHandler cityHandler_;
    std::weak_ptr<void> cityLookup_;
};

}  // namespace vorn::testing
