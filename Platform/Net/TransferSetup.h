// One transfer as the shared curl multi handle runs it: its easy handle, set up from the request, and
// what curl reports into it. Every report reaches the client's callbacks through the main run loop.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Platform/Net/ContentDecoding.h"
#include "Platform/Net/SpareBodies.h"
#include "Platform/Net/Transfer.h"

namespace vorn::platform {

using TransferId = std::uint64_t;
// Cleared when the client that started a transfer is gone: its transfer reports nothing more.
using OwnerFlag = std::shared_ptr<const std::atomic<bool>>;

struct ActiveTransfer;

// The options a handle was last set up with, of those that differ between transfers.
struct HandleSettings {
    bool followRedirects = false;
    bool readsHeaders = false;
    bool reportsProgress = false;
    curl_off_t maxBodyBytes = 0;
    long idleSeconds = 0;  // 0: no limit
    bool hasHeaderList = false;
    bool isGet = false;
    bool operator==(const HandleSettings&) const = default;
};

// What stays with an easy handle from one transfer to the next: the transfer its callbacks reach now (the
// handle's own address for them, set once), its error text, and the options it carries, so a transfer on
// a kept handle sets only the options that differ from those of the transfer before it.
struct HandleState {
    ActiveTransfer* transfer = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    std::optional<HandleSettings> settings;  // none: the handle holds curl's defaults (new, or reset)
};

struct ActiveTransfer {
    ActiveTransfer(TransferId transferId, TransferRequest&& transferRequest,
                   TransferCallbacks&& transferCallbacks, OwnerFlag ownerFlag);
    ~ActiveTransfer();
    ActiveTransfer(const ActiveTransfer&) = delete;
    ActiveTransfer& operator=(const ActiveTransfer&) = delete;

    // The client's callbacks.
    const TransferCallbacks& callbacks() const { return sharedCallbacks_ ? *sharedCallbacks_ : callbacks_; }
    // The same, for a report that runs on a later turn of the loop and may outlive the transfer: shared
    // from the first such report on (a transfer that reports only its end never needs them shared).
    std::shared_ptr<const TransferCallbacks> sharedCallbacks();

    TransferId id;
    TransferRequest request;
    OwnerFlag ownerAlive;
    CURL* easy = nullptr;  // owned: cleaned up with the transfer unless taken back for another one
    std::unique_ptr<HandleState> handleState;  // goes with `easy`
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    TransferResult result;
    // When the whole exchange's limit runs out; kept here rather than in curl, which would keep a timer of
    // its own for every transfer.
    std::optional<std::chrono::steady_clock::time_point> deadline;
    curl_off_t bytesSent = 0;  // of the request body, as last reported
    double lastFractionSent = -1.0;
    double lastFractionReceived = -1.0;
    bool bodyTooLarge = false;
    bool encodingRead = false;                // at the body's first piece
    std::unique_ptr<ContentDecoder> decoder;  // for a body the server folded
    std::string undecodable;                  // why the body could not be unfolded, when it could not
    bool overBytesInFlight = false;           // the body would have gone past the request's shared bound
    std::size_t bytesClaimed = 0;             // of the request's bound, for the body
    SpareBodies* spareBodies = nullptr;       // where a long body takes its storage from, when set
    // The transfer waits, paused, for room in its bound of bytes in flight. Its limit of time runs on: a
    // bound that never has room again (bytes a reader never lets go) fails it in the end, as timed out.
    bool paused = false;
    // Resumes the transfer on the main loop, once its bound has room again (set by the driver).
    std::function<void()> resumeWhenRoom;

    // Gives the body's share of the bound of bytes in flight back: the body is gone.
    void releaseClaim();
    // Hands the body's share of the bound over to the result: the body is the reader's now.
    void handOverClaim();

  private:
    TransferCallbacks callbacks_;  // moved into `sharedCallbacks_` once they are shared
    std::shared_ptr<const TransferCallbacks> sharedCallbacks_;
};

// Sets up the transfer's easy handle (and its state, made when it has none); answers an error when the
// transfer cannot even be set up (no handle, a form file that cannot be read). A handle kept from an earlier
// transfer keeps the options it has: only those that differ are set again.
std::optional<HttpError> configure(ActiveTransfer& transfer);
// Whether the transfer set options that the next transfer's set-up does not set again (a form of parts, a
// method of its own), so its handle must be reset before another transfer uses it.
bool leavesOptionsBehind(const ActiveTransfer& transfer);
// Fills in the result of a transfer curl ended with `code`.
void concludeResult(ActiveTransfer& transfer, CURLcode code);
// Hands the result to the client's `finished` callback on the main run loop.
void reportFinished(ActiveTransfer& transfer);
// Hands the result of a transfer curl has just ended to the client's `finished` callback during the loop's
// turn that saw it end, when none of the transfer's reports waits in the loop's queue (it has no callback
// but `finished`); otherwise as `reportFinished`, after them. Loop thread, outside curl's own calls.
void reportEnded(ActiveTransfer& transfer);

}  // namespace vorn::platform
