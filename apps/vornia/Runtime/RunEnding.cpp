/*
 * Remembers the first signal that ends the run and derives the closing words and exit status from
 * it.
 */
#include "apps/vornia/Runtime/RunEnding.h"

#include <signal.h>

#include <utility>

namespace vorn::runtime {
namespace {

std::string signalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "Ctrl-C";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        case SIGPIPE:
            return "the closing of its output (its reader went away)";
        default:
            return "signal " + std::to_string(signal);
    }
}

}  // namespace

// signals_ is declared last, so the members its callbacks use are built before it and destroyed
// after it.
RunEnding::RunEnding(std::function<void()> cutShort)
    : cutShort_(std::move(cutShort)),
      signals_({.interrupt = [this] { end(SIGINT); },
                .end =
                    [this](int signal) {
                        end(signal);
                    }}) {}

void RunEnding::end(int signal) {
    // A later signal does not replace the first, but still cuts the running command short.
    if (!signal_) {
        signal_ = signal;
        endedWhileStarting_ = !sessionStarted_;
    }
    cutShort_();
}

void RunEnding::note(std::optional<int> signal) {
    // A signal noted here leaves endedWhileStarting_ as it was.
    if (signal && !signal_) {
        signal_ = signal;
    }
}

std::optional<std::string> RunEnding::word() const {
    if (!signal_) {
        return std::nullopt;
    }
    return "vornia: " + signalName(*signal_) + " ended the run" +
           (endedWhileStarting_ ? " while it started" : "") + "; it ends in order, as on quit";
}

int RunEnding::exitStatus(int sessionStatus) const {
    // SIGTERM is 15, so it gives 143.
    return signal_ && *signal_ != SIGPIPE ? 128 + *signal_ : sessionStatus;
}

}  // namespace vorn::runtime
