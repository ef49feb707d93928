// A fixture for the root containers, the "More" pages and the drawer menu: the shell fixture with a
// template profile that gives the home layouts a menu count, tab lists by module name, and the window
// built as start-up builds it.
#pragma once

#include <string>
#include <vector>

#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/UI/Window.h"
#include "tests/Shell/ShellTestScreens.h"
#include "tests/Shell/ShellTestSupport.h"

namespace vorn::testing {

class RootContainerTest : public ShellTest {
  protected:
    static constexpr std::int64_t kMenuCount = 5;

    void SetUp() override {
        ShellTest::SetUp();
        Dictionary profile = templates();
        for (auto& [layout, entry] : profile.items()) {
            entry["homePageMenuCount"] = kMenuCount;
        }
        profile["layout24"] = {{"homePageMenuCount", kMenuCount}};
        platform::writePropertyList(bundle_.file("config.plist"), {{"Templates", profile}});
    }

    // Tab entries with ids "11", "12", ... in order.
    static std::vector<Dictionary> tabs(const std::vector<std::string>& modules) {
        std::vector<Dictionary> list;
        for (std::size_t i = 0; i < modules.size(); ++i) {
            list.push_back(tab(modules[i], std::to_string(11 + i)));
        }
        return list;
    }

    // Installs the description and builds the window and its root container.
    platform::ViewController& build(const std::string& layout, const std::vector<std::string>& modules) {
        install(description(layout, tabs(modules)));
        delegate_->initWindow();
        return *delegate_->window()->rootViewController();
    }

    void logIn() { VornSessionCenter::defaultCenter().setLogin(std::string("ann"), std::string("7"), true); }
};

}  // namespace vorn::testing
