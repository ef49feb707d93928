/*
 * Builds the addresses of tab requests, device registration, captcha and thumbnails, fetches them
 * through the HttpEngine base and reports to one callback per call. The remote host and the shared
 * engine sit in two function-local statics. Every address reads the host at the moment it is
 * built, so a host has to be set through sharedEngine(hostName) first. Text replies go from submit
 * through readWrappedReply to resultOf, which turns a null value into a failure with a message.
 * Pictures take another path and reach the callback as raw bytes, with no envelope to unwrap.
 */
#include "Classes/Vornia_Foundation/Server/VornNetworkEngine.h"

#include "Classes/Vornia_Foundation/Server/PictureData.h"
#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"
#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"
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

// Brings its own leading "&", so an empty parameter text adds nothing and leaves no doubled
// separator in front of the callback pair.
std::string parameterPiece(std::string_view parameterString) {
    return parameterString.empty() ? std::string() : "&" + platform::escapeUrlString(parameterString);
}

std::string remoteBase() {
    return "http://" + platform::escapeUrlString(VornNetworkEngine::getRemoteHost());
}

// A null value is the only mark of failure here. The result then keeps its default status and
// carries just the message; otherwise the value is moved out of the reading.
SimpleResult resultOf(ReplyReading reading) {
    SimpleResult result;
    if (reading.value.is_null()) {
        result.message = std::string(VornNetworkEngine::kUnreadableReplyMessage);
    } else {
        result.status = 1;
        result.jsonObj = std::move(reading.value);
    }
    return result;
}

// The request's action as the log names it: the address's last path piece, without its query.
std::string actionOf(std::string_view url) {
    // The query goes first, because a slash inside it would otherwise be taken for the last path
    // separator. Without a "?", find gives npos and substr keeps the whole address.
    url = url.substr(0, url.find('?'));
    return std::string(url.substr(url.rfind('/') + 1));
}

// A failure that still carries a picture: jsonObj holds the refresh image while the status stays
// at its default, so callers must test the status and not whether jsonObj is filled. If the bundle
// lacks the image, only the message is delivered.
SimpleResult authCodeFailure(std::string_view message) {
    SimpleResult failure;
    failure.message = std::string(message);
    if (auto picture = bundlePictureData(VornNetworkEngine::kAuthCodeRefreshPicture)) {
        failure.jsonObj = std::move(*picture);
    } else {
        platform::logFormat("the bundle has no %@", VornNetworkEngine::kAuthCodeRefreshPicture);
    }
    return failure;
}

}  // namespace

std::shared_ptr<VornNetworkEngine> VornNetworkEngine::sharedEngine(std::string_view hostName) {
    // The host is replaced on every call, but the engine keeps the name it was constructed with. A
    // later call with another host therefore redirects the addresses built here without touching
    // the base class's host name.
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
                                            platform::kPageEngineCacheFolder);
}

std::string VornNetworkEngine::tabRequestUrl(std::string_view tabName, std::string_view tabId,
                                             std::string_view parameterString) {
    // With plain characters, name "news", id "5" and parameters "a=1" give "/news.action?5&a=1"
    // followed by the callback pair.
    return remoteBase() + "/" + platform::escapeQueryValue(tabName) + ".action?" +
           platform::escapeQueryValue(tabId) + parameterPiece(parameterString) + callbackSuffix();
}

std::string VornNetworkEngine::deviceInfoUrl(std::string_view parameterString) {
    // The parameters stand directly after the "?", so they are escaped here without the "&" that
    // parameterPiece would put in front.
    return remoteBase() + "/tabs_firstInstall.action?" + platform::escapeUrlString(parameterString) +
           callbackSuffix();
}

std::string VornNetworkEngine::authCodeUrl() {
    return remoteBase() + "/tabs_captcha";
}

