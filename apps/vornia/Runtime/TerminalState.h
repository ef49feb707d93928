// The terminal's settings as a console session found them, put back however the session ends. Line
// editing changes them while it reads (no echo, no line mode, bracketed paste on): they come back when
// the session's scope ends (its end, a signal that ends it, an exception passing through), and when a
// signal ends the program at once (an abort, a crash, Ctrl-\), whose handler puts them back before the
// signal takes its course.
#pragma once

#include <signal.h>

#include <array>

namespace vorn::runtime {

class TerminalState {
  public:
    // `terminal` is the terminal the session reads from.
    explicit TerminalState(int terminal);
    ~TerminalState();
    TerminalState(const TerminalState&) = delete;
    TerminalState& operator=(const TerminalState&) = delete;

    static constexpr std::array kEndingSignals{SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGQUIT};
};

}  // namespace vorn::runtime
