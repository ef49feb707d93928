#include "Platform/Net/HttpEngine.h"

#include <curl/curl.h>

#include <map>
#include <optional>

#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Net/ResponseCache.h"
#include "Platform/Net/TransferClient.h"

#ifndef VORN_CACHE_DISK_ENTRIES
#define VORN_CACHE_DISK_ENTRIES 4000
#endif
#ifndef VORN_CACHE_DISK_BYTES
#define VORN_CACHE_DISK_BYTES (64 * 1024 * 1024)
#endif
#ifndef VORN_MAX_PICTURE_BYTES_IN_FLIGHT
#define VORN_MAX_PICTURE_BYTES_IN_FLIGHT (8 * 1024 * 1024)
#endif
#ifndef VORN_CACHE_MEMORY_BYTES
#define VORN_CACHE_MEMORY_BYTES (4 * 1024 * 1024)
#endif

namespace vorn::platform {
namespace {

constexpr std::size_t kDefaultCacheMemoryCost = 10;
// Most bytes pictures hold between their transfer and their reader together (a build setting): coming
// in, and waiting for their decoding. A picture alone is taken whatever its length.
constexpr std::size_t kMaxPictureBytesInFlight = VORN_MAX_PICTURE_BYTES_IN_FLIGHT;
// What a cache keeps in memory together (a build setting): a longer reply is read from its file again.
constexpr std::size_t kCacheMemoryBytes = VORN_CACHE_MEMORY_BYTES;
// What a cache folder keeps on disk (build settings): a picture seen once is not kept for good.
constexpr DiskBound kCacheDiskBound{VORN_CACHE_DISK_ENTRIES, VORN_CACHE_DISK_BYTES};
constexpr long kNotModified = 304;
constexpr std::string_view kFormBodyHeader = "Content-Type: application/x-www-form-urlencoded";

std::string joinKey(const TransferRequest& request) {
    std::size_t length = request.method.size() + 1 + request.url.size();
    for (const std::string& header : request.headers) {
        length += 1 + header.size();
    }
    std::string key;
    key.reserve(length);
    key.append(request.method).append(" ").append(request.url);
    for (const std::string& header : request.headers) {
        key.append("\n").append(header);
    }
    return key;
}

// A completion and an error handler as one handler of the transfer's result.
std::function<void(TransferResult result)> resultHandlerOf(HttpEngine::Completion onCompletion,
                                                           HttpEngine::ErrorHandler onError) {
    return [onCompletion = std::move(onCompletion), onError = std::move(onError)](TransferResult result) {
        if (const auto error = failureOf(result)) {
            onError(*error);
            return;
        }
        HttpResponse response{result.status, std::move(result.body), std::move(result.headers)};
        onCompletion(response);
        TransferClient::giveBackBody(std::move(response.body));  // read by now: its storage serves again
    };
}

void appendQuery(std::string& text, const QueryParameters& parameters) {
    bool first = true;
    for (const auto& [key, value] : parameters) {
        if (!first) {
            text += '&';
        }
        first = false;
        appendEscapedQueryValue(text, key);
        text += '=';
        appendEscapedQueryValue(text, value);
    }
}

// The query goes onto the address in place: a request's address is built once.
void appendQueryToUrl(std::string& url, const QueryParameters& parameters) {
    if (parameters.empty()) {
        return;
    }
    std::size_t length = url.size() + 1;
    for (const auto& [key, value] : parameters) {
        length += key.size() + value.size() + 2;
    }
    url.reserve(length);
    startQuery(url);
    appendQuery(url, parameters);
}

}  // namespace

std::optional<HttpError> failureOf(const TransferResult& result) {
    if (result.error) {
        return result.error;
    }
    if (isFailureStatus(result.status)) {
        return HttpError::status(result.status);
    }
    return std::nullopt;
}

void startQuery(std::string& url) {
    url += contains(url, "?") ? '&' : '?';
}

std::string queryString(const QueryParameters& parameters) {
    std::string query;
    appendQuery(query, parameters);
    return query;
}

bool isValidHttpUrl(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) {
        return false;
    }
    char* scheme = nullptr;
    if (curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
        return false;
    }
    const bool isHttp = equalsIgnoringCase(scheme, "http") || equalsIgnoringCase(scheme, "https");
    curl_free(scheme);
    return isHttp;
}

// What outlives a call: the transfers, the cache and the requests in flight. Completions reach it through
// a weak pointer, so an engine that is gone is simply not called.
class HttpEngine::Core : public std::enable_shared_from_this<Core> {
  public:
    Duration timeout = kDefaultTimeout;
    std::size_t maxReplyBytes = kDefaultMaxReplyBytes;
    bool overDeviceNetwork = true;
    std::optional<ResponseCache> cache;
    const std::shared_ptr<BytesInFlight> pictureBytesInFlight =
        std::make_shared<BytesInFlight>(kMaxPictureBytesInFlight);

