#include "Platform/Net/TransferDriver.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "Platform/Foundation/Assert.h"
#include "Platform/Foundation/NoDestructor.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Net/Reachability.h"

namespace vorn::platform {
namespace {

int curlEvents(short pollEvents) {
    int events = 0;
    if ((pollEvents & (POLLIN | POLLHUP)) != 0) {
        events |= CURL_CSELECT_IN;
    }
    if ((pollEvents & POLLOUT) != 0) {
        events |= CURL_CSELECT_OUT;
    }
    if ((pollEvents & (POLLERR | POLLNVAL)) != 0) {
        events |= CURL_CSELECT_ERR;
    }
    return events;
}

void assertLoopThread() {
    VORN_ASSERT(RunLoop::main().isLoopThread(), "transfers are driven on the main loop's thread only");
}

}  // namespace

TransferDriver& TransferDriver::shared() {
    static NoDestructor<TransferDriver> driver;
    return driver.get();
}

TransferDriver::TransferDriver() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    makeMulti();
}

TransferDriver::~TransferDriver() {
    if (attached_) {
        RunLoop::main().removeSource(*this);
    }
    for (const auto& [id, transfer] : active_) {
        curl_multi_remove_handle(multi_, transfer.easy);
    }
    active_.clear();
    curl_multi_cleanup(multi_);
}

