#include "apps/vornia-demo-server/HeaderGate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <unordered_map>

namespace vorn::demo {
namespace {

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point moment) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(moment - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left + 1, 0, 60'000));
}

// The interim answer that lets a waiting client send its body, written without waiting: a socket that
// cannot take these few bytes now belongs to a client that does not read its answers.
bool sendContinue(int socket) {
    constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    const ssize_t sent = ::send(socket, kContinue.data(), kContinue.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    return sent == static_cast<ssize_t>(kContinue.size());
}

}  // namespace

HeaderGate::HeaderGate(GateLimits limits, Ready ready)
    : limits_(limits), ready_(std::move(ready)), bodies_(std::make_shared<BodyBudget>(limits.bodiesAtOnce)) {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make the header gate's wake-up pipe");
    }
    wakeRead_ = ends[0];
    wakeWrite_ = ends[1];
    thread_ = std::thread([this] { run(); });
}

HeaderGate::~HeaderGate() {
    stop();
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

void HeaderGate::wait(std::unique_ptr<ClientConnection> connection) {
    connection->request = requestExtentOf(connection->pending(), limits_.largestBody);
    if (!admitBody(*connection)) {
        return;  // closed as it goes
    }
    if (isSettled(connection->request.progress)) {
        ready_(std::move(connection));  // the client sent its next request along with the last one
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        if (stopped_) {
            return;  // closed as it goes
        }
        const auto now = Clock::now();
        arrived_.push_back({std::move(connection), now, now});
    }
    wake();
}

void HeaderGate::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        arrived_.clear();
    }
    wake();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void HeaderGate::wake() const {
    const char byte = 1;
    // A full pipe already holds a wake-up: nothing is lost when this write fails.
    [[maybe_unused]] const auto written = ::write(wakeWrite_, &byte, 1);
}

Clock::time_point HeaderGate::deadlineOf(const Waiting& waiting) const {
    if (waiting.connection->request.progress == RequestProgress::Body) {
        return waiting.headerCame + limits_.bodyDeadline;
    }
    return waiting.since +
           (waiting.connection->pending().empty() ? limits_.idleDeadline : limits_.headerDeadline);
}

bool HeaderGate::admitBody(ClientConnection& connection) const {
    RequestExtent& request = connection.request;
    if (request.progress == RequestProgress::Header || request.progress == RequestProgress::TooLarge) {
        return true;  // no header yet, or a body refused by its size alone
    }
    const std::size_t headerEnd = headerEndOf(connection.pending());
    const std::string_view header = std::string_view(connection.pending()).substr(0, headerEnd);
    auto share = bodies_->take(bodyBytesOf(header, limits_.largestBody));
    if (!share) {
        request = {RequestProgress::TooBusy, headerEnd};
        return true;
    }
    connection.bodyShare = std::move(*share);
    if (request.progress != RequestProgress::Body) {
        return true;  // the body came with the header
    }
    // Read before the room is made: making it moves the bytes the header is seen in.
    const bool clientWaits = expectsContinue(header);
    // The body is read into room of its size, not into room doubled again and again as it comes.
    connection.pending().reserve(headerEnd + connection.bodyShare.bytes());
    return !clientWaits || sendContinue(connection.socket());
}

bool HeaderGate::readFrom(Waiting& waiting) const {
    ClientConnection& connection = *waiting.connection;
    // A whole request of the largest size, and room for a chunked body's size lines.
    const std::size_t largestRequest = limits_.largestHeader + limits_.largestBody + 64 * 1024;
    const RequestProgress before = connection.request.progress;
    std::array<char, 4096> chunk{};
    for (;;) {
        const ssize_t count = ::recv(connection.socket(), chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count > 0) {
            connection.pending().append(chunk.data(), static_cast<std::size_t>(count));
            if (connection.request.progress == RequestProgress::Header) {
                // Looked at as soon as the header is whole: a body it says is too large, or one the
                // server has no room for now, is read no further.
                connection.request = requestExtentOf(connection.pending(), limits_.largestBody);
                if (!admitBody(connection)) {
                    return false;
                }
            }
        }
        const RequestProgress progress = connection.request.progress;
        const bool headerTooLong =
            progress == RequestProgress::Header && connection.pending().size() > limits_.largestHeader;
        const bool more = count > 0 && connection.pending().size() <= largestRequest && !headerTooLong &&
                          !isRefused(progress);
        if (!more) {
            const bool fine = count > 0 || (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
            if (progress == RequestProgress::TooBusy) {
                return fine;  // refused at its header, whatever follows it
            }
            connection.request = requestExtentOf(connection.pending(), limits_.largestBody);
            if (before == RequestProgress::Header && connection.request.progress == RequestProgress::Body) {
                waiting.headerCame = Clock::now();
            }
            if (connection.request.progress == RequestProgress::Body &&
                connection.pending().size() > largestRequest) {
                // Chunks whose framing alone passes what a request may be: too large, whatever their data.
                connection.request = {RequestProgress::TooLarge, headerEndOf(connection.pending())};
            }
            return fine && !headerTooLong;
        }
    }
}

void HeaderGate::closeBeyondShare(std::vector<Waiting>& waiting) const {
    std::unordered_map<std::string, std::size_t> underWay;
    for (Waiting& each : waiting) {  // in the order they came: the newest are closed
        if (each.connection && !each.connection->pending().empty() &&
            ++underWay[each.connection->address()] > limits_.requestsUnderWayPerAddress) {
            each.connection.reset();
        }
    }
}

void HeaderGate::run() {
    std::vector<Waiting> waiting;
    std::vector<pollfd> polled;
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (stopped_) {
                return;  // `waiting` closes its connections as it goes
            }
            std::move(arrived_.begin(), arrived_.end(), std::back_inserter(waiting));
            arrived_.clear();
        }
        const auto now = Clock::now();
        std::erase_if(waiting, [&](const Waiting& each) { return deadlineOf(each) <= now; });
        int timeout = -1;
        polled.assign(1, pollfd{wakeRead_, POLLIN, 0});
        for (const Waiting& each : waiting) {
            polled.push_back({each.connection->socket(), POLLIN, 0});
            const int left = millisecondsUntil(deadlineOf(each));
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
        if (::poll(polled.data(), polled.size(), timeout) < 0) {
            continue;  // interrupted: look again
        }
        if (polled[0].revents != 0) {
            std::array<char, 64> drained{};
            while (::read(wakeRead_, drained.data(), drained.size()) > 0) {
            }
        }
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            if (polled[i + 1].revents == 0) {
                continue;
            }
            auto& connection = waiting[i].connection;
            if (!readFrom(waiting[i])) {
                connection.reset();  // ended, or more than a request may be
            } else if (isSettled(connection->request.progress)) {
                ready_(std::move(connection));
            }
        }
        closeBeyondShare(waiting);
        std::erase_if(waiting, [](const Waiting& each) { return !each.connection; });
    }
}

}  // namespace vorn::demo
