// The request engine of every module: a named server action sent as a GET under the server base, with
// the callback name and the project id added, and the reply unwrapped and parsed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"
#include "Platform/Net/HttpEngine.h"

namespace vorn {

class VornJsonEngine : public platform::HttpEngine {
  public:
    // The parsed reply: a JSON object, a JSON array, or JSON null when the reply carried nothing. It is
    // handed over: a callback may move from it (a long list is then never copied on its way to a screen).
    using Completion = std::function<void(platform::Dictionary&& reply)>;
    // The same with the reply's JSON text as it came (the callback wrapper removed), valid during the call.
    using CompletionWithText = std::function<void(platform::Dictionary&& reply, std::string_view text)>;
    using ErrorHandler = platform::HttpEngine::ErrorHandler;
    using RequestId = platform::HttpEngine::RequestId;
    using RequestOwner = platform::HttpEngine::RequestOwner;

    // The first call creates the engine for `hostName` (the server base, "<host>/Vornia"); later calls
    // answer the same engine and ignore the argument.
    static std::shared_ptr<VornJsonEngine> sharedEngine(std::string_view hostName);
    // The shared engine; one without a host name when none exists yet.
    static std::shared_ptr<VornJsonEngine> sharedEngine();
    // Replaces the shared engine by a new one for `hostName` (a new start-up, or a test).
    static std::shared_ptr<VornJsonEngine> resetSharedEngine(std::string_view hostName);

    explicit VornJsonEngine(std::string hostName);

    // "JsonEngineCache" under the caches folder: a folder of its own, so that emptying it before every
    // request never touches the pictures of the picture engine.
    std::string cacheDirectoryName() const override;
    // Its completions see the parsed body only.
    bool keepsReplyHeaders() const override;

    // The project id every request carries as "appId"; none leaves "appId" out.
    void setProjectId(std::optional<std::string> projectId);
    const std::optional<std::string>& projectId() const { return projectId_; }

    // Adds "jsoncallback" and "appId" to `params` (the caller sees them there afterwards), empties the
    // response cache and queues the request. Exactly one of the two callbacks runs later, on the main
    // run loop. Without a dictionary the request carries no parameters at all. The answer names the
    // request for `cancelRequest`.
    RequestId submitRequest(std::string_view action, platform::Dictionary* params, Completion onCompletion,
                            ErrorHandler onError, std::string_view method = "GET");
    // The same; the response cache is emptied only when `emptiesCache` is set.
    RequestId submitRequest(std::string_view action, platform::Dictionary* params, Completion onCompletion,
                            ErrorHandler onError, std::string_view method, bool emptiesCache);

    // The same, tied to `owner`: once the owner is gone, neither callback runs, so a reply never reaches
    // a screen that was closed while its request was in flight, and an identical request sent later goes
    // out afresh rather than join one nobody waits for. Screens send every request this way.
    RequestId submitRequest(std::weak_ptr<const void> owner, std::string_view action,
                            platform::Dictionary* params, Completion onCompletion, ErrorHandler onError,
                            std::string_view method = "GET");

    // The same with texts for parameters, written as a braced list ({{"customizeTabId", tabId}}): they go
    // into the request as they are, with "jsoncallback" and "appId", and no dictionary is made for them.
    // Equal keys, or a key the engine sets itself, follow the dictionary's rules.
    RequestId submitRequest(std::string_view action, platform::TextEntries params, Completion onCompletion,
                            ErrorHandler onError, std::string_view method = "GET");
    RequestId submitRequest(std::weak_ptr<const void> owner, std::string_view action,
                            platform::TextEntries params, Completion onCompletion, ErrorHandler onError,
                            std::string_view method = "GET");

    // Tied to `owner` like the above, handing the completion the reply's text too: a screen that keeps the
    // reply keeps these bytes, never the parsed reply written out again. Refused replies have no text.
    RequestId submitRequestKeepingText(std::weak_ptr<const void> owner, std::string_view action,
                                       platform::Dictionary* params, CompletionWithText onCompletion,
                                       ErrorHandler onError);
    RequestId submitRequestKeepingText(std::weak_ptr<const void> owner, std::string_view action,
                                       platform::TextEntries params, CompletionWithText onCompletion,
                                       ErrorHandler onError);

    // The JSON object or array of a text; JSON null for none or for text that is not JSON.
    static platform::Dictionary toValue(std::optional<std::string_view> text);

    // How the requests sent so far ended: answered, or failed (those that reached no server counted
    // apart too). Requests the program cancelled ended neither way.
    struct RequestEnds {
        std::size_t answered = 0;
        std::size_t failed = 0;
        std::size_t unreachable = 0;  // among the failed
    };
    RequestEnds requestEnds() const { return *requestEnds_; }

  private:
    // The submissions above, for either kind of completion.
    template <typename OnReply>
    RequestId submitDictionary(std::string_view action, platform::Dictionary* params, OnReply onCompletion,
                               ErrorHandler onError, std::string_view method, bool emptiesCache,
                               RequestOwner owner);
    template <typename OnReply>
    RequestId submitTexts(std::string_view action, platform::TextEntries params, OnReply onCompletion,
                          ErrorHandler onError, std::string_view method, RequestOwner owner);
    // Sends the request with the query `writeQuery(text)` writes: into the address of a GET, as the form
    // body of any other method. Exactly one of the callbacks runs later.
    template <typename WriteQuery, typename OnReply>
    RequestId sendWithQuery(std::string_view method, std::string_view action, const WriteQuery& writeQuery,
                            OnReply onCompletion, ErrorHandler onError, RequestOwner owner);
    // "jsoncallback" and, with a project id, "appId", as pairs of a query.
    void appendAddedEntries(std::string& query) const;

    std::optional<std::string> projectId_;
    std::string addedEntries_;  // the two pairs of `appendAddedEntries`, escaped once
    // Shared with the requests in flight, which may end after the engine.
    std::shared_ptr<RequestEnds> requestEnds_ = std::make_shared<RequestEnds>();
};

}  // namespace vorn
