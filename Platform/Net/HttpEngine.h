// The HTTP client of the request and picture engines: operations on a path under one host (or on whole
// URLs), joined duplicate GETs, a response cache and cache-first picture fetching. Transfers and
// every completion and error run on the main run loop.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Foundation/Clock.h"
#include "Platform/Net/HttpError.h"
#include "Platform/Net/Transfer.h"

#ifndef VORN_MAX_REPLY_BYTES
#define VORN_MAX_REPLY_BYTES (4 * 1024 * 1024)
#endif
#ifndef VORN_MAX_PICTURE_REPLY_BYTES
#define VORN_MAX_PICTURE_REPLY_BYTES (16 * 1024 * 1024)
#endif

namespace vorn::platform {

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    long status = 0;
    std::string body;
    HeaderFields headers;
};

// The error a transfer's result stands for: the transfer's own, or a failure status (400 to 599).
std::optional<HttpError> failureOf(const TransferResult& result);

// Starts an address's query: a "?", or an "&" after the query the address has already.
void startQuery(std::string& url);
// "key=value" pairs joined by "&", keys and values through the query-value escaper.
std::string queryString(const QueryParameters& parameters);
// Whether the text is an http or https address that a transfer can be made for.
bool isValidHttpUrl(std::string_view text);

class HttpEngine {
  public:
    using Completion = std::function<void(const HttpResponse& response)>;
    using ErrorHandler = std::function<void(const HttpError& error)>;
    // The picture's bytes are the completion's own, to move on rather than copy.
    using ImageCompletion = std::function<void(std::string picture, const std::string& url, bool inCache)>;
    using ImageErrorHandler = std::function<void(const HttpError& error, const std::string& url)>;
    // A picture's bytes with their share of the bound of picture bytes: a reader that keeps the bytes a
    // while (to decode them on another thread) keeps the share until it lets the bytes go.
    using HeldImageCompletion = std::function<void(std::string picture, const std::string& url, bool inCache,
                                                   BytesInFlight::Held held)>;

    // Names one caller's request, to cancel it.
    using RequestId = std::uint64_t;
    // The owner a caller's callbacks are tied to, if any: once it is gone the caller has given up, and an
    // identical GET sent later no longer joins the request it waited for.
    using RequestOwner = std::optional<std::weak_ptr<const void>>;

    static constexpr Duration kDefaultTimeout{20.0};
    // Longest reply body accepted (build settings): a longer one ends the request with the error
    // kDataLengthExceedsMaximum instead of filling the memory.
    static constexpr std::size_t kDefaultMaxReplyBytes = VORN_MAX_REPLY_BYTES;
    static constexpr std::size_t kMaxPictureReplyBytes = VORN_MAX_PICTURE_REPLY_BYTES;

    // `hostName` is a host with an optional port and path prefix, without the scheme ("example.com/app");
    // empty for an engine that only works on whole URLs.
    explicit HttpEngine(std::string hostName = {});
    virtual ~HttpEngine();
    HttpEngine(const HttpEngine&) = delete;
    HttpEngine& operator=(const HttpEngine&) = delete;

    const std::string& hostName() const { return hostName_; }
    // Each request's limit for its whole exchange, taken when it is sent.
    Duration timeoutInterval() const;
    void setTimeoutInterval(Duration timeout);
    // False for an engine that speaks in another party's name, not the device's (see
    // `TransferRequest::overDeviceNetwork`); true by default.
    void setUsesDeviceNetwork(bool uses);
    // The limit of requests (pictures have their own, kMaxPictureReplyBytes).
    std::size_t maxReplyBytes() const;
    void setMaxReplyBytes(std::size_t bytes);
    // The bound of the bytes of pictures between their transfer and their reader (a build setting): a
    // picture that does not fit waits for room, its transfer paused; and what they hold now.
    void setMaxPictureBytesInFlight(std::size_t bytes);
    std::size_t pictureBytesInFlight() const;

