/*
 * Carries one chat picture through its upload and records the outcome on its stored message.
 * uploadFile builds the form request and tags it with the message's core id, and the callbacks
 * find their message again through that tag. Reply pieces gather per request until the transfer
 * ends; then uploadDidFinish or uploadDidFail settles the message. A reply with a true status
 * updates the stored record first, and the record that comes back is what goes out over the chat
 * connection. Changes to a stored message are announced with kRefreshTableData.
 */
#include "Classes/Modules/Chat/UploadQueue.h"

#include <chrono>

#include "Classes/Modules/Chat/ChatNotifications.h"
#include "Classes/Modules/Chat/XMPPCommunicator.h"
#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Server/ProgressText.h"
#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"
#include "Classes/Vornia_Foundation/Server/UploadParts.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"

namespace vorn::chat {
namespace {

using platform::Dictionary;

std::string coreIdText(std::int64_t coreId) {
    return platform::format("%d", coreId);
}

std::string projectId() {
    const auto& project = screens::ScreenContext::shared().projectInfo();
    return project ? textOrEmpty(project->projectID) : std::string();
}

// "yyyy-MM-dd HH:mm:ss" in the device's time zone, as milliseconds since 1970 in decimal digits.
std::string millisecondsText(const std::string& sendDate) {
    const auto moment = platform::parseDate(sendDate);
    if (!moment) {
        return {};
    }
    // The text form has whole seconds, so a moment 90 seconds after the start of 1970 gives
    // "90000".
    return std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(moment->time_since_epoch()).count());
}

}  // namespace

std::shared_ptr<UploadQueue> UploadQueue::defaultQueue() {
    static const std::shared_ptr<UploadQueue> queue = create();  // made once, under the static's lock
    return queue;
}

// uploadFile hands out weak_from_this, which is empty unless a shared pointer owns the queue;
// CreationKey therefore forces creation through here.
std::shared_ptr<UploadQueue> UploadQueue::create() {
    return std::make_shared<UploadQueue>(CreationKey{});
}

UploadQueue::UploadQueue(CreationKey) {
    // One picture that fails leaves the others going.
    queue_.setShouldCancelAllRequestsOnFailure(false);
    // Started once while still empty; uploadFile later just adds requests.
    queue_.go();
    observations_.observe(kCancelUpload, [this](const platform::Notification& notification) {
        stopUploadFile(uploadIdOfObject(notification.object));
    });
}

UploadQueue::~UploadQueue() = default;

void UploadQueue::uploadFile(std::string_view url, const std::string& filePath, std::int64_t coreId) {
    auto request = std::make_shared<platform::FormRequest>(uploadAddressWithScheme(url));
    request->addFile(filePath, "file");
    const screens::ScreenContext& context = screens::ScreenContext::shared();
    request->addField("token", context.deviceToken().value_or(""));
    request->addField("appId", projectId());
    // The tag brings the core id back in each callback, which receives nothing but the request.
    request->setTag(coreId);
    request->setDelegate(weak_from_this());
    request->setUploadProgressReceiver(weak_from_this());
    // The entry has to exist before the request is queued, because requestReceivedData drops
    // pieces of a request it does not find here. Both maps are filled before the move below
    // empties the pointer.
    replies_[request.get()] = {};
    uploadQueue_[coreIdText(coreId)] = request;
    queue_.addRequest(std::move(request));
}

void UploadQueue::stopUploadFile(std::int64_t coreId) {
    const auto found = uploadQueue_.find(coreIdText(coreId));
    if (found == uploadQueue_.end()) {
        return;
    }
    // The map does not own the request, so the lock gives nothing once the request has been freed.
    if (const auto request = found->second.lock()) {
        request->cancel();
    }
}

void UploadQueue::requestStarted(platform::FormRequest& request) {
    platform::NotificationCenter::defaultCenter().post(kDidUploadRequestStart, request.tag());
}

void UploadQueue::requestReceivedData(platform::FormRequest& request, std::string_view piece) {
    if (const auto found = replies_.find(&request); found != replies_.end()) {
        found->second.append(piece);
    }
}

