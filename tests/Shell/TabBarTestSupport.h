// The tab-bar container built as the tab-bar template builds it, with a record of "ClickTab".
#pragma once

#include <memory>
#include <vector>

#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Shell/VornTabBarController.h"
#include "tests/Shell/ShellTestScreens.h"
#include "tests/Shell/ShellTestSupport.h"

namespace vorn::testing {

// Fixture that assembles a tab-bar container from a description, puts it in the key window and
// notes the click notifications that follow. showTabs installs the data, reads the home page
// entries back from the delegate and gives each entry its own navigation stack, so stacks and
// entries match by index. recordClickTab registers a handler in observations_ that writes the
// posted number and the index selected at that moment into two vectors, which grow in step.
class TabBarTest : public ShellTest {
  protected:
    // Builds the container as the tab-bar template does: one stack per entry, bar at the bottom.
    std::shared_ptr<VornTabBarController> showTabs(const Dictionary& data) {
        // Has to come first, because the entries below are read back from the delegate and decide
        // how many stacks are made.
        install(data);
        registerScreen<TestMemberScreen>("MemberLayout1ViewController");
        const ControllerInfoList entries = delegate_->dataInfo()->getHomePageControllers();
        auto container = std::make_shared<VornTabBarController>();
        container->view();
        std::vector<std::shared_ptr<platform::ViewController>> stacks;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            stacks.push_back(
                std::make_shared<VornUINavigationViewController>(std::make_shared<TestModuleScreen>()));
        }
        container->setViewControllers(stacks);
        container->setGravity(0);
        container->setTabControllersInfo(entries);
        container->setDisplay();
        showInKeyWindow(container);
        return container;
    }

    // Ids count up from 10 in list order, so {"Info-Tab", "Link"} gets "10" and "11". A module
    // listed twice still gets two different ids.
    static std::vector<Dictionary> tabs(std::initializer_list<const char*> modules) {
        std::vector<Dictionary> list;
        int id = 10;
        for (const char* module : modules) {
            list.push_back(tab(module, std::to_string(id++)));
        }
        return list;
    }

    std::vector<int> clickTabs_;
    std::vector<std::size_t> shownAtClick_;
    platform::NotificationObservations observations_;
    void recordClickTab(const VornTabBarController& container) {
        // The handler keeps a reference to the container, not a share of it, so the container must
        // live as long as click notifications can arrive.
        observations_.observe(screens::kClickTab,
                              [this, &container](const platform::Notification& notification) {
                                  clickTabs_.push_back(*notification.objectAs<int>());
                                  shownAtClick_.push_back(container.selectedIndex());
                              });
    }
};

}  // namespace vorn::testing
