// vornia: runs the application headless, with the console as the phone's screen and finger.
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>

#include "Classes/Shell/ProcessEntry.h"
#include "Platform/Device/LocationServices.h"
#include "Platform/Device/RemoteNotifications.h"
#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/LogFile.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"
#include "apps/vornia/Runtime/CommandLine.h"
#include "apps/vornia/Runtime/Console.h"
#include "apps/vornia/Runtime/ScreenDump.h"
#include "apps/vornia/Runtime/ScriptRunner.h"
#include "apps/vornia/Runtime/StartupSettling.h"
#include "apps/vornia/Runtime/TerminalReader.h"

namespace {

using vorn::runtime::RunOptions;
using SteadyClock = std::chrono::steady_clock;

// Turns the run loop until the start-up is ready and says so on the error stream, with the time since
// the program started, so that a person or a benchmark sees when the application could be used.
void reportReadiness(SteadyClock::time_point programStart) {
    vorn::platform::RunLoop::main().runUntil([] { return vorn::runtime::startupProgress().ready(); },
                                             vorn::platform::Duration(10));
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - programStart);
    std::cerr << vorn::runtime::readinessLine(vorn::runtime::startupProgress(), elapsed) << std::endl;
}

bool checkFolders(const RunOptions& options) {
    vorn::platform::FileManager& files = vorn::platform::FileManager::defaultManager();
    if (!files.isDirectory(options.appFolder + "/projectinfo.bundle")) {
        std::cerr << "vornia: " << options.appFolder
                  << " is not an application bundle (no projectinfo.bundle)\n";
        return false;
    }
    if (const auto problem = vorn::platform::claimDataFolder(options.dataFolder)) {
        std::cerr << "vornia: cannot use " << options.dataFolder << " as the data folder: " << *problem
                  << '\n';
        return false;
    }
    return true;
}

// A person at the terminal reads the console's own lines: the log goes to a file in the data folder
// unless asked for. A script, or an error stream sent elsewhere, keeps the log on the error stream.
void routeLog(const RunOptions& options) {
    if (options.verbose || options.script || !::isatty(STDIN_FILENO) || !::isatty(STDERR_FILENO)) {
        return;
    }
    const std::string path = options.dataFolder + "/vornia.log";
    if (const auto problem = vorn::platform::logToFile(path)) {
        std::cerr << "vornia: the log shows here: " << *problem << '\n';
    } else {
        std::cerr << "vornia: the log goes to " << path << " (--verbose shows it here)\n";
    }
}

int runConsole(vorn::runtime::Console& console, const RunOptions& options) {
    if (options.script) {
        std::ifstream script(*options.script);
        if (!script) {
            std::cerr << "vornia: cannot read the script " << *options.script << '\n';
            return 2;
        }
        vorn::runtime::settleStartup(vorn::platform::RunLoop::main());
        console.reportEvents();
        return vorn::runtime::runScript(console, script, std::cout) == 0 ? 0 : 1;
    }
    // A person at the terminal sees the home screen first, once the splash has gone.
    std::cout << "vornia: waiting for the first screen (the start pages run their course)..." << std::endl;
    vorn::runtime::settleStartup(vorn::platform::RunLoop::main());
    vorn::runtime::waitForSplashToEnd(vorn::platform::RunLoop::main());
    if (const auto& window = vorn::platform::Application::shared().keyWindow()) {
        std::cout << vorn::runtime::dumpScreen(*window);
    }
    console.reportEvents();
    // Flushed: a pipe's reader waits for it before it writes the first command.
    std::cout << "vornia: the application is running. Type help for the commands, quit to end." << std::endl;
    const auto endingSignal =
        vorn::runtime::readTerminal({.prompt = "vornia> ",
                                     .onLine = [&](const std::string& line) { return console.execute(line); },
                                     .hasNews = [&] { return console.hasUntoldEvents(); },
                                     .tellNews = [&] { console.reportEvents(); },
                                     .interrupt =
                                         [&] {
                                             console.interrupt();
                                         }});
    // Ended by SIGTERM or SIGHUP: the application still ends in order, with the status a shell gives a
    // program such a signal ended.
    return endingSignal ? 128 + *endingSignal : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The runtime's few worker threads (picture decoding, the settings writer) would each get a memory
    // arena of their own, whose freed pages linger; they share one beside the main thread's instead.
    ::mallopt(M_ARENA_MAX, 2);
    ::umask(077);  // everything the runtime writes in its data folder is the owner's only
    const auto programStart = SteadyClock::now();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed =
        vorn::runtime::parseCommandLine(arguments, VORNIA_DEMO_APP_DIR, vorn::runtime::defaultDataFolder());
    if (!parsed.run) {
        (parsed.ok ? std::cout : std::cerr) << parsed.message;
        return parsed.ok ? 0 : 2;
    }
    const RunOptions& options = *parsed.run;
    if (const auto problem = options.script ? vorn::runtime::scriptProblem(*options.script) : std::nullopt) {
        std::cerr << "vornia: cannot read the script " << *options.script << ": " << *problem << '\n';
        return 2;
    }
    if (!checkFolders(options)) {
        return 2;
    }
    routeLog(options);
    vorn::LaunchConfiguration launch;
    launch.bundleFolder = options.appFolder;
    launch.dataFolder = options.dataFolder;
    launch.serverHost = options.server;
    if (options.pushToken) {
        vorn::platform::RemoteNotifications::shared().issueTokenOnRegistration(*options.pushToken);
    }
    // Made before the application starts: what the start-up raises (an alert that the server cannot be
    // reached) is told before the first command, as what comes later is told after one.
    vorn::runtime::Console console(std::cout);
    const auto application = vorn::startApplication(launch);
    reportReadiness(programStart);
    const int status = runConsole(console, options);
    vorn::platform::Application::shared().terminate();  // what waits in memory gets its last write
    // Settings, secrets and the location decision whose writes failed during the run get their last
    // tries before it ends.
    vorn::platform::UserDefaults::standardUserDefaults().finishWrites();
    vorn::platform::Keychain::defaultKeychain().finishWrites();
    vorn::platform::LocationServices::shared().finishWrites();
    return status;
}
