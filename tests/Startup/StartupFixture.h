// Starts the whole application from a copy of the demo bundle against a test HTTP server, on the
// manual clock. Each test picks the description's tabs and whether it has a splash item, the server's
// replies, and the launch options; the module screens are stand-ins that remember what they were told.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Shell/ProcessEntry.h"
#include "Platform/UI/AlertView.h"
#include "tests/Support/TempFolder.h"
#include "tests/Support/TestHttpServer.h"

namespace vorn::testing {

// A module screen stand-in.
class StandInScreen : public platform::ViewController,
                      public screens::ClassNamedScreen,
                      public ControllerInfoReceiver,
                      public HideTabBarReceiver {
  public:
    void setControllerInfo(const ControllerInfo& info) override { controllerInfo = info; }
    void setHideTabBar(const std::string& hide) override { hideTabBar = hide; }

    ControllerInfo controllerInfo;
    std::string hideTabBar;
};

// The alert shown on the key window, if any.
platform::AlertView* visibleAlert();

struct TabEntry {
    std::string module;
    std::string id;
    std::string title;
};

class StartupTest : public EnvironmentTest {
  public:
    // Tabs of the demo description kept by default: no chat or form module, so the chat never starts.
    static std::vector<TabEntry> plainTabs();

  protected:
    void SetUp() override;
    void TearDown() override;

    // The description: its tabs (after the splash and home items) and whether the splash item has data.
    void describe(const std::vector<TabEntry>& tabs, bool withSplash);
    void removeDescription(const std::string& file);
    // The path of a description file ("data.info") of the copied bundle.
    std::string descriptionPath(const std::string& file) const;
    void editProjectDescription(const std::function<void(platform::Dictionary&)>& change);
    void writePaymentDescription();
    // Settings.plist entries of the copied bundle.
    void setBuildSetting(const std::string& key, const std::string& value);

    // A reply of a server action, wrapped as the server wraps it.
    void serveAction(const std::string& action, const std::string& json);
    void serveActionSlowly(const std::string& action, const std::string& json,
                           std::chrono::milliseconds delay);
    std::size_t requestsOf(const std::string& action) const;

    std::shared_ptr<AppDelegate> start(platform::Dictionary launchOptions = platform::Dictionary::object());
    // Runs the loop until the condition holds (real time; the manual clock does not move).
    bool waitFor(const std::function<bool()>& condition);
    // Runs the loop until every request sent so far has been answered.
    void settleRequests();

    // Screens made by class name during the run, in order.
    std::vector<std::shared_ptr<StandInScreen>> createdScreens;
    std::function<void(const std::string& className)> onScreenCreated;

    TestHttpServer server;
    std::shared_ptr<AppDelegate> app;

  private:
    std::string bundleCopy_;
};

}  // namespace vorn::testing