    // By value: the last handler of a joined GET takes the result over, so a long reply is not copied.
    RequestId send(TransferRequest request, ResultHandler handler, RequestOwner owner) {
        const RequestId id = nextRequestId_++;
        request.timeout = timeout;
        request.overDeviceNetwork = overDeviceNetwork;
        if (request.maxBodyBytes == 0) {
            request.maxBodyBytes = maxReplyBytes;
        }
        Caller caller{id, std::move(handler), std::move(owner)};
        std::optional<std::string> key;
        if (request.method == "GET") {
            key = joinKey(request);
            if (const auto joinable = joinable_.find(*key); joinable != joinable_.end()) {
                Exchange& exchange = exchanges_.at(joinable->second);
                if (!exchange.everyCallerGaveUp()) {
                    exchange.callers.push_back(std::move(caller));
                    return id;  // joins the GET already in flight
                }
                // Nobody waits for the one in flight any more: it ends, and this one goes out afresh.
                cancelExchange(joinable->second);
            }
            joinable_.emplace(*key, id);
        }
        Exchange& exchange = exchanges_[id];
        exchange.isGet = key.has_value();
        exchange.joinKey = std::move(key);
        exchange.callers.push_back(std::move(caller));
        // `this` lives as long as the transfer can report: a client's transfers report nothing once it
        // is gone, and the client goes first of all members. The exchange stays until its transfer
        // finishes or every caller cancelled it.
        exchange.transfer =
            transfers_.start(std::move(request), {.finished = [this, id](TransferResult result) {
                                 finish(id, std::move(result));
                             }});
        return id;
    }

    // The caller leaves its exchange, which no later GET joins any more; an exchange left without
    // callers ends its transfer. The caller hears of it on a later turn, as of any end.
    void cancel(RequestId id) {
        for (auto entry = exchanges_.begin(); entry != exchanges_.end(); ++entry) {
            auto& callers = entry->second.callers;
            const auto found = std::find_if(callers.begin(), callers.end(),
                                            [id](const Caller& caller) { return caller.id == id; });
            if (found == callers.end()) {
                continue;
            }
            RunLoop::main().post([handler = std::move(found->handler)] {
                handler(TransferResult{.error = HttpError::network(HttpError::kCancelled, "cancelled")});
            });
            callers.erase(found);
            leaveJoinTable(entry->second);
            if (callers.empty()) {
                cancelExchange(entry->first);
            }
            return;
        }
    }

    std::size_t waitingGetCount() const {
        return static_cast<std::size_t>(std::count_if(exchanges_.begin(), exchanges_.end(),
                                                      [](const auto& entry) { return entry.second.isGet; }));
    }

  private:
    struct Caller {
        RequestId id = 0;
        ResultHandler handler;
        RequestOwner owner;
        bool gaveUp() const { return owner && owner->expired(); }
    };
    // One transfer and the callers waiting for it: the one that sent it, then those that joined it, in
    // their order.
    struct Exchange {
        TransferClient::TransferId transfer = 0;
        std::vector<Caller> callers;
        // While the key is set, an identical GET joins the exchange.
        std::optional<std::string> joinKey;
        bool isGet = false;

        bool everyCallerGaveUp() const {
            return std::all_of(callers.begin(), callers.end(),
                               [](const Caller& caller) { return caller.gaveUp(); });
        }
    };

    void leaveJoinTable(Exchange& exchange) {
        if (exchange.joinKey) {
            joinable_.erase(*exchange.joinKey);
            exchange.joinKey.reset();
        }
    }

    // The exchange's transfer ends unreported; callers still in it are not called.
    void cancelExchange(RequestId exchangeId) {
        const auto found = exchanges_.find(exchangeId);
        leaveJoinTable(found->second);
        transfers_.cancel(found->second.transfer);
        exchanges_.erase(found);
    }

    // A handler may end the engine, and this with it: nothing of this is touched once they run. The last
    // handler takes the result over.
    void finish(RequestId exchangeId, TransferResult result) {
        const auto found = exchanges_.find(exchangeId);
        if (found == exchanges_.end()) {
            return;  // cancelled
        }
        Exchange exchange = std::move(found->second);
        leaveJoinTable(exchange);
        exchanges_.erase(found);
        const std::vector<Caller>& callers = exchange.callers;
        for (std::size_t i = 0; i + 1 < callers.size(); ++i) {
            callers[i].handler(result);
        }
        callers.back().handler(std::move(result));
    }

