#include "Platform/Net/TransferClient.h"

#include <utility>

#include "Platform/Foundation/Assert.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/TransferDriver.h"

namespace vorn::platform {
namespace {

// The driver belongs to the main loop's thread: a call from any other thread waits for its next turn. A
// call on that thread runs at once, without being wrapped in a task first.
template <typename Call>
void onLoopThread(Call call) {
    RunLoop& loop = RunLoop::main();
    if (loop.isLoopThread()) {
        call();
    } else {
        loop.post(std::move(call));
    }
}

}  // namespace

TransferClient::TransferClient() : alive_(std::make_shared<std::atomic<bool>>(true)) {}

TransferClient::~TransferClient() {
    alive_->store(false);
    onLoopThread([] { TransferDriver::shared().dropOrphans(); });
}

TransferId TransferClient::start(TransferRequest request, TransferCallbacks callbacks) {
    TransferDriver& driver = TransferDriver::shared();
    const TransferId id = driver.reserveId();
    RunLoop& loop = RunLoop::main();
    if (loop.isLoopThread()) {
        driver.start(id, std::move(request), std::move(callbacks), alive_);  // nothing moved twice
        return id;
    }
    loop.post([&driver, id, request = std::move(request), callbacks = std::move(callbacks),
               alive = OwnerFlag(alive_)]() mutable {
        driver.start(id, std::move(request), std::move(callbacks), std::move(alive));
    });
    return id;
}

void TransferClient::giveBackBody(std::string&& body) {
    VORN_ASSERT(RunLoop::main().isLoopThread(), "bodies are given back on the main loop's thread");
    TransferDriver::shared().spareBodies().giveBack(std::move(body));
}

void TransferClient::cancel(TransferId id) {
    onLoopThread([id] { TransferDriver::shared().cancel(id); });
}

}  // namespace vorn::platform
