// vornia: runs the application headless, with the console as the phone's screen and finger.
#include <fstream>
#include <iostream>

#include "Classes/Shell/ProcessEntry.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/ViewDump.h"
#include "apps/vornia/Runtime/CommandLine.h"
#include "apps/vornia/Runtime/Console.h"
#include "apps/vornia/Runtime/ScriptRunner.h"
#include "apps/vornia/Runtime/StartupSettling.h"
#include "apps/vornia/TerminalReader.h"

namespace {

using vorn::runtime::RunOptions;

bool checkFolders(const RunOptions& options) {
    vorn::platform::FileManager& files = vorn::platform::FileManager::defaultManager();
    if (!files.isDirectory(options.appFolder + "/projectinfo.bundle")) {
        std::cerr << "vornia: " << options.appFolder
                  << " is not an application bundle (no projectinfo.bundle)\n";
        return false;
    }
    if (!files.createDirectory(options.dataFolder)) {
        std::cerr << "vornia: cannot use " << options.dataFolder << " as the data folder\n";
        return false;
    }
    return true;
}

int runConsole(const RunOptions& options) {
    vorn::runtime::Console console(std::cout);
    if (options.script) {
        std::ifstream script(*options.script);
        if (!script) {
            std::cerr << "vornia: cannot read the script " << *options.script << '\n';
            return 2;
        }
        return vorn::runtime::runScript(console, script, std::cout) == 0 ? 0 : 1;
    }
    // A person at the terminal sees the home screen first, once the splash has gone.
    vorn::runtime::waitForSplashToEnd(vorn::platform::RunLoop::main());
    std::cout << vorn::platform::dumpKeyWindow();
    std::cout << "vornia: the application is running. Type help for the commands, quit to end.\n";
    vorn::runtime::readTerminal("vornia> ", [&](const std::string& line) { return console.execute(line); });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed =
        vorn::runtime::parseCommandLine(arguments, VORNIA_DEMO_APP_DIR, vorn::runtime::defaultDataFolder());
    if (!parsed.run) {
        (parsed.ok ? std::cout : std::cerr) << parsed.message;
        return parsed.ok ? 0 : 2;
    }
    const RunOptions& options = *parsed.run;
    if (!checkFolders(options)) {
        return 2;
    }
    vorn::LaunchConfiguration launch;
    launch.bundleFolder = options.appFolder;
    launch.dataFolder = options.dataFolder;
    launch.serverHost = options.server;
    const auto application = vorn::startApplication(launch);
    vorn::runtime::settleStartup(vorn::platform::RunLoop::main());
    return runConsole(options);
}
