#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"

#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/OwnedCallback.h"
#include "Platform/Net/TransferClient.h"

namespace vorn {
namespace {

std::shared_ptr<VornJsonEngine>& sharedSlot() {
    static std::shared_ptr<VornJsonEngine> engine;
    return engine;
}

// "jsoncallback" and "appId", which every request adds to its parameters.
constexpr std::size_t kAddedEntries = 2;

// How a parameter value travels in a query: texts as they are, numbers printed, flags as 1 or 0,
// lists and records as JSON text; escaped as it is written.
void appendParameterText(std::string& query, const platform::Dictionary& value) {
    if (value.is_string()) {
        platform::appendEscapedQueryValue(query, value.get_ref<const std::string&>());
    } else if (value.is_boolean()) {
        query += value.get<bool>() ? '1' : '0';
    } else if (value.is_object() || value.is_array()) {
        platform::appendEscapedQueryValue(query, value.dump());
    } else {
        platform::appendEscapedQueryValue(query, platform::stringValue(value));
    }
}

// The caller's parameters written once, straight from the dictionary: "key=value" pairs joined by "&".
std::string queryText(const platform::Dictionary* params) {
    std::string query;
    if (params == nullptr || !params->is_object()) {
        return query;
    }
    std::size_t plainLength = 0;  // of texts that need no escaping, as most do
    for (const auto& [key, value] : params->items()) {
        plainLength += key.size() + 2 + (value.is_string() ? value.get_ref<const std::string&>().size() : 8);
    }
    query.reserve(plainLength);
    for (const auto& [key, value] : params->items()) {
        if (!query.empty()) {
            query += '&';
        }
        platform::appendEscapedQueryValue(query, key);
        query += '=';
        appendParameterText(query, value);
    }
    return query;
}

}  // namespace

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

std::shared_ptr<VornJsonEngine> VornJsonEngine::resetSharedEngine(std::string_view hostName) {
    sharedSlot() = std::make_shared<VornJsonEngine>(std::string(hostName));
    return sharedSlot();
}

VornJsonEngine::VornJsonEngine(std::string hostName) : HttpEngine(std::move(hostName)) {}

std::string VornJsonEngine::cacheDirectoryName() const {
    return platform::appendingPathComponent(platform::FileManager::defaultManager().cachesDirectory(),
                                            "JsonEngineCache");
}

bool VornJsonEngine::keepsReplyHeaders() const {
    return false;
}

platform::Dictionary VornJsonEngine::requestParameters(platform::TextEntries entries) {
    return platform::textDictionary(entries, kAddedEntries);
}

void VornJsonEngine::submitRequest(std::string_view action, platform::Dictionary* params,
                                   Completion onCompletion, ErrorHandler onError, std::string_view method) {
    submitRequest(action, params, std::move(onCompletion), std::move(onError), method, true);
}

void VornJsonEngine::submitRequest(std::weak_ptr<const void> owner, std::string_view action,
                                   platform::Dictionary* params, Completion onCompletion,
                                   ErrorHandler onError, std::string_view method) {
    submitRequest(action, params, platform::whileAlive(owner, std::move(onCompletion)),
                  platform::whileAlive(owner, std::move(onError)), method, true);
}

void VornJsonEngine::submitRequest(std::string_view action, platform::Dictionary* params,
                                   Completion onCompletion, ErrorHandler onError, std::string_view method,
                                   bool emptiesCache) {
    if (params != nullptr) {
        if (!params->is_object()) {
            platform::logFormat("request %@: the parameters are not a dictionary and are not sent", action);
            *params = platform::Dictionary::object();
        }
        // Room for the two entries every request adds, so the caller's entries move once at most.
        auto& entries = params->get_ref<platform::Dictionary::object_t&>();
        entries.reserve(entries.size() + kAddedEntries);
        (*params)[std::string(kJsonCallbackKey)] = kJsonCallbackName;
        if (projectId_) {
            (*params)[std::string(kAppIdKey)] = *projectId_;
        }
    }
    if (emptiesCache) {
        emptyCache();
    }
    sendPathWithQuery(method, action, queryText(params),
                      [onCompletion = std::move(onCompletion),
                       onError = std::move(onError)](platform::TransferResult result) {
                          if (const auto error = platform::failureOf(result)) {
                              onError(*error);
                              return;
                          }
                          onCompletion(valueOfWrappedReply(result.body));
                          // Read by now: its storage serves a later long reply.
                          platform::TransferClient::giveBackBody(std::move(result.body));
                      });
}

platform::Dictionary VornJsonEngine::toValue(std::optional<std::string_view> text) {
    return jsonValueOfText(text);
}

}  // namespace vorn
