#include "apps/vornia/TerminalReader.h"

#include <readline/history.h>
#include <readline/readline.h>
#include <sys/select.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <utility>

#include "Platform/Foundation/RunLoop.h"

namespace vorn::runtime {
namespace {

// readline's callback interface hands complete lines to a plain function: they wait here.
std::optional<std::string>& pendingLine() {
    static std::optional<std::string> line;
    return line;
}

bool& inputEnded() {
    static bool ended = false;
    return ended;
}

void lineHandler(char* raw) {
    if (raw == nullptr) {
        inputEnded() = true;
        return;
    }
    const std::string line(raw);
    std::free(raw);
    if (!line.empty()) {
        add_history(line.c_str());
    }
    pendingLine() = line;
}

bool inputWaiting(int milliseconds) {
    fd_set descriptors;
    FD_ZERO(&descriptors);
    FD_SET(STDIN_FILENO, &descriptors);
    timeval timeout{0, milliseconds * 1000};
    return select(STDIN_FILENO + 1, &descriptors, nullptr, nullptr, &timeout) > 0;
}

// Without a terminal (input from a pipe) lines are read plainly, the run loop turning between them.
void readPlain(const std::function<bool(const std::string&)>& onLine) {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!onLine(line)) {
            return;
        }
    }
}

}  // namespace

void readTerminal(const std::string& prompt, const std::function<bool(const std::string&)>& onLine) {
    if (!isatty(STDIN_FILENO)) {
        readPlain(onLine);
        return;
    }
    rl_callback_handler_install(prompt.c_str(), lineHandler);
    bool running = true;
    while (running && !inputEnded()) {
        platform::RunLoop::main().runOnce();
        if (!inputWaiting(20)) {
            continue;
        }
        rl_callback_read_char();
        if (auto line = std::exchange(pendingLine(), std::nullopt)) {
            running = onLine(*line);
        }
    }
    rl_callback_handler_remove();
    if (inputEnded()) {
        std::cout << '\n';
    }
}

}  // namespace vorn::runtime
