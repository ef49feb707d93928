/*
 * Builds the surroundings a screen benchmark needs, from files on disk up to a visible window. The
 * order matters: the bundle is written under `folder`/bundle first, then the environment is
 * pointed at it, and only then can a context read the project description or a screen be shown.
 * The chat case does the first two steps in one call.
 */
#include "bench/ScreenCase.h"

#include <filesystem>
#include <fstream>

#include "Classes/Shell/AllScreens.h"
#include "Classes/Vornia_Foundation/Config/DataInfo.h"
#include "Classes/Vornia_Foundation/Config/ProjectInfo.h"
#include "Classes/Vornia_Foundation/Config/VornProjectInfoParser.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

namespace vorn::bench {

void writeScreenBundle(const std::string& bundle, const platform::Dictionary& texts,
                       const platform::Dictionary& description) {
    // Creates the missing parents too, `bundle` itself included, since the writes below make files
    // but no folders.
    std::filesystem::create_directories(bundle + "/projectinfo.bundle/doc");
    platform::writePropertyList(bundle + "/multilanguage-chn_simplify.plist", texts);
    platform::writePropertyList(bundle + "/config.plist", platform::Dictionary::object());
    // Only null leaves the file out: an empty object is still written.
    if (!description.is_null()) {
        std::ofstream(bundle + "/projectinfo.bundle/doc/data.info") << description.dump();
    }
}

void startScreenCase(const std::string& folder) {
    // For a `folder` of /tmp/a the bundle is read from /tmp/a/bundle, where writeScreenBundle must
    // have put it.
    platform::Environment::configure(folder + "/bundle", folder + "/data");
    platform::Application::shared().reset();
    platform::Screen::main().reset();
}

std::shared_ptr<screens::ScreenContext> describedContext() {
    auto context = std::make_shared<screens::ScreenContext>();
    registerAllScreens(context->screenRegistry());
    registerAllCells(context->cellRegistry());
    context->setDataInfo(VornProjectInfoParser::parseDataInfo());
    return context;
}

std::shared_ptr<screens::ScreenContext> offlineContext() {
    auto context = std::make_shared<screens::ScreenContext>();
    auto project = std::make_shared<ProjectInfo>();
    project->projectID = "9001";
    context->setProjectInfo(project);
    auto data = std::make_shared<DataInfo>();
    // A loopback address, so a stray request stays on this machine.
    data->tomcatUrl = "127.0.0.1:1";
    context->setDataInfo(data);
    return context;
}

void startChatScreenCase(const std::string& folder) {
    // No description is passed, so this bundle has no data.info.
    writeScreenBundle(folder + "/bundle",
                      {{"SEND_STRING", "发送"}, {"CONFIRM_STRING", "确定"}, {"CANCEL_STRING", "取消"}});
    startScreenCase(folder);
}

ShownChatScreen showChatScreen(const std::string& tabId) {
    auto screen = std::make_shared<chat::Online_ChatLayout1ViewController>();
    // Set before the window is shown, so the screen has its tab from the start.
    screen->setControllerInfo({{"TabId", tabId}, {"Title", "在线客服"}});
    auto window = std::make_shared<platform::Window>();
    window->setRootViewController(std::make_shared<platform::NavigationController>(screen));
    window->makeKeyAndVisible();
    return {std::move(screen), std::move(window)};
}

}  // namespace vorn::bench
