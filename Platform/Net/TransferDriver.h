// The process's one curl multi handle, driven by the main run loop: the loop waits on the sockets and the
// timer curl asks for and hands them back when they are ready. Loop thread only, but for `reserveId`.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <map>
#include <memory>
#include <optional>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/SpareBodies.h"
#include "Platform/Net/TransferSetup.h"

namespace vorn::platform {

class TransferDriver final : public RunLoopSource {
  public:
    // Never destroyed: clients held by other static objects may still be let go of at exit.
    static TransferDriver& shared();

    TransferDriver();
    ~TransferDriver() override;
    TransferDriver(const TransferDriver&) = delete;
    TransferDriver& operator=(const TransferDriver&) = delete;

    // Any thread.
    TransferId reserveId() { return nextId_++; }

    void start(TransferId id, TransferRequest&& request, TransferCallbacks&& callbacks, OwnerFlag ownerAlive);
    void cancel(TransferId id);
    // Goes on with a transfer that waits, paused, for room in its bound of bytes in flight.
    void resume(TransferId id);
    // Ends every transfer over the device's network, as a phone's end when its network goes: each reports
    // `HttpError::networkOff`, as every one started while the network stays off does.
    void endDeviceTransfers();
    // Ends, without a report, every transfer whose client is gone; when nothing runs any more, the idle
    // connections are closed too, so a server a client was talking to is not kept waiting on them.
    void dropOrphans();
    // How many transfers are under way.
    std::size_t runningCount() const { return active_.size(); }
    // Storage for long reply bodies, given back by their readers.
    SpareBodies& spareBodies() { return spareBodies_; }

    void addDescriptors(std::vector<pollfd>& descriptors) const override;
    std::optional<RealTime> deadline() const override;
    bool dispatch(std::span<const pollfd> descriptors) override;

  private:
    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* driver, void* socketData);
    static int onTimer(CURLM* multi, long milliseconds, void* driver);

    void makeMulti();
    // Hands curl the sockets that poll found ready; answers whether there were any.
    bool actOn(std::span<const pollfd> descriptors);
    // Looks at the sockets once more without waiting and hands curl those that are ready.
    void actOnReadySockets();
    void collectFinished();
    // Takes the transfer's easy handle out of the multi handle and keeps it for a later transfer: a
    // handle made afresh each time costs more than the request itself on a fast connection.
    void recycleHandle(ActiveTransfer& transfer);
    // Ends, as timed out, every transfer whose whole exchange's limit has run out by `now`, and finds the
    // next limit to run out.
    void endOverdue(RealTime now);
    // Ends a transfer with the error, reported on a later turn of the loop.
    void endWithError(std::map<TransferId, ActiveTransfer>::iterator transfer, HttpError error);

    using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
    static constexpr std::size_t kIdleHandlesKept = 16;

    CURLM* multi_ = nullptr;
    std::vector<pollfd> sockets_;       // the sockets curl watches, with the poll events it waits for
    std::vector<pollfd> readySockets_;  // scratch for `actOnReadySockets`, kept between turns
    std::optional<RealTime> deadline_;  // when curl wants to be called for its timeouts
    // No later than the earliest limit of a transfer under way (it may have ended since).
    std::optional<RealTime> earliestLimit_;
    bool connecting_ = false;  // curl opened a socket while it acted
    // Each transfer in its own node: curl holds its address, and a transfer taken out of the map to be
    // reported stays in its node (`extract`) until the report is done.
    std::map<TransferId, ActiveTransfer> active_;
    struct IdleHandle {
        EasyHandle easy;
        std::unique_ptr<HandleState> state;  // what the handle carries from its last transfer
    };
    std::vector<IdleHandle> idleHandles_;
    std::atomic<TransferId> nextId_{1};
    SpareBodies spareBodies_;
    bool attached_ = false;  // to the main run loop
};

}  // namespace vorn::platform