    // Turns the response cache on, with `cacheMemoryCost` entries in memory (of kCacheMemoryBytes
    // together at most) and the folder `cacheDirectoryName`.
    void useCache();
    bool isCacheEnabled() const;
    virtual std::size_t cacheMemoryCost() const;
    virtual std::string cacheDirectoryName() const;  // default: "HttpEngineCache" under the caches folder
    // Whether the replies of `requestUrl` and `requestPath` carry their header fields (default: yes); an
    // engine whose readers use only the body answers no, and its replies come without them.
    virtual bool keepsReplyHeaders() const;
    // Drops the memory part and deletes every file of the cache folder.
    void emptyCache();
    // Forgets the stored reply of one address (a picture that turned out damaged, say): the next fetch
    // asks the server for it unconditionally.
    void forgetStoredReply(const std::string& url);

    // "http://" + host + "/" + path, with room for `moreBytes` more (a query to come).
    std::string urlForPath(std::string_view path, std::size_t moreBytes = 0) const;

    // GET puts the parameters into the query; other methods send them as a form body. Success is any
    // status outside 400 to 599; a GET equal to one still in flight joins it, unless every caller of that
    // one cancelled it or gave up.
    RequestId requestUrl(std::string_view method, std::string url, const QueryParameters& parameters,
                         Completion onCompletion, ErrorHandler onError);
    RequestId requestPath(std::string_view method, std::string_view path, const QueryParameters& parameters,
                          Completion onCompletion, ErrorHandler onError);
    // The caller stops waiting: its error handler hears kCancelled on a later turn (nothing, when its
    // answer came first). A GET others joined goes on for them, but no later GET joins it; a request
    // nobody waits for any more ends its transfer, so an identical one sent later goes out afresh.
    void cancelRequest(RequestId id);

    // A picture by URL, answered exactly once. With the cache on, a fresh stored copy is handed over at
    // once (in-cache flag set); a stale one is revalidated first and handed over when the server says it
    // is current or cannot be reached, a changed picture instead of it. An address that is not a valid
    // URL reaches the error handler.
    void fetchImage(const std::string& url, ImageCompletion onCompletion, ImageErrorHandler onError);
    // The same, always from the network, and the reply is not stored.
    void fetchImageAfresh(const std::string& url, ImageCompletion onCompletion, ImageErrorHandler onError);

    // GETs sent and not answered yet (joined ones count once), and answers still being prepared once
    // their transfer ended (see `prepareAnswer`).
    std::size_t waitingGetCount() const;

  protected:
    // A picture's bytes with their share of the bound of picture bytes (see `fetchHeldImage`). Without
    // `useStoredCopy`, from the network and not stored (for a caller that keeps the bytes itself).
    void fetchHeldImage(const std::string& url, HeldImageCompletion onCompletion, ImageErrorHandler onError,
                        bool useStoredCopy = true);
    // Whether the picture bytes held are under their bound; when not, `wake` is called on the main loop
    // once some are let go of.
    bool hasRoomForPictures(std::function<void()> wake);

    using ResultHandler = std::function<void(TransferResult result)>;
    // A request with its address (and query or form body) made, whose transfer's result is handed over as
    // it is, to an engine that reads its replies its own way. The handler tells a failure by `failureOf`,
    // and may give the body's storage back (`TransferClient::giveBackBody`) once it is read.
    RequestId sendRequest(std::string_view method, std::string url, std::string formBody,
                          ResultHandler onResult, RequestOwner owner = std::nullopt);

    // Held while an answer is still being made after its transfer ended (a picture decoding off the main
    // thread): until the last copy goes, the answer counts among the waiting GETs. Main thread only.
    using AnswerInPreparation = std::shared_ptr<const void>;
    AnswerInPreparation prepareAnswer();

  private:
    class Core;
    void fetchImage(const std::string& url, bool useStoredCopy, HeldImageCompletion onCompletion,
                    ImageErrorHandler onError);

    std::string hostName_;
    std::shared_ptr<Core> core_;
    std::shared_ptr<std::size_t> answersInPreparation_ = std::make_shared<std::size_t>(0);
};

}  // namespace vorn::platform
