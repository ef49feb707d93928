// The signals a person sends the run from its terminal (or another program sends it), taken into the main
// run loop from the start of the run to its end. Their handler does only what a handler may safely do: it
// writes the signal's number into a pipe the loop watches, and the loop acts on it between its other work,
// where any code may run (a command that is turning the loop sees it too).
// An output whose reader went away (a pipe closed at its other end) ends the run as those signals do:
// SIGPIPE is ignored while it watches, so that a write there fails (EPIPE) rather than kill the program,
// and the loop sees the pipe's end (or a socket's peer gone, a TCP one's too) and hands it to the `end`
// action as SIGPIPE.
#pragma once

#include <signal.h>

#include <array>
#include <functional>
#include <utility>

#include "Platform/Foundation/RunLoop.h"

namespace vorn::runtime {

// An action left empty does nothing (SIGTSTP still stops the program).
struct SignalActions {
    // SIGINT (Ctrl-C).
    std::function<void()> interrupt;
    // SIGTERM or SIGHUP (the terminal closed), or SIGPIPE (the output's reader went away): the run is
    // to end.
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

    // Acts on the signals that came and are still to be acted on, without turning the loop: work that
    // turns no loop for long (a script's refused lines) asks it between its steps. Answers whether one
    // came.
    bool actOnArrived();

    // The actions the signals reach from now on; answers the former ones (DivertedSignals gives them back).
    SignalActions replaceActions(SignalActions actions);

    static constexpr std::array kSignals{SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT};

  private:
    void act(int signal);
    // Stops the program as SIGTSTP would have; answers once it goes on.
    static void stopProgram();

    SignalActions actions_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::array<struct sigaction, kSignals.size()> former_{};
    struct sigaction formerPipe_ {};
    bool outputClosed_ = false;
    bool outputIsTerminal_ = false;
    short outputPeerLeftEvent_ = 0;
};

// The signals reach other actions while it lives (a session that reads lines takes Ctrl-C for its own),
// and the former ones again once it ends.
class DivertedSignals {
  public:
    DivertedSignals(TerminalSignals& signals, SignalActions actions)
        : signals_(signals), former_(signals.replaceActions(std::move(actions))) {}
    ~DivertedSignals() { signals_.replaceActions(std::move(former_)); }
    DivertedSignals(const DivertedSignals&) = delete;
    DivertedSignals& operator=(const DivertedSignals&) = delete;

  private:
    TerminalSignals& signals_;
    SignalActions former_;
};

}  // namespace vorn::runtime
