#include "Classes/Vornia_Foundation/Server/VornNetworkEngine.h"

#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

std::shared_ptr<VornNetworkEngine>& sharedSlot() {
    static std::shared_ptr<VornNetworkEngine> engine;
    return engine;
}

std::string& remoteHostSlot() {
    static std::string host;
    return host;
}

std::string callbackSuffix() {
    return "&" + std::string(kJsonCallbackKey) + "=" + std::string(kJsonCallbackName);
}

std::string parameterPiece(std::string_view parameterString) {
    return parameterString.empty() ? std::string() : "&" + platform::escapeUrlString(parameterString);
}

}  // namespace

std::shared_ptr<VornNetworkEngine> VornNetworkEngine::sharedEngine(std::string_view hostName) {
    remoteHostSlot() = std::string(hostName);
    auto& engine = sharedSlot();
    if (!engine) {
        engine = std::make_shared<VornNetworkEngine>(std::string(hostName));
    }
    return engine;
}

std::shared_ptr<VornNetworkEngine> VornNetworkEngine::sharedEngine() {
    auto& engine = sharedSlot();
    if (!engine) {
        engine = std::make_shared<VornNetworkEngine>("");
    }
    return engine;
}

const std::string& VornNetworkEngine::getRemoteHost() {
    return remoteHostSlot();
}

VornNetworkEngine::VornNetworkEngine(std::string hostName) : HttpEngine(std::move(hostName)) {}

std::string VornNetworkEngine::cacheDirectoryName() const {
    return platform::appendingPathComponent(platform::FileManager::defaultManager().cachesDirectory(),
                                            "cache_dir");
}

std::string VornNetworkEngine::tabRequestUrl(std::string_view tabName, std::string_view tabId,
                                             std::string_view parameterString) {
    return "http://" + platform::escapeUrlString(getRemoteHost()) + "/" +
           platform::escapeQueryValue(tabName) + ".action?" + platform::escapeQueryValue(tabId) +
           parameterPiece(parameterString) + callbackSuffix();
}

std::string VornNetworkEngine::deviceInfoUrl(std::string_view parameterString) {
    return "http://" + platform::escapeUrlString(getRemoteHost()) + "/tabs_firstInstall.action?" +
           platform::escapeUrlString(parameterString) + callbackSuffix();
}

void VornNetworkEngine::submitTabRequestByTabName(std::string_view tabName, std::string_view tabId,
                                                  std::string_view parameterString, Callback callback) {
    submit(tabRequestUrl(tabName, tabId, parameterString), std::move(callback));
}

void VornNetworkEngine::submitDeviceInfo(std::string_view parameterString, Callback callback) {
    submit(deviceInfoUrl(parameterString), std::move(callback));
}

SimpleResult VornNetworkEngine::processResult(std::string_view body) {
    SimpleResult result;
    platform::Dictionary value = valueOfWrappedReply(body);
    if (value.is_null()) {
        result.message = std::string(kUnreadableReplyMessage);
    } else {
        result.status = 1;
        result.jsonObj = std::move(value);
    }
    return result;
}

void VornNetworkEngine::submit(const std::string& url, Callback callback) {
    if (!callback) {
        return;  // nobody to hand the result to
    }
    requestUrl(
        "GET", url, {},
        [callback](const platform::HttpResponse& response) { callback(processResult(response.body)); },
        [callback](const platform::HttpError&) {
            SimpleResult failure;
            failure.message = std::string(kNetworkFailureMessage);
            callback(failure);
        });
}

}  // namespace vorn
