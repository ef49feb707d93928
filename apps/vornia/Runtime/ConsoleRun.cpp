#include "apps/vornia/Runtime/ConsoleRun.h"

#include <unistd.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <optional>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"
#include "apps/vornia/Runtime/ScreenDump.h"
#include "apps/vornia/Runtime/ScriptRunner.h"
#include "apps/vornia/Runtime/StartupSettling.h"
#include "apps/vornia/Runtime/TerminalReader.h"

namespace vorn::runtime {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr const char* kRunningLine =
    "vornia: the application is running. Type help for the commands, quit to end.";

platform::RunLoop& mainLoop() {
    return platform::RunLoop::main();
}

// Turns the run loop until the start-up is ready and says so on the error stream, with the time since
// the program started, so that a person or a benchmark sees when the application could be used.
void reportReadiness(SteadyClock::time_point programStart, const RunEnding& ending) {
    mainLoop().runUntil([&] { return startupProgress().ready() || ending.requested(); },
                        platform::Duration(10));
    if (ending.requested()) {
        return;
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - programStart);
    std::cerr << readinessLine(startupProgress(), elapsed) << std::endl;
}

// The first screen, what the start raised, and the line that invites commands. Flushed: a pipe's reader
// waits for it before it writes the first command.
void tellFirstScreen(Console& console) {
    if (const auto& window = platform::Application::shared().keyWindow()) {
        std::cout << dumpScreen(*window);
    }
    console.reportEvents();
    std::cout << kRunningLine << std::endl;
}

// What ends the start's waits and a script early: a signal that ends the run.
std::function<bool()> runEndsBy(const RunEnding& ending) {
    return [&ending] {
        return ending.requested();
    };
}

int runScriptFile(Console& console, const std::string& path, RunEnding& ending) {
    std::ifstream script(path);
    if (!script) {
        std::cerr << "vornia: cannot read the script " << path << '\n';
        return 2;
    }
    settleStartup(mainLoop(), runEndsBy(ending));
    if (ending.requested()) {
        return 0;
    }
    ending.sessionStarts();
    console.reportEvents();
    // Asked between lines too, which may run without a turn of the loop (refused ones).
    const auto runEnds = [&ending] {
        return ending.requestedByNow();
    };
    return runScript(console, script, std::cout, runEnds) == 0 ? 0 : 1;
}

TerminalSession consoleSession(Console& console, std::function<bool()> hasNews,
                               std::function<void()> tellNews) {
    return {.prompt = "vornia> ",
            .onLine = [&console](const std::string& line) { return console.execute(line); },
            .hasNews = std::move(hasNews),
            .tellNews = std::move(tellNews),
            .interrupt = [&console] { console.interrupt(); },
            .refuseLine =
                [&console](const std::string& why) {
                    console.refuseLine(why);
                }};
}

void readPipedCommands(Console& console, RunEnding& ending) {
    std::cout << "vornia: waiting for the first screen (the start pages run their course)..." << std::endl;
    settleStartup(mainLoop(), runEndsBy(ending));
    waitForStartPagesToEnd(mainLoop(), runEndsBy(ending));
    if (ending.requested()) {
        return;
    }
    ending.sessionStarts();
    tellFirstScreen(console);
    ending.note(readTerminal(consoleSession(
                                 console, [&console] { return console.hasUntoldEvents(); },
                                 [&console] { console.reportEvents(); }),
                             ending.signals()));
}

// What a person at the terminal is told between commands: what happened by itself, and, once the start
// pages that showed at the first prompt have ended, the first screen.
class TypedSessionNews {
  public:
    explicit TypedSessionNews(Console& console) : console_(console), firstScreenDue_(startPagesShow()) {}

    // Before the first prompt: the first screen when the start pages have already ended.
    void tellStart() {
        if (!firstScreenDue_) {
            tellFirstScreen(console_);
            return;
        }
        console_.reportEvents();
        std::cout << "vornia: the start pages run their course; the first screen shows when they end. Type "
                     "help for the commands, quit to end."
                  << std::endl;
    }
    bool any() const { return console_.hasUntoldEvents() || firstScreenComes(); }
    void tell() {
        if (firstScreenComes()) {
            firstScreenDue_ = false;
            tellFirstScreen(console_);
        } else {
            console_.reportEvents();
        }
    }

  private:
    bool firstScreenComes() const { return firstScreenDue_ && !startPagesShow(); }

    Console& console_;
    bool firstScreenDue_;
};

// The prompt shows while the start pages run, as a script's commands run then.
void readTypedCommands(Console& console, RunEnding& ending) {
    settleStartup(mainLoop(), runEndsBy(ending));
    if (ending.requested()) {
        return;
    }
    ending.sessionStarts();
    TypedSessionNews news(console);
    news.tellStart();
    ending.note(readTerminal(consoleSession(
                                 console, [&news] { return news.any(); }, [&news] { news.tell(); }),
                             ending.signals()));
}

}  // namespace

int runConsole(Console& console, const RunOptions& options, RunEnding& ending,
               SteadyClock::time_point programStart) {
    reportReadiness(programStart, ending);
    if (ending.requested()) {
        return 0;
    }
    if (options.script) {
        return runScriptFile(console, *options.script, ending);
    }
    if (::isatty(STDIN_FILENO)) {
        readTypedCommands(console, ending);
    } else {
        readPipedCommands(console, ending);
    }
    return 0;
}

}  // namespace vorn::runtime
