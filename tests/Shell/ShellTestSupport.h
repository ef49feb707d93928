// A fixture for the shell's tests: a fresh application, main screen and application delegate, a small
// project bundle (template profile, language table, skin pictures written per test) and a data
// description built per test and handed to the application delegate as start-up would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Shell/AppDelegate.h"
#include "Classes/Vornia_Foundation/Config/VornProjectInfoParser.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"
#include "tests/Support/TempFolder.h"

namespace vorn::testing {

using platform::Dictionary;

class ShellTest : public EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        platform::Application::shared().reset();
        platform::Screen::main().reset();
        platform::writePropertyList(
            bundle_.file("multilanguage-chn_simplify.plist"),
            {{"MORE_STRING", "更多"}, {"NO_DATA_STRING", "暂无数据"}, {"BACK_STRING", "返回"}});
        platform::writePropertyList(bundle_.file("config.plist"), {{"Templates", templates()}});
        useBundle(bundle_.path());
        delegate_ = std::make_shared<AppDelegate>();
        platform::Application::shared().setDelegate(delegate_);
    }
    void TearDown() override {
        platform::Application::shared().reset();
        EnvironmentTest::TearDown();
    }

    // Home layouts by template type: 16 tab bar, 20 home container, 15 side drawer, 18 single page,
    // 14 an entry without "templateType", 23 a negative type.
    static Dictionary templates() {
        auto entry = [](std::int64_t type) {
            return Dictionary{{"templateType", type}, {"tabBarHeight", 49}, {"navigationBarHeight", 44}};
        };
        return {{"layout16", entry(1)},
                {"layout20", entry(2)},
                {"layout15", entry(3)},
                {"layout18", entry(0)},
                {"layout14", {{"tabBarHeight", 50}, {"navigationBarHeight", 45}}},
                {"layout23", entry(-1)}};
    }

    // A tab entry of "dataList".
    static Dictionary tab(const std::string& module, const std::string& id,
                          const std::string& layout = "layout1") {
        return {{"sysTabName", module},
                {"layout", layout},
                {"customizeId", id},
                {"data", {{"tabTitle", module}}}};
    }

    // A home of `layout` whose menu lists the home and every tab, followed by the tabs.
    static Dictionary description(const std::string& layout, const std::vector<Dictionary>& tabs) {
        Dictionary menu = Dictionary::array();
        menu.push_back({{"sysTabName", "Home-Page"}, {"ID", "1"}, {"tabTitle", "Home-Page"}});
        for (const Dictionary& entry : tabs) {
            const std::string module = platform::stringForKey(entry, "sysTabName");
            menu.push_back({{"sysTabName", module},
                            {"ID", platform::stringForKey(entry, "customizeId")},
                            {"tabTitle", module},
                            {"iconURL", "icon-" + module + ".png"}});
        }
        Dictionary list = {
            {{"filePath", "splash"}, {"data", {{"interval", "3"}}}},
            {{"sysTabName", "Home-Page"},
             {"layout", layout},
             {"data", {{"customizeTabId", "1"}, {"tabTitle", "首页"}, {"customizeTabsList", menu}}}}};
        for (const Dictionary& entry : tabs) {
            list.push_back(entry);
        }
        return {{"tomcatUrl", "shop.example.com"}, {"dataList", list}};
    }

    // Parses the description as start-up does and hands the record to the application delegate.
    std::shared_ptr<DataInfo> install(const Dictionary& data) {
        bundle_.write("projectinfo.bundle/doc/data.info", data.dump());
        auto parsed = VornProjectInfoParser::parseDataInfo();
        delegate_->setDataInfo(parsed);
        return parsed;
    }

    // A plain picture of the given size at `relative` under projectinfo.bundle/www.
    // Answers the picture's path.
    std::string writePicture(const std::string& relative, double width, double height) {
        platform::GraphicsContext context({width, height}, true, 1);
        context.fill(platform::Rect(0, 0, width, height), platform::Color::white());
        return bundle_.write("projectinfo.bundle/www/" + relative, context.makeImage()->pngData());
    }

    template <typename Screen>
    void registerScreen(const std::string& className) {
        delegate_->screenRegistry().registerClass(className, [] { return std::make_shared<Screen>(); });
    }

    std::shared_ptr<platform::Window> showInKeyWindow(std::shared_ptr<platform::ViewController> root) {
        auto window = std::make_shared<platform::Window>();
        window->setRootViewController(std::move(root));
        window->makeKeyAndVisible();
        delegate_->setWindow(window);
        return window;
    }

    void advance(double seconds) { clock().advance(platform::Duration(seconds)); }

    std::shared_ptr<AppDelegate> delegate_;
};

}  // namespace vorn::testing
