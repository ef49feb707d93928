// Starts HTTP transfers on the process's one curl multi handle, which the main run loop drives: every
// client shares its connections to a host, no thread stands between a request and its reply, and every
// callback runs on the main run loop.
#pragma once

#include <atomic>
#include <memory>

#include "Platform/Net/Transfer.h"
#include "Platform/Net/TransferSetup.h"

namespace vorn::platform {

class TransferClient {
  public:
    using TransferId = platform::TransferId;

    TransferClient();
    // Transfers still running are dropped and report nothing more.
    ~TransferClient();
    TransferClient(const TransferClient&) = delete;
    TransferClient& operator=(const TransferClient&) = delete;

    // Any thread. The transfer starts at once on the main loop's thread, or when that loop next turns.
    TransferId start(TransferRequest request, TransferCallbacks callbacks);
    // The transfer finishes with a kCancelled error, unless it has ended already.
    void cancel(TransferId id);
    // Main loop's thread. A finished transfer's body that nobody reads any more: a later long reply may
    // fill its storage.
    static void giveBackBody(std::string&& body);

  private:
    std::shared_ptr<std::atomic<bool>> alive_;
};

}  // namespace vorn::platform
