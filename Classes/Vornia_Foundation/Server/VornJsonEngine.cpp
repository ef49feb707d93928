/*
 * Turns a named server action and its parameters into one HTTP request, and hands the unwrapped,
 * parsed reply to the caller. The submissions lead to `submitDictionary` or `submitTexts`, which
 * differ in how they write the query, and both end in `sendWithQuery`, where the address or form
 * body and the handler of the result are made. A text list that repeats a key, or holds a key of
 * the engine's own, takes the dictionary path instead. The added pairs are written when the
 * project id is set and then copied into text requests, so `setProjectId` has to run before the
 * requests that should carry the id.
 */
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"

#include <type_traits>
#include <utility>

#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"
#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/OwnedCallback.h"
#include "Platform/Net/TransferClient.h"

namespace vorn {
namespace {

// Answers a reference, so that `sharedEngine` and `resetSharedEngine` read and replace the same
// pointer. It starts out null and is made on first use.
std::shared_ptr<VornJsonEngine>& sharedSlot() {
    static std::shared_ptr<VornJsonEngine> engine;
    return engine;
}

// "jsoncallback" and "appId", which every request adds to its parameters.
constexpr std::size_t kAddedEntries = 2;
// What an address is made with room for, so a usual query goes on without moving it.
constexpr std::size_t kRoomForQuery = 128;

// How a parameter value travels in a query: texts as they are, numbers printed, flags as 1 or 0,
// lists and records as JSON text; escaped as it is written.
void appendParameterText(std::string& query, const platform::Dictionary& value) {
    if (value.is_string()) {
        platform::appendEscapedQueryValue(query, value.get_ref<const std::string&>());
    } else if (value.is_boolean()) {
        // A single "1" or "0" needs no escaping, so it goes straight into the text.
        query += value.get<bool>() ? '1' : '0';
    } else if (value.is_object() || value.is_array()) {
        // JSON text is full of quotes and braces, which have to be escaped like those of a plain
        // text.
        platform::appendEscapedQueryValue(query, value.dump());
    } else {
        // What is left here is numbers and null.
        platform::appendEscapedQueryValue(query, platform::stringValue(value));
    }
}

// An "&" unless the query starts here (escaped keys and values hold no "?" or "&" of their own).
void separatePair(std::string& query) {
    // An empty text is the start of a form body or of the added pairs. The emptiness test comes
    // first because `back()` needs at least one character.
    if (!query.empty() && query.back() != '?' && query.back() != '&') {
        query += '&';
    }
}

// "key=value", escaped.
template <typename WriteValue>
void appendPair(std::string& query, std::string_view key, const WriteValue& writeValue) {
    // The value is written by the callback directly into the query, with no text made in between,
    // so the callback must do its own escaping. After "a=1", the key "page" with the value 2 gives
    // "a=1&page=2".
    separatePair(query);
    platform::appendEscapedQueryValue(query, key);
    query += '=';
    writeValue(query);
}

// The caller's parameters written once, straight from the dictionary, onto the end of `query`.
void appendQueryText(std::string& query, const platform::Dictionary& params) {
    // An estimate made in a pass of its own, so that the text grows at most a few times while the
    // pairs are written.
    std::size_t plainLength = 0;  // of texts that need no escaping, as most do
    for (const auto& [key, value] : params.items()) {
        // The 2 stands for "=" and "&", the 8 is a guess for a value that is not a text. "tabId"
        // with the text "12" counts 5 + 2 + 2 = 9. Escaping can make the real text longer, and the
        // string then simply grows.
        plainLength += key.size() + 2 + (value.is_string() ? value.get_ref<const std::string&>().size() : 8);
    }
    query.reserve(query.size() + plainLength);
    for (const auto& [key, value] : params.items()) {
        appendPair(query, key, [&value](std::string& text) { appendParameterText(text, value); });
    }
}

// Whether texts can go into a query as they are: every key once, and none that the engine sets itself.
bool goesAsItIs(platform::TextEntries params) {
    for (auto entry = params.begin(); entry != params.end(); ++entry) {
        // The engine adds these keys itself, so letting the caller's pass would put the key into
        // the query twice.
        if (entry->first == kJsonCallbackKey || entry->first == kAppIdKey) {
            return false;
        }
        // Compares with the earlier entries only, which needs no extra storage and suits short
        // lists: four entries take at most 6 comparisons.
        for (auto earlier = params.begin(); earlier != entry; ++earlier) {
            if (earlier->first == entry->first) {
                return false;
            }
        }
    }
    return true;
}

// The code is compared only within the network domain, since a number means nothing without its
// domain.
bool isCancellation(const platform::HttpError& error) {
    return error.domain == platform::HttpErrorDomain::Network &&
           error.code == platform::HttpError::kCancelled;
}

// Every screen's request fails through here, so each failure is told once, whatever the screen does with
// it: the address without its query (parameters may hold a password), and why. A request the program
// cancelled did not fail; a reply refused for its size was told by the transfer that refused it.
void logFailedRequest(const std::string& address, const platform::HttpError& error) {
    if (isCancellation(error) || (error.domain == platform::HttpErrorDomain::Network &&
                                  error.code == platform::HttpError::kDataLengthExceedsMaximum)) {
        return;
    }
    platform::logFormat("request to %@ failed: %@", address, error.description);
}

// An unreachable server raises both counters, so `unreachable` is a part of `failed` and must not
// be added to it. A cancelled request changes neither.
void countFailure(VornJsonEngine::RequestEnds& ends, const platform::HttpError& error) {
    if (isCancellation(error)) {
        return;
    }
    ++ends.failed;
    if (error.isUnreachable()) {
        ++ends.unreachable;
    }
}

}  // namespace

// The first engine stays until `resetSharedEngine`, even one made without a host by the overload
// below. Start-up therefore has to name the host before other code asks for the engine, or else
// reset it.
std::shared_ptr<VornJsonEngine> VornJsonEngine::sharedEngine(std::string_view hostName) {
    auto& engine = sharedSlot();
    if (!engine) {
        engine = std::make_shared<VornJsonEngine>(std::string(hostName));
    }
    return engine;
}

std::shared_ptr<VornJsonEngine> VornJsonEngine::sharedEngine() {
    return sharedEngine("");
}

// Code that still holds the old engine keeps it alive through its own pointer. The new one starts
// without a project id and with its counters at zero.
std::shared_ptr<VornJsonEngine> VornJsonEngine::resetSharedEngine(std::string_view hostName) {
    sharedSlot() = std::make_shared<VornJsonEngine>(std::string(hostName));
    return sharedSlot();
}

VornJsonEngine::VornJsonEngine(std::string hostName) : HttpEngine(std::move(hostName)) {
    // Not a mere default: this call writes the callback pair into `addedEntries_`, without which
    // text requests sent before a project id is set would lack "jsoncallback".
    setProjectId(std::nullopt);
}

std::string VornJsonEngine::cacheDirectoryName() const {
    return platform::appendingPathComponent(platform::FileManager::defaultManager().cachesDirectory(),
                                            platform::kJsonEngineCacheFolder);
}

bool VornJsonEngine::keepsReplyHeaders() const {
    return false;
}

VornJsonEngine::RequestId VornJsonEngine::submitRequest(std::string_view action, platform::Dictionary* params,
                                                        Completion onCompletion, ErrorHandler onError,
                                                        std::string_view method) {
    return submitRequest(action, params, std::move(onCompletion), std::move(onError), method, true);
}

VornJsonEngine::RequestId VornJsonEngine::submitRequest(std::weak_ptr<const void> owner,
                                                        std::string_view action, platform::Dictionary* params,
                                                        Completion onCompletion, ErrorHandler onError,
                                                        std::string_view method) {
    // The owner is used twice: around both callbacks, so that they stay silent once it is gone,
    // and on the request itself, so that the base engine knows who waits for it.
    return submitDictionary(action, params, platform::whileAlive(owner, std::move(onCompletion)),
                            platform::whileAlive(owner, std::move(onError)), method, true, owner);
}

VornJsonEngine::RequestId VornJsonEngine::submitRequest(std::string_view action, platform::Dictionary* params,
                                                        Completion onCompletion, ErrorHandler onError,
                                                        std::string_view method, bool emptiesCache) {
    return submitDictionary(action, params, std::move(onCompletion), std::move(onError), method, emptiesCache,
                            std::nullopt);
}

VornJsonEngine::RequestId VornJsonEngine::submitRequestKeepingText(std::weak_ptr<const void> owner,
                                                                   std::string_view action,
                                                                   platform::Dictionary* params,
                                                                   CompletionWithText onCompletion,
                                                                   ErrorHandler onError) {
    // Keeping the text is offered for GET alone, and the response cache is emptied as for the
    // plain submission.
    return submitDictionary(action, params, platform::whileAlive(owner, std::move(onCompletion)),
                            platform::whileAlive(owner, std::move(onError)), "GET", true, owner);
}

// Completes the caller's dictionary in place, then sends it. The pointer is used only until this
// method returns, so the dictionary need not outlive the call. A null pointer is allowed and gives
// a request without a query.
template <typename OnReply>
VornJsonEngine::RequestId VornJsonEngine::submitDictionary(std::string_view action,
                                                           platform::Dictionary* params, OnReply onCompletion,
                                                           ErrorHandler onError, std::string_view method,
                                                           bool emptiesCache, RequestOwner owner) {
    if (params != nullptr) {
        // The lines below need a record. A list, a number or null is replaced by an empty one, so
        // the request still goes out with the added entries.
        if (!params->is_object()) {
            platform::logFormat("request %@: the parameters are not a dictionary and are not sent", action);
            *params = platform::Dictionary::object();
        }
        // Room for the two entries every request adds, so the caller's entries move once at most.
        auto& entries = params->get_ref<platform::Dictionary::object_t&>();
        entries.reserve(entries.size() + kAddedEntries);
        (*params)[std::string(kJsonCallbackKey)] = kJsonCallbackName;
        // With a project id, an "appId" of the caller's is overwritten. Without one, the caller's
        // own "appId" stays and is sent.
        if (projectId_) {
            (*params)[std::string(kAppIdKey)] = *projectId_;
        }
    }
    // Done before the request is sent, so that no reply stored earlier can answer it.
    if (emptiesCache) {
        emptyCache();
    }
    // Capturing the bare pointer is enough, because `sendWithQuery` calls this before it returns
    // and the request keeps the finished text.
    const auto writeQuery = [params](std::string& query) {
        if (params != nullptr) {
            appendQueryText(query, *params);
        }
    };
    return sendWithQuery(method, action, writeQuery, std::move(onCompletion), std::move(onError),
                         std::move(owner));
}

VornJsonEngine::RequestId VornJsonEngine::submitRequest(std::string_view action, platform::TextEntries params,
                                                        Completion onCompletion, ErrorHandler onError,
                                                        std::string_view method) {
    return submitTexts(action, params, std::move(onCompletion), std::move(onError), method, std::nullopt);
}

VornJsonEngine::RequestId VornJsonEngine::submitRequestKeepingText(std::weak_ptr<const void> owner,
                                                                   std::string_view action,
                                                                   platform::TextEntries params,
                                                                   CompletionWithText onCompletion,
                                                                   ErrorHandler onError) {
    return submitTexts(action, params, platform::whileAlive(owner, std::move(onCompletion)),
                       platform::whileAlive(owner, std::move(onError)), "GET", owner);
}

template <typename OnReply>
VornJsonEngine::RequestId VornJsonEngine::submitTexts(std::string_view action, platform::TextEntries params,
                                                      OnReply onCompletion, ErrorHandler onError,
                                                      std::string_view method, RequestOwner owner) {
    // In a dictionary a key exists once, which settles repeated keys, and the engine's values
    // replace the caller's. {{"a", "1"}, {"a", "2"}} goes this way. The local dictionary may end
    // with this block, since its text is written during the call.
    if (!goesAsItIs(params)) {
        platform::Dictionary dictionary = platform::textDictionary(params, kAddedEntries);
        return submitDictionary(action, &dictionary, std::move(onCompletion), std::move(onError), method,
                                true, std::move(owner));
    }
    // The dictionary path above empties the cache itself through its `true`, so both paths do it
    // once.
    emptyCache();
    // Runs before this method returns, so the list and its texts need to live no longer than the
    // call.
    const auto writeQuery = [this, params](std::string& query) {
        for (const auto& [key, value] : params) {
            appendPair(query, key,
                       [value](std::string& text) { platform::appendEscapedQueryValue(text, value); });
        }
        // The added pairs come last, and an empty list still gets them, unlike a null dictionary.
        appendAddedEntries(query);
    };
    return sendWithQuery(method, action, writeQuery, std::move(onCompletion), std::move(onError),
                         std::move(owner));
}

VornJsonEngine::RequestId VornJsonEngine::submitRequest(std::weak_ptr<const void> owner,
                                                        std::string_view action, platform::TextEntries params,
                                                        Completion onCompletion, ErrorHandler onError,
                                                        std::string_view method) {
    return submitTexts(action, params, platform::whileAlive(owner, std::move(onCompletion)),
                       platform::whileAlive(owner, std::move(onError)), method, owner);
}

// Rebuilds the added pairs as a whole. `projectId_` is set first because the second pair is
// written from it, and the old text is cleared because `appendPair` would go on behind it.
// Requests already sent keep the id they left with.
void VornJsonEngine::setProjectId(std::optional<std::string> projectId) {
    projectId_ = std::move(projectId);
    addedEntries_.clear();
    // The callback name is written as it is, so it must consist of characters that need no
    // escaping.
    appendPair(addedEntries_, kJsonCallbackKey, [](std::string& text) { text += kJsonCallbackName; });
    if (projectId_) {
        appendPair(addedEntries_, kAppIdKey,
                   [this](std::string& text) { platform::appendEscapedQueryValue(text, *projectId_); });
    }
}

void VornJsonEngine::appendAddedEntries(std::string& query) const {
    separatePair(query);
    // Already escaped: escaping it again would turn a "%" into "%25".
    query += addedEntries_;
}

// Builds the handler of the result first, then the request. The handler owns copies of the action
// and the address, since the views passed in may end with the call, and shares the counters, since
// the engine may end before the reply comes.
template <typename WriteQuery, typename OnReply>
VornJsonEngine::RequestId VornJsonEngine::sendWithQuery(std::string_view method, std::string_view action,
                                                        const WriteQuery& writeQuery, OnReply onCompletion,
                                                        ErrorHandler onError, RequestOwner owner) {
    auto onResult = [onCompletion = std::move(onCompletion), onError = std::move(onError),
                     action = std::string(action), address = urlForPath(action),
                     ends = requestEnds_](platform::TransferResult result) {
        // A failure ends here. It is logged and counted before `onError` runs, so a callback that
        // reads `requestEnds` finds its own request included.
        if (const auto error = platform::failureOf(result)) {
            logFailedRequest(address, *error);
            countFailure(*ends, *error);
            onError(*error);
            return;
        }
        // Counts a reply that arrived, before it is read: one that the server refused, or that
        // does not parse, is still an answer.
        ++ends->answered;
        ReplyReading reading = readWrappedReply(result.body);
        logRefusedReply(action, reading);
        // Decided at compile time by the exact type. A two-argument lambda passed in place of
        // `CompletionWithText` would fall into the other branch and not compile.
        if constexpr (std::is_same_v<OnReply, CompletionWithText>) {
            onCompletion(std::move(reading.value), reading.text);
        } else {
            onCompletion(std::move(reading.value));
        }
        // Has to stay behind the callback: the text handed over is valid during the call, and
        // reusing the body's storage sooner could change it while it is being read.
        platform::TransferClient::giveBackBody(std::move(result.body));  // read: its storage serves again
    };
    // Compared letter by letter, so the method must be given in capitals. For "POST" the address
    // stays bare and "a=1&b=2" travels as the body.
    if (method != "GET") {
        std::string formBody;
        writeQuery(formBody);
        return sendRequest(method, urlForPath(action), std::move(formBody), std::move(onResult),
                           std::move(owner));
    }
    // The query is written into the address itself: one text, made once.
    std::string url = urlForPath(action, kRoomForQuery);
    // Two lengths are kept, before and after the query is started. If the bare address has 40
    // characters and the start adds one, a size still at 41 after writing means that nothing was
    // written, and the address is cut back to 40.
    const std::size_t bare = url.size();
    platform::startQuery(url);
    const std::size_t queryStart = url.size();
    writeQuery(url);
    if (url.size() == queryStart) {
        url.resize(bare);  // no parameters: no query
    }
    return sendRequest(method, std::move(url), {}, std::move(onResult), std::move(owner));
}

platform::Dictionary VornJsonEngine::toValue(std::optional<std::string_view> text) {
    return jsonValueOfText(text);
}

}  // namespace vorn
