#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"

#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/OwnedCallback.h"

namespace vorn {
namespace {

std::shared_ptr<VornJsonEngine>& sharedSlot() {
    static std::shared_ptr<VornJsonEngine> engine;
    return engine;
}

// How a parameter value travels in a query: texts as they are, numbers printed, flags as 1 or 0,
// lists and records as JSON text.
std::string parameterText(const platform::Dictionary& value) {
    if (value.is_boolean()) {
        return value.get<bool>() ? "1" : "0";
    }
    if (value.is_object() || value.is_array()) {
        return value.dump();
    }
    return platform::stringValue(value);
}

platform::QueryParameters queryParameters(const platform::Dictionary* params) {
    platform::QueryParameters parameters;
    if (params == nullptr || !params->is_object()) {
        return parameters;
    }
    parameters.reserve(params->size());
    for (const auto& [key, value] : params->items()) {
        parameters.emplace_back(key, parameterText(value));
    }
    return parameters;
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
        entries.reserve(entries.size() + 2);
        (*params)[std::string(kJsonCallbackKey)] = kJsonCallbackName;
        if (projectId_) {
            (*params)[std::string(kAppIdKey)] = *projectId_;
        }
    }
    if (emptiesCache) {
        emptyCache();
    }
    requestPath(
        method, action, queryParameters(params),
        [onCompletion = std::move(onCompletion)](const platform::HttpResponse& response) {
            onCompletion(valueOfWrappedReply(response.body));
        },
        std::move(onError));
}

platform::Dictionary VornJsonEngine::toValue(std::optional<std::string_view> text) {
    return jsonValueOfText(text);
}

}  // namespace vorn
