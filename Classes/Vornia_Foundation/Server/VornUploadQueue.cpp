#include "Classes/Vornia_Foundation/Server/VornUploadQueue.h"

#include <mutex>

#include "Classes/Vornia_Foundation/Server/ProgressText.h"
#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"
#include "Classes/Vornia_Foundation/Server/UploadNotifications.h"
#include "Classes/Vornia_Foundation/Server/UploadParts.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

constexpr std::string_view kFileField = "file";
constexpr std::string_view kTokenField = "token";

std::string idText(std::int64_t uploadId) {
    return platform::format("%d", uploadId);
}

void cancelIfRunning(const std::weak_ptr<platform::FormRequest>& kept) {
    if (const auto request = kept.lock()) {
        request->cancel();
    }
}

}  // namespace

std::shared_ptr<VornUploadQueue> VornUploadQueue::defaultQueue() {
    static const std::shared_ptr<VornUploadQueue> queue = create();  // initialised once, under a lock
    return queue;
}

std::shared_ptr<VornUploadQueue> VornUploadQueue::create() {
    return std::make_shared<VornUploadQueue>(CreationKey{});
}

VornUploadQueue::VornUploadQueue(CreationKey) {
    // One upload that fails or is cancelled leaves the others running.
    queue_.setShouldCancelAllRequestsOnFailure(false);
    queue_.go();
    // "CancelVornUpload" is the untagged uploads' own: a screen without a tag that goes away must not
    // cancel the upload of another screen that shares its id.
    observeCancel("");
}

VornUploadQueue::~VornUploadQueue() = default;

void VornUploadQueue::uploadFile(std::string_view url, const std::string& filePath, std::int64_t uploadId,
                                 std::string_view tag) {
    uploadTag_ = std::string(tag);
    observeCancel(uploadTag_);
    send(url, filePath, uploadId, uploadTag_);
}

void VornUploadQueue::uploadFile(std::string_view url, const std::string& filePath, std::int64_t uploadId) {
    uploadTag_.clear();
    send(url, filePath, uploadId, uploadTag_);
}

void VornUploadQueue::send(std::string_view url, const std::string& filePath, std::int64_t uploadId,
                           const std::string& tag) {
    currentUploadId_ = uploadId;
    const std::string address = uploadAddressWithScheme(url);
    platform::logFormat("upload action --> %@", address);

    auto request = std::make_shared<platform::FormRequest>(address);
    request->addFile(filePath, std::string(kFileField));
    if (projectId_) {
        request->addField(std::string(kAppIdKey), *projectId_);
    }
    if (const auto token = tokenProvider_ ? tokenProvider_() : std::nullopt) {
        request->addField(std::string(kTokenField), *token);
    }
    request->setDelegate(weak_from_this());
    request->setUploadProgressReceiver(weak_from_this());
    request->setTag(uploadId);

    inFlight_[request.get()] = Upload{tag, {}};
    uploadQueue_[idText(uploadId)] = request;
    uploadsByTag_[{tag, idText(uploadId)}] = request;
    queue_.addRequest(std::move(request));
}

void VornUploadQueue::stopUploadFile(std::int64_t uploadId) {
    if (const auto found = uploadQueue_.find(idText(uploadId)); found != uploadQueue_.end()) {
        cancelIfRunning(found->second);
    }
}

void VornUploadQueue::stopUploadFile(std::int64_t uploadId, std::string_view tag) {
    const auto found = uploadsByTag_.find({std::string(tag), idText(uploadId)});
    if (found != uploadsByTag_.end()) {
        cancelIfRunning(found->second);
    }
}

void VornUploadQueue::observeCancel(const std::string& tag) {
    if (!observedTags_.insert(tag).second) {
        return;
    }
    observations_.observe(cancelUploadNotification(tag),
                          [this, tag](const platform::Notification& notification) {
                              stopUploadFile(uploadIdOfObject(notification.object), tag);
                          });
}

void VornUploadQueue::uploadDidFinish(std::string_view tag, std::string_view reply) {
    platform::Dictionary value = jsonValueOfText(reply);
    const bool succeeded = platform::boolForKey(value, "status");
    std::any object;
    if (!value.is_null()) {
        object = std::move(value);
    }
    platform::NotificationCenter::defaultCenter().post(
        succeeded ? uploadSuccessNotification(tag) : uploadFailedNotification(tag), std::move(object));
}

void VornUploadQueue::uploadDidFail(std::string_view tag) {
    platform::NotificationCenter::defaultCenter().post(uploadFailedNotification(tag));
}

void VornUploadQueue::requestStarted(platform::FormRequest& request) {
    platform::NotificationCenter::defaultCenter().post(std::string(kUploadStartNotification), request.tag());
}

void VornUploadQueue::requestReceivedData(platform::FormRequest& request, std::string_view piece) {
    if (const auto found = inFlight_.find(&request); found != inFlight_.end()) {
        found->second.reply.append(piece);
    }
}

void VornUploadQueue::requestFinished(platform::FormRequest& request) {
    const Upload upload = takeUpload(request);
    response_ = upload.reply;
    uploadDidFinish(upload.tag, upload.reply);
}

void VornUploadQueue::requestFailed(platform::FormRequest& request, const platform::HttpError& error) {
    const Upload upload = takeUpload(request);
    platform::logFormat("upload failed: %@", error.description);
    response_.clear();
    uploadDidFail(upload.tag);
}

void VornUploadQueue::setProgress(platform::FormRequest& request, std::string_view progress) {
    process_ = fractionOfProgressText(progress);
    platform::logFormat("%f", process_);
    platform::NotificationCenter::defaultCenter().post(uploadUpdateNotification(tagOf(request)), process_);
}

VornUploadQueue::Upload VornUploadQueue::takeUpload(const platform::FormRequest& request) {
    const auto found = inFlight_.find(&request);
    if (found == inFlight_.end()) {
        return Upload{uploadTag_, {}};
    }
    Upload upload = std::move(found->second);
    inFlight_.erase(found);
    return upload;
}

std::string VornUploadQueue::tagOf(const platform::FormRequest& request) const {
    const auto found = inFlight_.find(&request);
    return found == inFlight_.end() ? uploadTag_ : found->second.tag;
}

}  // namespace vorn
