// The signals a person sends a console session from its terminal, taken into the main run loop. Their
// handler does only what a handler may safely do: it writes the signal's number into a pipe the loop
// watches, and the loop acts on it between its other work, where any code may run (a command that is
// turning the loop sees it too).
#pragma once

#include <signal.h>

#include <array>
#include <functional>

#include "Platform/Foundation/RunLoop.h"

namespace vorn::runtime {

struct SignalActions {
    // SIGINT (Ctrl-C).
    std::function<void()> interrupt;
    // SIGTERM or SIGHUP (the terminal closed): the session is to end.
    std::function<void(int)> end;
    // SIGTSTP (Ctrl-Z), just before the program stops: the terminal is to be left as it was found.
    std::function<void()> suspend;
    // The program goes on after a stop (`fg`, or SIGCONT after a stop by other means): the terminal is
    // to be taken again if it was left.
    std::function<void()> resume;
};

// One at a time: while it lives, the signals above reach its actions instead of their former handlers.
class TerminalSignals final : public platform::RunLoopSource {
  public:
    explicit TerminalSignals(SignalActions actions);
    ~TerminalSignals() override;
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    void addDescriptors(std::vector<pollfd>& descriptors) const override;
    std::optional<RealTime> deadline() const override { return std::nullopt; }
    bool dispatch(std::span<const pollfd> descriptors) override;

    static constexpr std::array kSignals{SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT};

  private:
    void act(int signal);
    // Stops the program as SIGTSTP would have; answers once it goes on.
    static void stopProgram();

    SignalActions actions_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::array<struct sigaction, kSignals.size()> former_{};
};

}  // namespace vorn::runtime