void UploadQueue::requestFinished(platform::FormRequest& request) {
    response_ = takeReply(request);
    const std::int64_t coreId = request.tag();
    uploadDidFinish(coreId, response_);
    // Posted after a refusal too, once the stored message has been settled. The object is an array
    // here but a bare number at the start: core id 42 is posted as 42 by requestStarted and as
    // [42] here.
    platform::NotificationCenter::defaultCenter().post(kDidUploadRequestFinish, Dictionary::array({coreId}));
}

void UploadQueue::requestFailed(platform::FormRequest& request, const platform::HttpError& error) {
    // The partial reply is thrown away, but its entry must go: the key is the request's address,
    // which a later request may get again.
    takeReply(request);
    platform::logFormat("chat upload failed: %@", error.description);
    response_.clear();
    uploadDidFail(request.tag());
}

void UploadQueue::setProgress(platform::FormRequest& /*request*/, std::string_view progress) {
    // One value serves the whole queue, so with several transfers running it is that of the last
    // one to report.
    process_ = fractionOfProgressText(progress);
    platform::logFormat("%f", process_);
}

void UploadQueue::uploadDidFinish(std::int64_t coreId, std::string_view reply) {
    const Dictionary value = jsonValueOfText(reply);
    if (!value.is_object() || !platform::boolForKey(value, "status")) {
        // A refusal, or a reply that is not a JSON object: the server's words when it gave some.
        const Dictionary& message = platform::valueForKey(value, "msg");
        if (message.is_string() && !platform::isBlank(message.get<std::string>())) {
            std::make_shared<platform::AlertView>("", message.get<std::string>(), nullptr,
                                                  screens::languageText("CONFIRM_STRING"))
                ->show();
        }
        markFailed(coreId);
        return;
    }
    const std::string url = platform::stringForKey(value, "url");
    // Stored before it is sent, so the agent gets no picture message whose new address was not
    // kept here.
    const std::optional<Dictionary> stored = XMPPMessageService::sharedService().updateMessage(
        coreId, Dictionary{{"send", true}, {"imageurl", url}, {"attachment", url}});
    if (!stored) {
        // Deleted meanwhile (then nothing is marked), or the change was not kept: not sent, so failed.
        markFailed(coreId);
        return;
    }
    XMPPCommunicator::defaultCommunicator().sendOutMessage(outgoingPictureMessage(*stored, url, projectId()));
    platform::NotificationCenter::defaultCenter().post(kRefreshTableData);
}

void UploadQueue::uploadDidFail(std::int64_t coreId) {
    markFailed(coreId);
}

void UploadQueue::markFailed(std::int64_t coreId) {
    // No refresh is posted when the update yields no record, as nothing in the list has changed.
    if (XMPPMessageService::sharedService().updateMessage(coreId, Dictionary{{"isfailed", true}})) {
        platform::NotificationCenter::defaultCenter().post(kRefreshTableData);
    }
}

// Works on its arguments alone. The listed keys are copied as text, while the date, address and
// project are set separately.
Dictionary UploadQueue::outgoingPictureMessage(const Dictionary& stored, const std::string& url,
                                               const std::string& projectId) {
    Dictionary message = Dictionary::object();
    for (const char* key :
         {"to", "from", "type", "body", "title", "uri", "attachmenttype", "customizetabid", "token"}) {
        message[key] = platform::stringForKey(stored, key);
    }
    message["senddate"] = millisecondsText(platform::stringForKey(stored, "senddate"));
    message["attachment"] = url;
    // The key is "appID" in the message but "appId" in the upload form; the two are not
    // interchangeable.
    message["appID"] = projectId;
    return message;
}

std::string UploadQueue::takeReply(const platform::FormRequest& request) {
    const auto found = replies_.find(&request);
    if (found == replies_.end()) {
        return {};
    }
    std::string reply = std::move(found->second);
    replies_.erase(found);
    return reply;
}

}  // namespace vorn::chat