void TransferDriver::makeMulti() {
    multi_ = curl_multi_init();
    if (multi_ == nullptr) {
        throw std::runtime_error("cannot create a curl multi handle");
    }
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

int TransferDriver::onSocket(CURL* /*easy*/, curl_socket_t socket, int what, void* driver,
                             void* /*socketData*/) {
    TransferDriver& self = *static_cast<TransferDriver*>(driver);
    auto& sockets = self.sockets_;
    const auto found = std::find_if(sockets.begin(), sockets.end(),
                                    [socket](const pollfd& watched) { return watched.fd == socket; });
    if (what == CURL_POLL_REMOVE) {
        if (found != sockets.end()) {
            sockets.erase(found);
        }
        return 0;
    }
    // A socket curl has just opened: on a near server its connection is open at once, and the request
    // goes out in the same turn instead of after whatever else the loop has to do first.
    self.connecting_ = self.connecting_ || found == sockets.end();
    short events = 0;
    if ((what & CURL_POLL_IN) != 0) {
        events |= POLLIN;
    }
    if ((what & CURL_POLL_OUT) != 0) {
        events |= POLLOUT;
    }
    if (found == sockets.end()) {
        sockets.push_back(pollfd{socket, events, 0});
    } else {
        found->events = events;
    }
    return 0;
}

int TransferDriver::onTimer(CURLM* /*multi*/, long milliseconds, void* driver) {
    auto& deadline = static_cast<TransferDriver*>(driver)->deadline_;
    if (milliseconds < 0) {
        deadline.reset();
    } else {
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    }
    return 0;
}

void TransferDriver::start(TransferId id, TransferRequest&& request, TransferCallbacks&& callbacks,
                           OwnerFlag ownerAlive) {
    assertLoopThread();
    if (!ownerAlive->load()) {
        return;  // its client went before it started
    }
    if (!attached_) {
        RunLoop::main().addSource(*this);
        attached_ = true;
    }
    const auto entry =
        active_.try_emplace(id, id, std::move(request), std::move(callbacks), std::move(ownerAlive)).first;
    ActiveTransfer& transfer = entry->second;
    if (transfer.request.overDeviceNetwork && !Reachability::shared().isReachable()) {
        endWithError(entry, HttpError::networkOff());  // no handle taken: nothing leaves the device
        return;
    }
    transfer.spareBodies = &spareBodies_;
    if (transfer.request.bytesInFlight) {
        transfer.resumeWhenRoom = [this, id] {
            resume(id);
        };
    }
    if (idleHandles_.empty()) {
        transfer.easy = curl_easy_init();
    } else {
        transfer.easy = idleHandles_.back().easy.release();
        transfer.handleState = std::move(idleHandles_.back().state);
        idleHandles_.pop_back();
    }
    if (auto error = configure(transfer)) {
        endWithError(entry, std::move(*error));
        return;
    }
    if (transfer.request.timeout.count() > 0) {
        const RealTime limit = std::chrono::steady_clock::now() +
                               std::chrono::duration_cast<RealTime::duration>(transfer.request.timeout);
        transfer.deadline = limit;
        earliestLimit_ = earliestLimit_ ? std::min(*earliestLimit_, limit) : limit;
    }
    curl_multi_add_handle(multi_, transfer.easy);
}

void TransferDriver::cancel(TransferId id) {
    assertLoopThread();
    const auto found = active_.find(id);
    if (found == active_.end()) {
        return;  // ended already
    }
    recycleHandle(found->second);
    endWithError(found, HttpError::network(HttpError::kCancelled, "cancelled"));
}

void TransferDriver::resume(TransferId id) {
    assertLoopThread();
    const auto found = active_.find(id);
    if (found == active_.end() || !found->second.paused) {
        return;  // ended meanwhile
    }
    ActiveTransfer& transfer = found->second;
    transfer.paused = false;
    // curl hands the piece it kept over again at once (the transfer may wait once more), and reads on
    // when the loop next calls it. A piece refused there (what it unfolds into goes past a limit) ends
    // the transfer here: curl answers it to this call alone.
    const CURLcode code = curl_easy_pause(transfer.easy, CURLPAUSE_CONT);
    if (code != CURLE_OK) {
        const auto node = active_.extract(found);
        ActiveTransfer& ended = node.mapped();
        concludeResult(ended, code);
        recycleHandle(ended);
        reportEnded(ended);
    }
}

void TransferDriver::endDeviceTransfers() {
    assertLoopThread();
    for (auto entry = active_.begin(); entry != active_.end();) {
        const auto next = std::next(entry);
        if (entry->second.request.overDeviceNetwork) {
            recycleHandle(entry->second);
            endWithError(entry, HttpError::networkOff());
        }
        entry = next;
    }
}

void TransferDriver::endWithError(std::map<TransferId, ActiveTransfer>::iterator transfer, HttpError error) {
    const auto node = active_.extract(transfer);
    ActiveTransfer& ended = node.mapped();
    ended.result.error = std::move(error);
    ended.result.body = std::string();  // nobody reads the body of a failed transfer: its storage goes now
    ended.releaseClaim();
    reportFinished(ended);
}

void TransferDriver::dropOrphans() {
    assertLoopThread();
    for (auto entry = active_.begin(); entry != active_.end();) {
        if (entry->second.ownerAlive->load()) {
            ++entry;
        } else {
            recycleHandle(entry->second);
            entry = active_.erase(entry);
        }
    }
    if (active_.empty()) {
        // A new multi handle: the old one closes the connections it kept.
        curl_multi_cleanup(multi_);
        sockets_.clear();
        deadline_.reset();
        earliestLimit_.reset();
        connecting_ = false;
        makeMulti();
    }
}

void TransferDriver::recycleHandle(ActiveTransfer& transfer) {
    curl_multi_remove_handle(multi_, transfer.easy);
    if (idleHandles_.size() < kIdleHandlesKept) {
        // A handle keeps its options for the next transfer, which sets again all that differs; one that
        // carried options the next would not set again starts over.
        if (leavesOptionsBehind(transfer)) {
            curl_easy_reset(transfer.easy);
            transfer.handleState->settings.reset();
        }
        idleHandles_.push_back({EasyHandle(std::exchange(transfer.easy, nullptr), curl_easy_cleanup),
                                std::move(transfer.handleState)});
    }
}

void TransferDriver::addDescriptors(std::vector<pollfd>& descriptors) const {
    descriptors.insert(descriptors.end(), sockets_.begin(), sockets_.end());
}

bool TransferDriver::actOn(std::span<const pollfd> descriptors) {
    bool acted = false;
    int running = 0;
    for (const pollfd& descriptor : descriptors) {
        if (descriptor.revents != 0) {
            // A socket curl closed while acting on an earlier one is unknown to it by now and ignored.
            curl_multi_socket_action(multi_, descriptor.fd, curlEvents(descriptor.revents), &running);
            acted = true;
        }
    }
    return acted;
}

std::optional<RunLoopSource::RealTime> TransferDriver::deadline() const {
    if (deadline_ && earliestLimit_) {
        return std::min(*deadline_, *earliestLimit_);
    }
    return deadline_ ? deadline_ : earliestLimit_;
}

void TransferDriver::endOverdue(RealTime now) {
    earliestLimit_.reset();
    for (auto entry = active_.begin(); entry != active_.end();) {
        const auto next = std::next(entry);
        ActiveTransfer& transfer = entry->second;
        if (transfer.deadline && *transfer.deadline <= now) {
            const auto limit =
                std::chrono::duration_cast<std::chrono::milliseconds>(transfer.request.timeout);
            const std::string why = format(transfer.request.timeoutFromLastSent
                                               ? "the reply did not end within its limit of %d ms after "
                                                 "the last byte sent"
                                               : "the exchange took longer than its limit of %d ms",
                                           limit.count());
            recycleHandle(transfer);
            endWithError(entry, HttpError::network(HttpError::kTimedOut, why));
        } else if (transfer.deadline) {
            earliestLimit_ =
                earliestLimit_ ? std::min(*earliestLimit_, *transfer.deadline) : *transfer.deadline;
        }
        entry = next;
    }
}

bool TransferDriver::dispatch(std::span<const pollfd> descriptors) {
    bool acted = actOn(descriptors);
    int running = 0;
    const RealTime now = std::chrono::steady_clock::now();
    if (earliestLimit_ && now >= *earliestLimit_) {
        endOverdue(now);
        acted = true;
    }
    if (deadline_ && now >= *deadline_) {
        deadline_.reset();  // curl sets the next one while it acts
        curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
        acted = true;
    }
    if (std::exchange(connecting_, false)) {
        actOnReadySockets();
    }
    if (acted) {
        collectFinished();
    }
    return acted;
}

void TransferDriver::actOnReadySockets() {
    // A copy: curl changes the sockets it watches while it acts.
    std::vector<pollfd>& descriptors = readySockets_;
    descriptors.assign(sockets_.begin(), sockets_.end());
    if (poll(descriptors.data(), descriptors.size(), 0) > 0) {
        actOn(descriptors);
    }
}

void TransferDriver::collectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        HandleState* handle = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &handle);
        const CURLcode code = message->data.result;
        const auto found = active_.find(handle->transfer->id);
        if (found == active_.end()) {
            continue;  // dropped by a report handed over earlier in this loop
        }
        const auto node = active_.extract(found);
        ActiveTransfer& transfer = node.mapped();
        concludeResult(transfer, code);
        recycleHandle(transfer);
        // The client's code runs here: it may start, cancel or drop transfers, and run the loop again.
        reportEnded(transfer);
    }
}

}  // namespace vorn::platform
