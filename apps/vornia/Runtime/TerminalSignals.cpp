#include "apps/vornia/Runtime/TerminalSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

#include "Platform/Foundation/Assert.h"

namespace vorn::runtime {
namespace {

// The pipe's writing end as the handler sees it: a handler reaches nothing but statics. -1 while nothing
// watches the signals.
std::atomic<int> terminalSignalPipe{-1};

void noteTerminalSignal(int signal) {
    const int interrupted = errno;
    const auto number = static_cast<unsigned char>(signal);
    // A full pipe loses this one only: it holds the same signals, still to be read.
    [[maybe_unused]] const auto written = ::write(terminalSignalPipe.load(), &number, 1);
    errno = interrupted;
}

struct sigaction handlerAction(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;  // other threads' reads and writes go on as if nothing came
    sigemptyset(&action.sa_mask);
    return action;
}

// A copy runs: an action may replace the actions, its own among them, while it runs.
template <typename... Arguments>
void runIfGiven(std::function<void(Arguments...)> action, Arguments... arguments) {
    if (action) {
        action(arguments...);
    }
}

// The event that tells an output socket's peer left, besides those poll always answers: a TCP peer that
// closes sends only its end of the stream, which poll tells as POLLRDHUP, where a Unix socket's peer gone
// is a hang-up. Not asked of a socket that also brings the input: there the peer's end is the input's end,
// and the lines it sent before are still to run.
short peerLeftEvent() {
    struct stat output {};
    struct stat input {};
    if (::fstat(STDOUT_FILENO, &output) != 0 || !S_ISSOCK(output.st_mode) ||
        (::fstat(STDIN_FILENO, &input) == 0 && input.st_dev == output.st_dev &&
         input.st_ino == output.st_ino)) {
        return 0;
    }
    int domain = 0;
    socklen_t length = sizeof domain;
    if (::getsockopt(STDOUT_FILENO, SOL_SOCKET, SO_DOMAIN, &domain, &length) != 0) {
        return 0;
    }
    return domain == AF_INET || domain == AF_INET6 ? POLLRDHUP : 0;
}

}  // namespace

TerminalSignals::TerminalSignals(SignalActions actions) : actions_(std::move(actions)) {
    VORN_ASSERT(terminalSignalPipe.load() < 0, "one run watches the signals at a time");
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot make the pipe for the terminal's signals");
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    terminalSignalPipe.store(writeEnd_);
    const struct sigaction noting = handlerAction(noteTerminalSignal);
    for (std::size_t index = 0; index < kSignals.size(); ++index) {
        ::sigaction(kSignals[index], &noting, &former_[index]);
    }
    const struct sigaction ignoring = handlerAction(SIG_IGN);
    ::sigaction(SIGPIPE, &ignoring, &formerPipe_);
    outputIsTerminal_ = ::isatty(STDOUT_FILENO) == 1;
    outputPeerLeftEvent_ = peerLeftEvent();
    platform::RunLoop::main().addSource(*this);
}

TerminalSignals::~TerminalSignals() {
    platform::RunLoop::main().removeSource(*this);
    for (std::size_t index = 0; index < kSignals.size(); ++index) {
        ::sigaction(kSignals[index], &former_[index], nullptr);
    }
    ::sigaction(SIGPIPE, &formerPipe_, nullptr);
    terminalSignalPipe.store(-1);
    ::close(writeEnd_);
    ::close(readEnd_);
}

void TerminalSignals::addDescriptors(std::vector<pollfd>& descriptors) const {
    descriptors.push_back(pollfd{readEnd_, POLLIN, 0});
    if (!outputClosed_) {
        // A pipe whose reader went away answers POLLERR unasked, a Unix socket whose peer went away POLLHUP;
        // a TCP peer's leaving is asked for (peerLeftEvent).
        descriptors.push_back(pollfd{STDOUT_FILENO, outputPeerLeftEvent_, 0});
    }
}

bool TerminalSignals::dispatch(std::span<const pollfd> descriptors) {
    if (const short output = descriptors.size() > 1 ? descriptors[1].revents : 0; output != 0) {
        // Answered whether asked or not, so each stops the watch, else the loop would never wait again. A
        // pipe's reader or a socket's peer gone ends the run; a terminal's hang-up is SIGHUP's to tell, and
        // an output closed from the start (POLLNVAL) has nothing to end.
        outputClosed_ = true;
        const bool readerGone = (output & (POLLERR | outputPeerLeftEvent_)) != 0 ||
                                ((output & POLLHUP) != 0 && !outputIsTerminal_);
        if (readerGone) {
            act(SIGPIPE);
            return true;
        }
    }
    return descriptors.front().revents != 0 && actOnArrived();
}

bool TerminalSignals::actOnArrived() {
    unsigned char number = 0;
    bool acted = false;
    while (::read(readEnd_, &number, 1) == 1) {
        act(number);
        acted = true;
    }
    return acted;
}

SignalActions TerminalSignals::replaceActions(SignalActions actions) {
    return std::exchange(actions_, std::move(actions));
}

void TerminalSignals::act(int signal) {
    switch (signal) {
        case SIGINT:
            runIfGiven(actions_.interrupt);
            break;
        case SIGTSTP:
            runIfGiven(actions_.suspend);
            stopProgram();
            runIfGiven(actions_.resume);
            break;
        case SIGCONT:
            runIfGiven(actions_.resume);
            break;
        default:
            runIfGiven(actions_.end, signal);
            break;
    }
}

// SIGTSTP's own action stops every thread until SIGCONT; the handler comes back for the next Ctrl-Z. (A
// program no shell could bring back, in a process group without one, is not stopped at all.)
void TerminalSignals::stopProgram() {
    const struct sigaction stopping = handlerAction(SIG_DFL);
    struct sigaction noting {};
    ::sigaction(SIGTSTP, &stopping, &noting);
    ::raise(SIGTSTP);
    ::sigaction(SIGTSTP, &noting, nullptr);
}

}  // namespace vorn::runtime
