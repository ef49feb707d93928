// The signals that end the run, watched from before the application starts until the run ends: SIGTERM
// and SIGHUP, and SIGINT (Ctrl-C) wherever no prompt takes it (the start's waits, a script, lines from a
// pipe), and an output whose reader went away (TerminalSignals.h), which ends the run as `quit` does. Each
// cuts the running command short, and the run ends in order as on `quit`: the application makes its held
// writes before the program ends. A session at a terminal takes the signals for itself while it reads
// (TerminalReader.h) and tells which one ended it (`note`).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "apps/vornia/Runtime/TerminalSignals.h"

namespace vorn::runtime {

class RunEnding {
  public:
    // `cutShort` asks the running command to end (the console's `interrupt`).
    explicit RunEnding(std::function<void()> cutShort);

    TerminalSignals& signals() { return signals_; }
    // From here the session reads commands: a signal no longer comes while the run starts.
    void sessionStarts() { sessionStarted_ = true; }
    // The signal that ended the session, when one did.
    void note(std::optional<int> signal);

    bool requested() const { return signal_.has_value(); }
    // Whether a signal asked the run to end, acting on one that came while the loop did not turn.
    bool requestedByNow() {
        signals_.actOnArrived();
        return requested();
    }
    // The signal that ends the run, once one came.
    std::optional<int> signal() const { return signal_; }
    // What the run says as the signal ends it ("vornia: SIGTERM ended the run; ..."); none without one.
    std::optional<std::string> word() const;
    // The program's exit status: a signal's as a shell gives it (128 + its number); the session's own
    // when it ended by itself or its output closed, as on `quit`.
    int exitStatus(int sessionStatus) const;

  private:
    void end(int signal);

    std::function<void()> cutShort_;
    std::optional<int> signal_;
    bool sessionStarted_ = false;
    bool endedWhileStarting_ = false;
    TerminalSignals signals_;
};

}  // namespace vorn::runtime