    RequestId nextRequestId_ = 1;
    std::map<RequestId, Exchange> exchanges_;
    std::map<std::string, RequestId, std::less<>> joinable_;
    TransferClient transfers_;  // last: stopped before the rest goes
};

HttpEngine::HttpEngine(std::string hostName)
    : hostName_(std::move(hostName)), core_(std::make_shared<Core>()) {}

HttpEngine::~HttpEngine() = default;

Duration HttpEngine::timeoutInterval() const {
    return core_->timeout;
}

void HttpEngine::setTimeoutInterval(Duration timeout) {
    core_->timeout = timeout;
}

void HttpEngine::setUsesDeviceNetwork(bool uses) {
    core_->overDeviceNetwork = uses;
}

std::size_t HttpEngine::maxReplyBytes() const {
    return core_->maxReplyBytes;
}

void HttpEngine::setMaxReplyBytes(std::size_t bytes) {
    core_->maxReplyBytes = bytes;
}

void HttpEngine::setMaxPictureBytesInFlight(std::size_t bytes) {
    core_->pictureBytesInFlight->setLimit(bytes);
}

std::size_t HttpEngine::pictureBytesInFlight() const {
    return core_->pictureBytesInFlight->held();
}

void HttpEngine::useCache() {
    if (!core_->cache) {
        core_->cache.emplace(cacheDirectoryName(), cacheMemoryCost(), kCacheDiskBound, kCacheMemoryBytes);
    }
}

bool HttpEngine::isCacheEnabled() const {
    return core_->cache.has_value();
}

std::size_t HttpEngine::cacheMemoryCost() const {
    return kDefaultCacheMemoryCost;
}

std::string HttpEngine::cacheDirectoryName() const {
    return appendingPathComponent(FileManager::defaultManager().cachesDirectory(), kHttpEngineCacheFolder);
}

bool HttpEngine::keepsReplyHeaders() const {
    return true;
}

void HttpEngine::emptyCache() {
    if (core_->cache) {
        core_->cache->empty();
    }
}

void HttpEngine::forgetStoredReply(const std::string& url) {
    if (core_->cache) {
        core_->cache->remove(url);
    }
}

std::string HttpEngine::urlForPath(std::string_view path, std::size_t moreBytes) const {
    constexpr std::string_view kScheme = "http://";
    std::string url;
    url.reserve(kScheme.size() + hostName_.size() + 1 + path.size() + moreBytes);
    url.append(kScheme).append(hostName_).append("/").append(path);
    return url;
}

HttpEngine::RequestId HttpEngine::requestUrl(std::string_view method, std::string url,
                                             const QueryParameters& parameters, Completion onCompletion,
                                             ErrorHandler onError) {
    std::string formBody;
    if (method == "GET") {
        appendQueryToUrl(url, parameters);
    } else {
        formBody = queryString(parameters);
    }
    return sendRequest(method, std::move(url), std::move(formBody),
                       resultHandlerOf(std::move(onCompletion), std::move(onError)));
}

HttpEngine::RequestId HttpEngine::requestPath(std::string_view method, std::string_view path,
                                              const QueryParameters& parameters, Completion onCompletion,
                                              ErrorHandler onError) {
    return requestUrl(method, urlForPath(path), parameters, std::move(onCompletion), std::move(onError));
}

void HttpEngine::cancelRequest(RequestId id) {
    core_->cancel(id);
}

HttpEngine::RequestId HttpEngine::sendRequest(std::string_view method, std::string url, std::string formBody,
                                              ResultHandler onResult, RequestOwner owner) {
    TransferRequest request;
    request.method = std::string(method);
    request.url = std::move(url);
    request.keepsHeaders = keepsReplyHeaders();
    if (request.method != "GET") {
        request.body = std::move(formBody);
        request.headers.emplace_back(kFormBodyHeader);
    }
    return core_->send(std::move(request), std::move(onResult), std::move(owner));
}

std::size_t HttpEngine::waitingGetCount() const {
    return core_->waitingGetCount() + *answersInPreparation_;
}

HttpEngine::AnswerInPreparation HttpEngine::prepareAnswer() {
    ++*answersInPreparation_;
    // The count outlives the engine when an answer does: the last copy of the answer lowers it.
    return {answersInPreparation_.get(), [count = answersInPreparation_](const void*) {
                --*count;
            }};
}

namespace {

// A reader that is done with the bytes once its completion returns: their share goes with them.
HttpEngine::HeldImageCompletion heldUntilAnswered(HttpEngine::ImageCompletion onCompletion) {
    return [onCompletion = std::move(onCompletion)](std::string picture, const std::string& url, bool inCache,
                                                    const BytesInFlight::Held&) {
        onCompletion(std::move(picture), url, inCache);
    };
}

}  // namespace

