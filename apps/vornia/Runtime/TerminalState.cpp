#include "apps/vornia/Runtime/TerminalState.h"

#include <readline/readline.h>
#include <termios.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "Platform/Foundation/Assert.h"

namespace vorn::runtime {
namespace {

constexpr std::string_view kBracketedPasteOff = "\x1b[?2004l";

// What the handler of a signal that ends the program puts back: a handler reaches nothing but statics.
// Written before the handlers are set, and by one session at a time.
struct FoundTerminal {
    int terminal = -1;
    termios settings{};
    // Line editing turns bracketed paste on while it holds the terminal.
    bool editingMarksPastes = false;
    std::array<struct sigaction, TerminalState::kEndingSignals.size()> former{};
};
FoundTerminal foundTerminal;

void putBackFoundTerminal() {
    if (foundTerminal.editingMarksPastes && RL_ISSTATE(RL_STATE_TERMPREPPED)) {
        [[maybe_unused]] const auto written =
            ::write(STDOUT_FILENO, kBracketedPasteOff.data(), kBracketedPasteOff.size());
    }
    ::tcsetattr(foundTerminal.terminal, TCSANOW, &foundTerminal.settings);
}

// The terminal as it was found, then the signal takes the course it had before the session (it is
// blocked here, so it comes again once the handler returns).
void putBackAndEnd(int signal) {
    putBackFoundTerminal();
    for (std::size_t index = 0; index < TerminalState::kEndingSignals.size(); ++index) {
        if (TerminalState::kEndingSignals[index] == signal) {
            ::sigaction(signal, &foundTerminal.former[index], nullptr);
        }
    }
    ::raise(signal);
}

}  // namespace

TerminalState::TerminalState(int terminal) {
    VORN_ASSERT(foundTerminal.terminal < 0, "one console session holds the terminal at a time");
    if (::tcgetattr(terminal, &foundTerminal.settings) != 0) {
        return;  // not a terminal after all: nothing to put back
    }
    const char* marksPastes = rl_variable_value("enable-bracketed-paste");
    foundTerminal.editingMarksPastes = marksPastes != nullptr && std::string_view(marksPastes) == "on";
    foundTerminal.terminal = terminal;
    struct sigaction putBack {};
    putBack.sa_handler = putBackAndEnd;
    sigemptyset(&putBack.sa_mask);
    for (std::size_t index = 0; index < kEndingSignals.size(); ++index) {
        ::sigaction(kEndingSignals[index], &putBack, &foundTerminal.former[index]);
    }
}

TerminalState::~TerminalState() {
    if (foundTerminal.terminal < 0) {
        return;
    }
    for (std::size_t index = 0; index < kEndingSignals.size(); ++index) {
        ::sigaction(kEndingSignals[index], &foundTerminal.former[index], nullptr);
    }
    if (RL_ISSTATE(RL_STATE_CALLBACK)) {
        rl_callback_handler_remove();  // line editing ends as it does after a line: bracketed paste off
    }
    std::fflush(stdout);
    putBackFoundTerminal();
    foundTerminal = {};
}

}  // namespace vorn::runtime
