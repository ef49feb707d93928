// Runs HTTP transfers with one curl multi handle on a worker thread of its own. Connections to a host
// are kept and reused between transfers. Every callback is posted to the main run loop.
#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Net/Transfer.h"

namespace vorn::platform {

class TransferThread {
  public:
    using TransferId = std::uint64_t;

    TransferThread();
    // Stops the worker: transfers still running are dropped and report nothing more.
    ~TransferThread();
    TransferThread(const TransferThread&) = delete;
    TransferThread& operator=(const TransferThread&) = delete;

    // Any thread. The transfer starts at once on the worker thread.
    TransferId start(TransferRequest request, TransferCallbacks callbacks);
    // The transfer finishes with a kCancelled error, unless it has ended already.
    void cancel(TransferId id);

  private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace vorn::platform
