#include "Platform/Net/HttpEngine.h"

#include <curl/curl.h>

#include <map>
#include <optional>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Net/ResponseCache.h"
#include "Platform/Net/TransferClient.h"

namespace vorn::platform {
namespace {

// By value: the last handler of a joined GET takes the result over, so a long reply is not copied.
using ResultHandler = std::function<void(TransferResult result)>;

constexpr std::size_t kDefaultCacheMemoryCost = 10;
constexpr long kNotModified = 304;
constexpr std::string_view kFormBodyHeader = "Content-Type: application/x-www-form-urlencoded";

std::optional<HttpError> failureOf(const TransferResult& result) {
    if (result.error) {
        return result.error;
    }
    if (isFailureStatus(result.status)) {
        return HttpError::status(result.status);
    }
    return std::nullopt;
}

std::string joinKey(const TransferRequest& request) {
    std::string key = request.method + " " + request.url;
    for (const std::string& header : request.headers) {
        key += "\n" + header;
    }
    return key;
}

std::string withQuery(const std::string& url, const QueryParameters& parameters) {
    if (parameters.empty()) {
        return url;
    }
    return url + (contains(url, "?") ? "&" : "?") + queryString(parameters);
}

}  // namespace

std::string queryString(const QueryParameters& parameters) {
    std::vector<std::string> pairs;
    pairs.reserve(parameters.size());
    for (const auto& [key, value] : parameters) {
        pairs.push_back(escapeQueryValue(key) + "=" + escapeQueryValue(value));
    }
    return join(pairs, "&");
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

// What outlives a call: the transfers, the cache and the GETs in flight. Completions reach it through
// a weak pointer, so an engine that is gone is simply not called.
class HttpEngine::Core : public std::enable_shared_from_this<Core> {
  public:
    Duration timeout = kDefaultTimeout;
    std::size_t maxReplyBytes = kDefaultMaxReplyBytes;
    std::optional<ResponseCache> cache;

    void send(TransferRequest request, ResultHandler handler) {
        request.timeout = timeout;
        if (request.maxBodyBytes == 0) {
            request.maxBodyBytes = maxReplyBytes;
        }
        if (request.method != "GET") {
            transfers_.start(std::move(request), {.finished = std::move(handler)});
            return;
        }
        std::string key = joinKey(request);
        auto [entry, isFirst] = inFlight_.try_emplace(key);
        entry->second.push_back(std::move(handler));
        if (!isFirst) {
            return;  // joins the GET already in flight
        }
        auto finished = [weakCore = weak_from_this(), key](TransferResult result) {
            if (const auto core = weakCore.lock()) {
                core->finishJoined(key, std::move(result));
            }
        };
        transfers_.start(std::move(request), {.finished = std::move(finished)});
    }

    std::size_t waitingGetCount() const { return inFlight_.size(); }

  private:
    void finishJoined(const std::string& key, TransferResult result) {
        const auto entry = inFlight_.find(key);
        if (entry == inFlight_.end()) {
            return;
        }
        const std::vector<ResultHandler> handlers = std::move(entry->second);
        inFlight_.erase(entry);
        for (std::size_t i = 0; i + 1 < handlers.size(); ++i) {
            handlers[i](result);
        }
        if (!handlers.empty()) {
            handlers.back()(std::move(result));
        }
    }

    std::map<std::string, std::vector<ResultHandler>> inFlight_;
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

std::size_t HttpEngine::maxReplyBytes() const {
    return core_->maxReplyBytes;
}

void HttpEngine::setMaxReplyBytes(std::size_t bytes) {
    core_->maxReplyBytes = bytes;
}

void HttpEngine::useCache() {
    if (!core_->cache) {
        core_->cache.emplace(cacheDirectoryName(), cacheMemoryCost());
    }
}

bool HttpEngine::isCacheEnabled() const {
    return core_->cache.has_value();
}

std::size_t HttpEngine::cacheMemoryCost() const {
    return kDefaultCacheMemoryCost;
}

std::string HttpEngine::cacheDirectoryName() const {
    return appendingPathComponent(FileManager::defaultManager().cachesDirectory(), "HttpEngineCache");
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

std::string HttpEngine::urlForPath(std::string_view path) const {
    return "http://" + hostName_ + "/" + std::string(path);
}

void HttpEngine::requestUrl(std::string_view method, const std::string& url,
                            const QueryParameters& parameters, Completion onCompletion,
                            ErrorHandler onError) {
    TransferRequest request;
    request.method = std::string(method);
    if (request.method == "GET") {
        request.url = withQuery(url, parameters);
    } else {
        request.url = url;
        request.body = queryString(parameters);
        request.headers.emplace_back(kFormBodyHeader);
    }
    core_->send(std::move(request), [onCompletion = std::move(onCompletion),
                                     onError = std::move(onError)](TransferResult result) {
        if (const auto error = failureOf(result)) {
            onError(*error);
        } else {
            onCompletion(HttpResponse{result.status, std::move(result.body), std::move(result.headers)});
        }
    });
}

void HttpEngine::requestPath(std::string_view method, std::string_view path,
                             const QueryParameters& parameters, Completion onCompletion,
                             ErrorHandler onError) {
    requestUrl(method, urlForPath(path), parameters, std::move(onCompletion), std::move(onError));
}

std::size_t HttpEngine::waitingGetCount() const {
    return core_->waitingGetCount();
}

void HttpEngine::fetchImage(const std::string& url, ImageCompletion onCompletion, ImageErrorHandler onError) {
    fetchImage(url, true, std::move(onCompletion), std::move(onError));
}

void HttpEngine::fetchImageAfresh(const std::string& url, ImageCompletion onCompletion,
                                  ImageErrorHandler onError) {
    fetchImage(url, false, std::move(onCompletion), std::move(onError));
}

void HttpEngine::fetchImage(const std::string& url, bool useStoredCopy, ImageCompletion onCompletion,
                            ImageErrorHandler onError) {
    if (!isValidHttpUrl(url)) {
        RunLoop::main().post([url, onError = std::move(onError)] {
            onError(HttpError::network(HttpError::kBadUrl, "not a valid URL"), url);
        });
        return;
    }
    TransferRequest request;
    request.url = url;
    request.maxBodyBytes = kMaxPictureReplyBytes;
    const bool usesCache = useStoredCopy && core_->cache;
    std::optional<std::string> storedPicture;
    if (usesCache) {
        if (auto stored = core_->cache->lookup(url)) {
            if (stored->isFresh(RunLoop::main().clock().wallNow())) {
                RunLoop::main().post([onCompletion, url, picture = std::move(stored->body)] {
                    onCompletion(picture, url, true);
                });
                return;
            }
            request.headers = stored->revalidationHeaders();
            storedPicture = std::move(stored->body);
        }
    }
    // Exactly one answer: a stale stored copy waits for its revalidation, and is what the caller gets
    // when the server says it is current or cannot be reached; a changed picture replaces it.
    auto handleResult = [weakCore = std::weak_ptr<Core>(core_), url, usesCache,
                         storedPicture = std::move(storedPicture), onCompletion = std::move(onCompletion),
                         onError = std::move(onError)](const TransferResult& result) {
        if (const auto error = failureOf(result)) {
            if (storedPicture) {
                onCompletion(*storedPicture, url, true);
            } else {
                onError(*error, url);
            }
            return;
        }
        if (result.status == kNotModified) {
            if (storedPicture) {
                onCompletion(*storedPicture, url, true);
            } else {
                onError(HttpError::status(result.status), url);  // no copy of ours to be current
            }
            return;
        }
        const auto core = weakCore.lock();
        if (usesCache && core && core->cache && isStorable(result.headers)) {
            core->cache->store(
                url, cachedResponseOfReply(result.body, result.headers, RunLoop::main().clock().wallNow()));
        }
        onCompletion(result.body, url, false);
    };
    core_->send(std::move(request), std::move(handleResult));
}

}  // namespace vorn::platform
