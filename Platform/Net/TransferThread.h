// Starts HTTP transfers on the process's one transfer worker: a curl multi handle on a thread of its own,
// shared by every client, so connections to a host are kept and reused by all of them. Every callback is
// posted to the main run loop.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "Platform/Net/Transfer.h"

namespace vorn::platform {

class TransferThread {
  public:
    using TransferId = std::uint64_t;

    TransferThread();
    // Transfers still running are dropped and report nothing more.
    ~TransferThread();
    TransferThread(const TransferThread&) = delete;
    TransferThread& operator=(const TransferThread&) = delete;

    // Any thread. The transfer starts at once on the worker thread.
    TransferId start(TransferRequest request, TransferCallbacks callbacks);
    // The transfer finishes with a kCancelled error, unless it has ended already.
    void cancel(TransferId id);

  private:
    class Worker;
    std::shared_ptr<std::atomic<bool>> alive_;
};

}  // namespace vorn::platform
