/*
 * Runs form requests through a transfer client and holds the rest in order until a slot is free.
 * The public queue only passes its calls to a shared core, which moves a request from the waiting
 * list to the running map and, when its transfer ends, out again to its delegate. Failures and
 * cancels meet in one place, which may in turn cancel the rest. Delegates may call back into the
 * queue, so the lists are updated before a delegate hears of a start, an end or a failure.
 */
#include "Platform/Net/NetworkQueue.h"

#include <algorithm>
#include <vector>

#include "Platform/Foundation/Strings.h"

namespace vorn::platform {
namespace {

// The fraction comes first, then the lookup key read as an integer: 0.5 for the key "12" gives
// "0.500000:12".
std::string progressText(const FormRequest& request, double fraction) {
    return format("%f:%d", fraction, integerValueOfText(request.lookupKey()));
}

}  // namespace

NetworkQueue::NetworkQueue(std::size_t maxConcurrent)
    : core_(std::make_shared<NetworkQueueCore>(maxConcurrent)) {}

NetworkQueue::~NetworkQueue() = default;

// Read at the moment a request fails, so a change also applies to requests already waiting or
// running.
void NetworkQueue::setShouldCancelAllRequestsOnFailure(bool cancelAll) {
    core_->cancelsAllOnFailure = cancelAll;
}

bool NetworkQueue::shouldCancelAllRequestsOnFailure() const {
    return core_->cancelsAllOnFailure;
}

void NetworkQueue::addRequest(std::shared_ptr<FormRequest> request) {
    core_->add(std::move(request));
}

void NetworkQueue::go() {
    core_->go();
}

void NetworkQueue::cancelAllRequests() {
    core_->cancelAll();
}

std::shared_ptr<FormRequest> NetworkQueue::requestForKey(std::string_view key) const {
    return core_->find(key);
}

std::size_t NetworkQueue::requestsCount() const {
    return core_->count();
}

// A limit of 0 becomes 1; with 0 the start loop's size test could never hold and no request would
// run.
NetworkQueueCore::NetworkQueueCore(std::size_t maxConcurrent)
    : maxConcurrent_(std::max<std::size_t>(maxConcurrent, 1)) {}

// `request` must not be null: its link back to the queue is written at once. After go() it may
// start before this call returns.
void NetworkQueueCore::add(std::shared_ptr<FormRequest> request) {
    // Weak, because the core owns its requests; a strong link back would keep both alive for good.
    request->queue_ = weak_from_this();
    waiting_.push_back(std::move(request));
    startWaitingRequests();
}

// Nothing sets `started_` back, so a request added later starts as soon as a slot is free.
void NetworkQueueCore::go() {
    started_ = true;
    startWaitingRequests();
}

void NetworkQueueCore::cancel(FormRequest& request) {
    if (request.state_ == FormRequest::State::Running) {
        for (const auto& [id, running] : running_) {
            if (running.get() == &request) {
                transfers_.cancel(id);  // reported through `finished`
                return;
            }
        }
        return;
    }
    const auto waiting = std::find_if(waiting_.begin(), waiting_.end(),
                                      [&](const auto& candidate) { return candidate.get() == &request; });
    // Neither running nor waiting, for instance already finished: nothing is reported.
    if (waiting == waiting_.end()) {
        return;
    }
    const std::shared_ptr<FormRequest> kept = *waiting;  // alive through the delegate's call
    // Taken out before the failure is reported, since `fail` may cancel everything waiting and
    // would then report this request twice.
    waiting_.erase(waiting);
    fail(*kept, HttpError::network(HttpError::kCancelled, "cancelled"));
}

void NetworkQueueCore::cancelAll() {
    std::deque<std::shared_ptr<FormRequest>> waiting;
    // The list is emptied first, so delegates called below can add requests without disturbing the
    // loop, and a nested cancelAll() does not meet the same requests again.
    waiting.swap(waiting_);
    for (const auto& request : waiting) {
        request->cancelled_ = true;
        fail(*request, HttpError::network(HttpError::kCancelled, "cancelled"));
    }
    // Running requests stay in the map, and in the count, until `finished` reports their end.
    for (auto& [id, request] : running_) {
        request->cancelled_ = true;
        transfers_.cancel(id);
    }
}

// Keys are not checked for duplicates: a running request wins over a waiting one, and among the
// waiting the one added first.
std::shared_ptr<FormRequest> NetworkQueueCore::find(std::string_view key) const {
    for (const auto& [id, request] : running_) {
        if (request->lookupKey() == key) {
            return request;
        }
    }
    for (const auto& request : waiting_) {
        if (request->lookupKey() == key) {
            return request;
        }
    }
    return nullptr;
}

std::size_t NetworkQueueCore::count() const {
    return waiting_.size() + running_.size();
}

void NetworkQueueCore::startWaitingRequests() {
    // Tested afresh each round, as `start` calls a delegate that may add or cancel requests. With
    // a limit of 4 and six requests waiting, four start and two stay.
    while (started_ && running_.size() < maxConcurrent_ && !waiting_.empty()) {
        std::shared_ptr<FormRequest> next = std::move(waiting_.front());
        waiting_.pop_front();
        start(std::move(next));
    }
}

void NetworkQueueCore::start(std::shared_ptr<FormRequest> request) {
    TransferRequest transfer;
    transfer.method = request->requestMethod();
    transfer.url = request->url();
    transfer.headers = request->requestHeaders();
    transfer.formParts = request->parts();
    transfer.idleTimeout = request->timeoutInterval();
    if (request->isReplyBounded()) {
        transfer.maxBodyBytes = request->maxReplyBytes();  // counted as decompressed
        transfer.timeout = request->timeoutInterval();
        // An upload's time counts from its last byte sent; with nothing to send it counts from the start.
        transfer.timeoutFromLastSent = !transfer.formParts.empty();
    } else {
        transfer.timeout = Duration(0.0);
    }

    const std::weak_ptr<NetworkQueueCore> weakCore = weak_from_this();
    // The callbacks hold the request weakly; the running map keeps it alive while its transfer is
    // under way.
    const std::weak_ptr<FormRequest> weakRequest = request;
    TransferCallbacks callbacks;
    callbacks.receivedData = [weakRequest](std::string_view piece) {
        const auto target = weakRequest.lock();
        if (const auto delegate = target ? target->delegate() : nullptr) {
            delegate->requestReceivedData(*target, piece);
        }
    };
    callbacks.receivedHeaders = [weakRequest](long status, const HeaderFields& headers) {
        const auto target = weakRequest.lock();
        if (!target) {
            return;
        }
        // Stored before the delegate is called, so it can read them from the request; `finished`
        // later writes the final values over them.
        target->responseStatus_ = status;
        target->responseHeaders_ = headers;
        if (const auto delegate = target->delegate()) {
            delegate->requestReceivedResponseHeaders(*target, headers);
        }
    };
    callbacks.sentProgress = [weakRequest](double fraction) {
        const auto target = weakRequest.lock();
        if (const auto receiver = target ? target->uploadProgressReceiver() : nullptr) {
            receiver->setProgress(*target, progressText(*target, fraction));
        }
    };
    callbacks.receivedProgress = [weakRequest](double fraction) {
        const auto target = weakRequest.lock();
        if (const auto receiver = target ? target->downloadProgressReceiver() : nullptr) {
            receiver->setProgress(*target, progressText(*target, fraction));
        }
    };
    // `id` is known only once the transfer is started; the callback runs later, on the main loop.
    auto id = std::make_shared<TransferClient::TransferId>(0);
    callbacks.finished = [weakCore, id](TransferResult result) {
        // The locked pointer keeps the core alive through `finished`, even if a delegate destroys
        // the queue meanwhile.
        if (const auto core = weakCore.lock()) {
            core->finished(*id, std::move(result));
        }
    };

    request->state_ = FormRequest::State::Running;
    *id = transfers_.start(std::move(transfer), std::move(callbacks));
    running_.emplace(*id, request);
    // Told last: the state and the map entry are in place, so a cancel from within this call finds
    // the transfer's id.
    if (const auto delegate = request->delegate()) {
        delegate->requestStarted(*request);
    }
}

void NetworkQueueCore::finished(TransferClient::TransferId id, TransferResult result) {
    const auto found = running_.find(id);
    if (found == running_.end()) {
        return;
    }
    const std::shared_ptr<FormRequest> request = std::move(found->second);
    // Erased before any delegate call, which frees the slot and keeps a cancelAll() from
    // cancelling a transfer that has already ended.
    running_.erase(found);
    // Filled in for failures too, so a delegate told of one can still read what the server sent.
    request->responseStatus_ = result.status;
    request->responseHeaders_ = std::move(result.headers);
    request->responseText_ = std::move(result.body);
    if (result.error) {
        fail(*request, *result.error);
    } else {
        request->state_ = FormRequest::State::Finished;
        if (const auto delegate = request->delegate()) {
            delegate->requestFinished(*request);
        }
    }
    startWaitingRequests();
}

void NetworkQueueCore::fail(FormRequest& request, const HttpError& error) {
    request.state_ = FormRequest::State::Failed;
    if (const auto delegate = request.delegate()) {
        delegate->requestFailed(request, error);
    }
    // With this set, each request that cancelAll() fails comes back here; the nested call finds
    // those requests already off the waiting list.
    if (cancelsAllOnFailure) {
        cancelAll();
    }
}

}  // namespace vorn::platform