std::optional<std::string> VornNetworkEngine::thumbnailUrl(std::string_view url, double width,
                                                           double height) {
    // A size of 100.9 by 50.2 turns "a/b.jpg" into "a/b_r100x50p.jpg". The suffix is inserted
    // before escaping, so the extension is looked for in the address as the caller gave it.
    const auto variant = urlWithSuffixBeforeExtension(
        url, platform::format("_r%dx%dp", static_cast<int>(width), static_cast<int>(height)));
    if (!variant) {
        return std::nullopt;
    }
    return platform::escapeUrlString(*variant);
}

void VornNetworkEngine::submitTabRequestByTabName(std::string_view tabName, std::string_view tabId,
                                                  std::string_view parameterString, Callback callback) {
    submit(tabRequestUrl(tabName, tabId, parameterString), std::move(callback));
}

void VornNetworkEngine::submitDeviceInfo(std::string_view parameterString, Callback callback) {
    submit(deviceInfoUrl(parameterString), std::move(callback));
}

// Reads a body the same way submit does, but sends nothing and logs no refusal.
SimpleResult VornNetworkEngine::processResult(std::string_view body) {
    return resultOf(readWrappedReply(body));
}

void VornNetworkEngine::submit(const std::string& url, Callback callback) {
    if (!callback) {
        return;  // nobody to hand the result to
    }
    // Each handler holds its own copy of the callback, since either may be the one that runs. The
    // action is worked out now and stored as a string, so the handler does not depend on the
    // caller's url still existing.
    requestUrl(
        "GET", url, {},
        [callback, action = actionOf(url)](const platform::HttpResponse& response) {
            ReplyReading reading = readWrappedReply(response.body);
            // Logging must come before resultOf, which moves the value out of the reading.
            logRefusedReply(action, reading);
            callback(resultOf(std::move(reading)));
        },
        [callback](const platform::HttpError&) {
            SimpleResult failure;
            failure.message = std::string(kNetworkFailureMessage);
            callback(failure);
        });
}

void VornNetworkEngine::getAuthCodeImage(Callback callback) {
    if (!callback) {
        return;
    }
    fetchImageAfresh(
        authCodeUrl(),
        [callback](const std::string& picture, const std::string&, bool) {
            // A completed fetch is no proof of a captcha: a body that is not picture data is
            // answered like a failure, with a different message from the one for an unreachable
            // server.
            if (!isPictureData(picture)) {
                callback(authCodeFailure(kNoAuthCodeMessage));
                return;
            }
            SimpleResult result;
            result.status = 1;
            result.jsonObj = picture;
            callback(result);
        },
        [callback](const platform::HttpError&, const std::string&) {
            callback(authCodeFailure(kServerUnreachableMessage));
        });
}

void VornNetworkEngine::getImageFromUrl(std::string_view url, double width, double height,
                                        PictureCallback callback) {
    fetchThumbnail(url, width, height, std::move(callback));
}

void VornNetworkEngine::getImageFromUrlWithSR(std::any tag, std::string_view url, double width, double height,
                                              TaggedPictureCallback callback) {
    // Checked here because the lambda below is never empty itself; fetchThumbnail would take it
    // for a usable callback and the call to the empty one inside would throw.
    if (!callback) {
        return;
    }
    fetchThumbnail(url, width, height,
                   [tag = std::move(tag), callback = std::move(callback)](const std::string& picture) {
                       callback(picture, tag);
                   });
}

void VornNetworkEngine::fetchThumbnail(std::string_view url, double width, double height,
                                       PictureCallback callback) {
    const auto address = thumbnailUrl(url, width, height);
    if (!callback || !address) {
        return;
    }
    fetchImage(
        *address,
        [callback = std::move(callback)](const std::string& picture, const std::string&, bool) {
            callback(picture);
        },
        [](const platform::HttpError& error, const std::string& failedUrl) {
            platform::logFormat("Unable to load homepage thumbnil %@: %@", failedUrl, error.description);
        });
}

}  // namespace vorn
