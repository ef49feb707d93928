/*
 * Prepares a throwaway copy of the demo bundle for a test, rewrites its description files and
 * starts the whole application on it against the test HTTP server. SetUp() resets the shared
 * platform objects, makes the copy and registers default replies. A test then changes the copy
 * through describe() and the edit helpers, and the replies through serveAction(), before start()
 * reads them. After that, waitFor() and settleRequests() run the main loop so that replies get
 * handled. TearDown() settles what is still waiting before it lets go of the application.
 */
#include "tests/Startup/StartupFixture.h"

#include <filesystem>
#include <fstream>

#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Platform/Device/LocationServices.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ProgressHud.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewDump.h"

namespace vorn::testing {

// Null both without a key window and when its alerts are all hidden. With several visible, the
// first one that findViewsByKind() lists is returned.
platform::AlertView* visibleAlert() {
    const auto& window = platform::Application::shared().keyWindow();
    if (!window) {
        return nullptr;
    }
    for (platform::View* view : platform::findViewsByKind(*window, "AlertView")) {
        auto* alert = dynamic_cast<platform::AlertView*>(view);
        if (alert != nullptr && alert->isVisible()) {
            return alert;
        }
    }
    return nullptr;
}

using platform::Dictionary;

namespace {

// start() registers a StandInScreen under each of these names. A test whose tab needs another
// screen class has to add it here.
const std::vector<std::string> kScreenClasses = {
    "Home_PageLayout16ViewController",     "QuonProductListLayout1ViewController",
    "Message_CenterLayout1ViewController", "MemberLayout1ViewController",
    "LongPushLayout1ViewController",       "Online_ChatLayout1ViewController",
    "Flexi_FormLayout1ViewController",     "User_FeedbackLayout1ViewController",
    "Link_WebLayout1ViewController",       "VornMoreLayout1ViewController"};

Dictionary readJson(const std::string& path) {
    std::ifstream in(path);
    return Dictionary::parse(in);
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// application can read it.
void writeJson(const std::string& path, const Dictionary& value) {
    std::ofstream(path) << value.dump(2);
}

}  // namespace

std::vector<TabEntry> StartupTest::plainTabs() {
    return {
        {"QuonProductList", "1002", "好茶"}, {"Message-Center", "1003", "消息"}, {"Member", "1005", "会员"}};
}

// The shared objects outlive a single test, so they are reset before anything is set up. The copy
// has to exist before describe() writes into it.
void StartupTest::SetUp() {
    EnvironmentTest::SetUp();
    platform::Application::shared().reset();
    platform::RemoteNotifications::shared().reset();
    platform::LocationServices::shared().reset();
    platform::Screen::main().reset();
    bundleCopy_ = bundle_.file("app");
    std::filesystem::copy(sourcePath("examples/demo/app"), bundleCopy_,
                          std::filesystem::copy_options::recursive);
    describe(plainTabs(), false);
    // Requests the start-up always sends answer at once unless a test says otherwise.
    serveAction("tabs_getWelcomeWords.action", R"({"content":"欢迎"})");
    serveAction("tabs_checkAppVersion.action", R"({"downloadPath":""})");
    serveAction("tabs_getAnimation.action", R"({"imageURL":[]})");
    serveAction("mctab_getAlipayBusinessByProject.action", "{}");
}

// The app is null when a test never called start(). Otherwise waiting replies are taken in while
// the delegate still exists, and the fixture drops its reference only after the shared application
// is reset.
void StartupTest::TearDown() {
    if (app) {
        settleRequests();
    }
    platform::ProgressHud::shared()->dismiss();
    platform::Application::shared().reset();
    app.reset();
    platform::RemoteNotifications::shared().reset();
    EnvironmentTest::TearDown();
}

// Reads the demo's own data.info, not the copy, so a second call replaces the tabs of the first
// instead of adding to them. The first two items, splash and home, are kept: plainTabs() gives 2 +
// 3 = 5 items.
void StartupTest::describe(const std::vector<TabEntry>& tabs, bool withSplash) {
    const std::string path = bundleCopy_ + "/projectinfo.bundle/doc/data.info";
    Dictionary description = readJson(sourcePath("examples/demo/app/projectinfo.bundle/doc/data.info"));
    Dictionary& list = description["dataList"];
    Dictionary kept = Dictionary::array();
    kept.push_back(list[0]);
    kept.push_back(list[1]);
    if (!withSplash) {
        kept[0].erase("data");
    }
    for (const TabEntry& tab : tabs) {
        // Apart from the home page's, the names in kScreenClasses are all Layout1 ones, so each
        // added tab uses that layout.
        kept.push_back({{"sysTabName", tab.module},
                        {"layout", "layout1"},
                        {"customizeId", tab.id},
                        {"filePath", Dictionary::array()},
                        {"data", {{"tabTitle", tab.title}}}});
    }
    // The list is a reference into the description, so this assignment changes what is written
    // below.
    list = kept;
    writeJson(path, description);
}

void StartupTest::removeDescription(const std::string& file) {
    std::filesystem::remove(descriptionPath(file));
}

std::string StartupTest::descriptionPath(const std::string& file) const {
    return bundleCopy_ + "/projectinfo.bundle/doc/" + file;
}

// Unlike describe(), this reads the copy's file, so several edits add up.
void StartupTest::editProjectDescription(const std::function<void(Dictionary&)>& change) {
    const std::string path = bundleCopy_ + "/projectinfo.bundle/doc/project.info";
    Dictionary description = readJson(path);
    change(description);
    writeJson(path, description);
}

void StartupTest::writePaymentDescription() {
    writeJson(
        bundleCopy_ + "/projectinfo.bundle/doc/password.info",
        {{"partner", "2088"}, {"private_key", ""}, {"sellerAccount", "shop@example.com"}, {"md5Key", "k"}});
}

// Other entries stay as they are, and an unreadable file counts as empty. A failed write ends only
// this helper: the test is marked failed but runs on.
void StartupTest::setBuildSetting(const std::string& key, const std::string& value) {
    const std::string path = bundleCopy_ + "/Settings.plist";
    Dictionary settings = platform::readPropertyList(path).value_or(Dictionary::object());
    settings[key] = value;
    ASSERT_TRUE(platform::writePropertyList(path, settings));
}

// The JSON goes out unchanged inside the callback: {} is sent as vorniacallback({}).
void StartupTest::serveAction(const std::string& action, const std::string& json) {
    server.serve("/Vornia/" + action, "vorniacallback(" + json + ")");
}

void StartupTest::serveActionSlowly(const std::string& action, const std::string& json,
                                    std::chrono::milliseconds delay) {
    server.answerSlowly("/Vornia/" + action, "vorniacallback(" + json + ")", delay);
}

std::size_t StartupTest::requestsOf(const std::string& action) const {
    return server.requestsFor("/Vornia/" + action).size();
}

std::shared_ptr<AppDelegate> StartupTest::start(Dictionary launchOptions) {
    LaunchConfiguration configuration;
    configuration.bundleFolder = bundleCopy_;
    configuration.dataFolder = data_.path();
    configuration.launchOptions = std::move(launchOptions);
    configuration.serverHost = server.hostName();
    configuration.registerScreens = [this](platform::ScreenRegistry& registry) {
        for (const std::string& name : kScreenClasses) {
            registry.registerClass(name, [this, name] {
                auto screen = std::make_shared<StandInScreen>();
                // Recorded before the callback runs, so onScreenCreated already finds the new
                // screen at the end of createdScreens.
                createdScreens.push_back(screen);
                if (onScreenCreated) {
                    onScreenCreated(name);
                }
                return screen;
            });
        }
    };
    // The member is set only once startApplication() returns. Code that runs during the start,
    // such as onScreenCreated, has to use AppDelegate::shared() instead.
    app = startApplication(configuration);
    return app;
}

bool StartupTest::waitFor(const std::function<bool()>& condition) {
    return platform::RunLoop::main().runUntil(condition);
}

// Waits only for the JSON engine's GET requests. The extra turn of the loop runs what the last
// reply may have queued.
void StartupTest::settleRequests() {
    waitFor([] { return VornJsonEngine::sharedEngine()->waitingGetCount() == 0; });
    platform::RunLoop::main().runOnce();
}

}  // namespace vorn::testing
