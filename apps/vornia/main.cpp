// vornia: runs the application headless, with the console as the phone's screen and finger.
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <optional>

#include "Classes/Shell/AppDelegate.h"
#include "Classes/Shell/ProcessEntry.h"
#include "Platform/Device/LocationServices.h"
#include "Platform/Device/RemoteNotifications.h"
#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/LogFile.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Application.h"
#include "apps/vornia/Runtime/CommandLine.h"
#include "apps/vornia/Runtime/Console.h"
#include "apps/vornia/Runtime/ConsoleOutput.h"
#include "apps/vornia/Runtime/ConsoleRun.h"
#include "apps/vornia/Runtime/RunEnding.h"
#include "apps/vornia/Runtime/ScriptRunner.h"

namespace {

using vorn::runtime::RunOptions;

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
// Answers whether the log goes to the file.
bool routeLog(const RunOptions& options) {
    if (options.verbose || options.script || !::isatty(STDIN_FILENO) || !::isatty(STDERR_FILENO)) {
        return false;
    }
    const std::string path = options.dataFolder + "/vornia.log";
    if (const auto problem = vorn::platform::logToFile(path)) {
        std::cerr << "vornia: the log shows here: " << *problem << '\n';
        return false;
    }
    std::cerr << "vornia: the log goes to " << path << " (--verbose shows it here)\n";
    return true;
}

// The log says how a signal ended the run, and so does the terminal when the log goes elsewhere.
void tellEnding(const vorn::runtime::RunEnding& ending, bool logInFile) {
    if (const auto word = ending.word()) {
        vorn::platform::logLine(*word);
        if (logInFile) {
            std::cerr << *word << std::endl;
        }
    }
}

// A start that could not read the description the application is made of shows nothing: said, and the
// run ends with a failure's status before any command.
std::optional<int> startFailure(const vorn::AppDelegate& application) {
    const auto& problem = application.unreadableDescription();
    if (!problem) {
        return std::nullopt;
    }
    std::cerr << "vornia: the application cannot start: " << *problem << std::endl;
    return 1;
}

// Standard output through a ConsoleOutput while it lives: what a full disk keeps from the output is held
// and written once it has room. Its end gives the stream its former buffer back.
class HeldStandardOutput {
  public:
    HeldStandardOutput() : former_(std::cout.rdbuf(&output_)) {}
    ~HeldStandardOutput() { std::cout.rdbuf(former_); }
    HeldStandardOutput(const HeldStandardOutput&) = delete;
    HeldStandardOutput& operator=(const HeldStandardOutput&) = delete;

    // The run's status once the output has made its last tries: a failure's when some of it could not
    // be written.
    int statusAtTheEnd(int status) {
        std::cout.flush();
        if (const std::size_t lost = output_.finish(); lost > 0) {
            std::cerr << "vornia: the last " << lost << " bytes of the output could not be written"
                      << std::endl;
            return status == 0 ? 1 : status;
        }
        if (const std::size_t dropped = output_.droppedBytes(); dropped > 0) {
            std::cerr << "vornia: " << dropped
                      << " bytes of the output were dropped while it could not be written" << std::endl;
            return status == 0 ? 1 : status;
        }
        return status;
    }

  private:
    vorn::runtime::ConsoleOutput output_{vorn::runtime::ConsoleOutput::descriptorWriter(STDOUT_FILENO)};
    std::streambuf* former_;
};

}  // namespace

int main(int argc, char** argv) {
    // The runtime's few worker threads (picture decoding, the settings writer) would each get a memory
    // arena of their own, whose freed pages linger; they share one beside the main thread's instead.
    ::mallopt(M_ARENA_MAX, 2);
    ::umask(077);  // everything the runtime writes in its data folder is the owner's only
    const auto programStart = std::chrono::steady_clock::now();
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
    // Made before the application starts: what the start-up raises (an alert that the server cannot be
    // reached) is told before the first command, as what comes later is told after one.
    HeldStandardOutput output;
    vorn::runtime::Console console(std::cout);
    // From here a signal that ends the run ends it in order, however the console is driven.
    vorn::runtime::RunEnding ending([&console] { console.interrupt(); });
    const bool logInFile = routeLog(options);
    vorn::LaunchConfiguration launch;
    launch.bundleFolder = options.appFolder;
    launch.dataFolder = options.dataFolder;
    launch.serverHost = options.server;
    if (options.pushToken) {
        vorn::platform::RemoteNotifications::shared().issueTokenOnRegistration(*options.pushToken);
    }
    const auto application = vorn::startApplication(launch);
    const std::optional<int> failure = startFailure(*application);
    const int status = failure ? *failure : vorn::runtime::runConsole(console, options, ending, programStart);
    tellEnding(ending, logInFile);
    vorn::platform::Application::shared().terminate();  // what waits in memory gets its last write
    // Settings, secrets and the location decision whose writes failed during the run get their last
    // tries before it ends.
    vorn::platform::UserDefaults::standardUserDefaults().finishWrites();
    vorn::platform::Keychain::defaultKeychain().finishWrites();
    vorn::platform::LocationServices::shared().finishWrites();
    return output.statusAtTheEnd(ending.exitStatus(status));
}
