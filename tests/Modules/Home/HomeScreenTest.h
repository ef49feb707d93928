// A fixture for the home module's screens: a project with a product-list, a merchant and an information
// tab, the local tables open, and the request engine pointed at a test server that serves each action's
// reply as the application server wraps it.
#pragma once

#include <memory>
#include <string>

#include "Classes/Vornia_Foundation/Config/ProjectInfo.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GraphicsContext.h"
#include "tests/Modules/ModuleScreenTest.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::testing {

class HomeScreenTest : public ModuleScreenTest {
  protected:
    void SetUp() override {
        ModuleScreenTest::SetUp();
        openLocalTables();
        server_ = std::make_unique<TestHttpServer>();
        VornJsonEngine::resetSharedEngine(server_->hostName() + "/Vornia");
        auto project = std::make_shared<ProjectInfo>();
        project->projectID = "1001";
        context_->setProjectInfo(project);
        installDescription(description("layout16"));
    }
    void TearDown() override {
        VornJsonEngine::resetSharedEngine("");
        server_.reset();
        ModuleScreenTest::TearDown();
    }

    Dictionary languageTexts() const override {
        Dictionary texts = ModuleScreenTest::languageTexts();
        texts["UPDATE_LOADING"] = "正在更新...";
        return texts;
    }

    // A project whose home has `layout`, with the product list (1002 "好茶"), the merchants (1007 "门店")
    // and the information (1008 "资讯") as tabs.
    static Dictionary description(const std::string& layout, bool withModules = true) {
        Dictionary list = {{{"filePath", "splash"}, {"data", {{"interval", "3"}}}},
                           {{"sysTabName", "Home-Page"},
                            {"layout", layout},
                            {"data", {{"customizeTabId", "1001"}, {"tabTitle", "首页"}}}}};
        if (withModules) {
            list.push_back(tab("QuonProductList", "1002", "好茶"));
            list.push_back(tab("QuonAbout_Merchant", "1007", "门店"));
            list.push_back(tab("QuonPhoto_H_Info_Tab_Level2", "1008", "资讯"));
        }
        return {{"tomcatUrl", "shop.example.com"}, {"dataList", list}};
    }
    static Dictionary tab(const std::string& module, const std::string& id, const std::string& title) {
        return {{"sysTabName", module},
                {"sysTabNameTag", module},
                {"layout", "layout1"},
                {"customizeId", id},
                {"data", {{"tabTitle", title}}}};
    }

    // The action answers with `json` wrapped as the server wraps it.
    void serve(const std::string& action, const std::string& json) {
        server_->serve("/Vornia/" + action, "vorniacallback(" + json + ")");
    }
    std::vector<RecordedRequest> requestsFor(const std::string& action) const {
        return server_->requestsFor("/Vornia/" + action);
    }
    // Takes the server away: every request fails from now on.
    void goOffline() { server_.reset(); }

    // Runs the main loop until no request is on its way and everything they started has run.
    static void settle() {
        ASSERT_TRUE(platform::RunLoop::main().runUntil(
            [] { return VornJsonEngine::sharedEngine()->waitingGetCount() == 0; }, platform::Duration(15.0)));
        while (platform::RunLoop::main().runOnce()) {
        }
    }

    // A small picture as a PNG file holds it.
    static std::string pngPicture() {
        platform::GraphicsContext context({4, 4}, false, 1);
        context.fill({0, 0, 4, 4}, platform::Color::gray());
        return context.makeImage()->pngData();
    }

    static void tap(platform::Button& button) { button.sendActions(platform::ControlEvent::TouchUpInside); }

    static std::string storedJson(const std::string& action, const std::string& key) {
        const auto rows = VornCacheDao::sharedDao().load(action, key);
        return rows.empty() ? std::string() : platform::stringForKey(rows.front(), "json");
    }

    std::unique_ptr<TestHttpServer> server_;
};

}  // namespace vorn::testing