void HttpEngine::fetchImage(const std::string& url, ImageCompletion onCompletion, ImageErrorHandler onError) {
    fetchImage(url, true, heldUntilAnswered(std::move(onCompletion)), std::move(onError));
}

void HttpEngine::fetchImageAfresh(const std::string& url, ImageCompletion onCompletion,
                                  ImageErrorHandler onError) {
    fetchImage(url, false, heldUntilAnswered(std::move(onCompletion)), std::move(onError));
}

void HttpEngine::fetchHeldImage(const std::string& url, HeldImageCompletion onCompletion,
                                ImageErrorHandler onError, bool useStoredCopy) {
    fetchImage(url, useStoredCopy, std::move(onCompletion), std::move(onError));
}

bool HttpEngine::hasRoomForPictures(std::function<void()> wake) {
    return core_->pictureBytesInFlight->hasRoom(std::move(wake));
}

void HttpEngine::fetchImage(const std::string& url, bool useStoredCopy, HeldImageCompletion onCompletion,
                            ImageErrorHandler onError) {
    // Answers handed over on a later turn count as waiting until then.
    if (!isValidHttpUrl(url)) {
        RunLoop::main().post([url, onError = std::move(onError), answer = prepareAnswer()] {
            onError(HttpError::network(HttpError::kBadUrl, "not a valid URL"), url);
        });
        return;
    }
    TransferRequest request;
    request.url = url;
    request.maxBodyBytes = kMaxPictureReplyBytes;
    request.bytesInFlight = core_->pictureBytesInFlight;
    const bool usesCache = useStoredCopy && core_->cache;
    bool hasStoredCopy = false;
    if (usesCache) {
        if (const auto stored = core_->cache->lookupWithoutBody(url)) {
            auto picture =
                stored->isFresh(RunLoop::main().clock().wallNow()) ? core_->cache->lookup(url) : std::nullopt;
            if (picture) {
                // Bytes read into memory for their reader count in the bound too, so that transfers
                // wait while they are held.
                auto held = BytesInFlight::take(core_->pictureBytesInFlight, picture->body.size());
                RunLoop::main().post([onCompletion, url, picture = std::move(picture->body),
                                      held = std::move(held), answer = prepareAnswer()]() mutable {
                    onCompletion(std::move(picture), url, true, std::move(held));
                });
                return;
            }
            request.headers = stored->revalidationHeaders();
            hasStoredCopy = true;
        }
    }
    // Exactly one answer: a stale stored copy waits for its revalidation, and is what the caller gets
    // when the server says it is current or cannot be reached; a changed picture replaces it. The stored
    // copy is read only then (when it turns out to be needed), and counts in the bound from then on.
    // The body moves from the transfer to the completion, through the cache, without a copy.
    auto handOverStored = [weakCore = std::weak_ptr<Core>(core_), url](const HeldImageCompletion& complete,
                                                                       const ImageErrorHandler& fail,
                                                                       const HttpError& error) {
        const auto core = weakCore.lock();
        auto stored = core && core->cache ? core->cache->lookup(url) : std::nullopt;
        if (!stored) {
            fail(error, url);  // gone from the cache meanwhile
            return;
        }
        auto held = BytesInFlight::take(core->pictureBytesInFlight, stored->body.size());
        complete(std::move(stored->body), url, true, std::move(held));
    };
    auto handleResult = [weakCore = std::weak_ptr<Core>(core_), url, usesCache, hasStoredCopy,
                         handOverStored = std::move(handOverStored), onCompletion = std::move(onCompletion),
                         onError = std::move(onError)](TransferResult result) mutable {
        if (const auto error = failureOf(result)) {
            if (hasStoredCopy) {
                handOverStored(onCompletion, onError, *error);
            } else {
                onError(*error, url);
            }
            return;
        }
        if (result.status == kNotModified) {
            const HttpError notModified = HttpError::status(result.status);
            if (hasStoredCopy) {
                handOverStored(onCompletion, onError, notModified);
            } else {
                onError(notModified, url);  // no copy of ours to be current
            }
            return;
        }
        const auto core = weakCore.lock();
        if (usesCache && core && core->cache && isStorable(result.headers)) {
            CachedResponse reply = cachedResponseOfReply(std::move(result.body), result.headers,
                                                         RunLoop::main().clock().wallNow());
            core->cache->store(url, reply);
            result.body = std::move(reply.body);
        }
        onCompletion(std::move(result.body), url, false, std::move(result.heldBytes));
    };
    core_->send(std::move(request), std::move(handleResult), std::nullopt);
}

}  // namespace vorn::platform
