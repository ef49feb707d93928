// Runs form requests, at most a few at once, from the moment it is told to go. By default one failed
// request (a cancel included) cancels every other request still in the queue.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string_view>

#include "Platform/Net/FormRequest.h"
#include "Platform/Net/TransferClient.h"

namespace vorn::platform {

class NetworkQueue {
  public:
    static constexpr std::size_t kDefaultMaxConcurrent = 4;

    explicit NetworkQueue(std::size_t maxConcurrent = kDefaultMaxConcurrent);
    ~NetworkQueue();
    NetworkQueue(const NetworkQueue&) = delete;
    NetworkQueue& operator=(const NetworkQueue&) = delete;

    void setShouldCancelAllRequestsOnFailure(bool cancelAll);
    bool shouldCancelAllRequestsOnFailure() const;

    void addRequest(std::shared_ptr<FormRequest> request);
    // Starts running requests; until then they wait.
    void go();
    void cancelAllRequests();

    // A request still in the queue, by its lookup key; none when no such request waits or runs.
    std::shared_ptr<FormRequest> requestForKey(std::string_view key) const;
    std::size_t requestsCount() const;

  private:
    std::shared_ptr<NetworkQueueCore> core_;
};

// The queue's shared part: requests reach it through a weak pointer to cancel themselves.
class NetworkQueueCore : public std::enable_shared_from_this<NetworkQueueCore> {
  public:
    explicit NetworkQueueCore(std::size_t maxConcurrent);

    void add(std::shared_ptr<FormRequest> request);
    void go();
    void cancel(FormRequest& request);
    void cancelAll();
    std::shared_ptr<FormRequest> find(std::string_view key) const;
    std::size_t count() const;

    bool cancelsAllOnFailure = true;

  private:
    void startWaitingRequests();
    void start(std::shared_ptr<FormRequest> request);
    void finished(TransferClient::TransferId id, TransferResult result);
    void fail(FormRequest& request, const HttpError& error);

    std::size_t maxConcurrent_;
    bool started_ = false;
    std::deque<std::shared_ptr<FormRequest>> waiting_;
    std::map<TransferClient::TransferId, std::shared_ptr<FormRequest>> running_;
    TransferClient transfers_;  // last: stopped before the requests go
};

}  // namespace vorn::platform
