/*
 * Sends files as form requests through one queue and announces each upload's start, progress and
 * end as notifications, with an optional handler for the end. The uploadFile overloads lead to
 * send, which records the upload in inFlight_ before queueing its request. The request then calls
 * back: reply pieces collect in that record, and the finish or failure takes the record out, posts
 * the result and calls the handler. Stopping an upload only asks its request to cancel; the record
 * stays until the request reports its end.
 */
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

// The reply's status decides; a reply that is no JSON is a failure without a reply.
VornUploadQueue::UploadEnd endOfReply(std::string_view reply) {
    platform::Dictionary value = jsonValueOfText(reply);
    // Read before the value is moved into the result below.
    const bool succeeded = platform::boolForKey(value, "status");
    return {succeeded, std::move(value)};
}

void cancelIfRunning(const std::weak_ptr<platform::FormRequest>& kept) {
    // An upload that is over may have left nothing to lock; stopping it then does nothing.
    if (const auto request = kept.lock()) {
        request->cancel();
    }
}

}  // namespace

std::shared_ptr<VornUploadQueue> VornUploadQueue::defaultQueue() {
    static const std::shared_ptr<VornUploadQueue> queue = create();  // initialised once, under a lock
    return queue;
}

// The queue has to be owned by a shared_ptr, because send passes weak_from_this() to each request.
// A queue built any other way would hand out empty pointers and its requests would reach no
// delegate.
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
    uploadFile(url, filePath, uploadId, tag, nullptr);
}

void VornUploadQueue::uploadFile(std::string_view url, const std::string& filePath, std::int64_t uploadId) {
    // The untagged form resets the remembered tag, so a tag from an earlier upload is not used for
    // this one. It needs no observeCancel call, since the constructor already listens for the
    // empty tag.
    uploadTag_.clear();
    send(url, filePath, uploadId, uploadTag_, nullptr);
}

std::uint64_t VornUploadQueue::uploadFile(std::string_view url, const std::string& filePath,
                                          std::int64_t uploadId, std::string_view tag,
                                          UploadEndHandler onEnd) {
    // The tag is remembered beyond this call: takeUpload and tagOf fall back on it for a request
    // that has no record. Listening starts before sending, so a cancel posted right after the
    // upload begins is heard.
    uploadTag_ = std::string(tag);
    observeCancel(uploadTag_);
    return send(url, filePath, uploadId, uploadTag_, std::move(onEnd));
}

std::uint64_t VornUploadQueue::send(std::string_view url, const std::string& filePath, std::int64_t uploadId,
                                    const std::string& tag, UploadEndHandler onEnd) {
    currentUploadId_ = uploadId;
    const std::string address = uploadAddressWithScheme(url);
    platform::logFormat("upload action --> %@", address);

    auto request = std::make_shared<platform::FormRequest>(address);
    request->addFile(filePath, std::string(kFileField));
    if (projectId_) {
        request->addField(std::string(kAppIdKey), *projectId_);
    }
    // The provider is asked anew for every upload. Without a provider, or when it has no token,
    // the field is left out instead of being sent empty.
    if (const auto token = tokenProvider_ ? tokenProvider_() : std::nullopt) {
        request->addField(std::string(kTokenField), *token);
    }
    // Weak references, so a running request does not keep the queue alive.
    request->setDelegate(weak_from_this());
    request->setUploadProgressReceiver(weak_from_this());
    // The request's own tag is the numeric upload id, which requestStarted posts. The text tag
    // that names the notifications lives only in the upload's record.
    request->setTag(uploadId);

    // The number identifies this one upload even when ids and tags repeat. All three maps are
    // filled before the request is queued, so its callbacks find their record, and the request is
    // moved only once nothing here needs it. An id or pair used again replaces the older entry.
    const std::uint64_t number = ++lastNumber_;
    inFlight_[request.get()] = Upload{tag, {}, number, request, std::move(onEnd)};
    uploadQueue_[idText(uploadId)] = request;
    uploadsByTag_[{tag, idText(uploadId)}] = request;
    queue_.addRequest(std::move(request));
    return number;
}

// The request reports its cancel on a later turn, as a failure that no longer reaches the handler.
void VornUploadQueue::stopUpload(std::uint64_t number) {
    for (auto& [request, upload] : inFlight_) {
        if (upload.number == number) {
            // Only the handler is silenced. The record stays in inFlight_ until the failure
            // arrives, so the failure notification is still posted under the upload's tag.
            upload.onEnd = nullptr;
            cancelIfRunning(upload.request);
            return;
        }
    }
}

void VornUploadQueue::stopUploadFile(std::int64_t uploadId) {
    // Looks across all tags and finds the latest upload with this id. If tag "a" and then tag "b"
    // each send id 5, this stops the one of "b", while the overload with a tag can reach either.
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
    // Each tag is observed once; a second observer would answer the same notification with a
    // second cancel.
    if (!observedTags_.insert(tag).second) {
        return;
    }
    observations_.observe(cancelUploadNotification(tag),
                          [this, tag](const platform::Notification& notification) {
                              stopUploadFile(uploadIdOfObject(notification.object), tag);
                          });
}

// Announces an end by tag alone: no record is taken and no handler is called.
void VornUploadQueue::uploadDidFinish(std::string_view tag, std::string_view reply) {
    post(tag, endOfReply(reply));
}

void VornUploadQueue::uploadDidFail(std::string_view tag) {
    post(tag, UploadEnd{});
}

void VornUploadQueue::post(std::string_view tag, const UploadEnd& end) {
    std::any object;
    // Without a reply the notification's object stays an empty std::any, so observers must check
    // that it has a value before casting it.
    if (!end.reply.is_null()) {
        object = end.reply;
    }
    platform::NotificationCenter::defaultCenter().post(
        end.succeeded ? uploadSuccessNotification(tag) : uploadFailedNotification(tag), std::move(object));
}

void VornUploadQueue::finish(Upload upload, const UploadEnd& ended) {
    // Observers hear of the end before the handler does. The upload is passed by value and is
    // already out of inFlight_, so the handler can start another upload without disturbing this
    // one.
    post(upload.tag, ended);
    if (upload.onEnd) {
        upload.onEnd(ended);
    }
}

void VornUploadQueue::requestStarted(platform::FormRequest& request) {
    platform::NotificationCenter::defaultCenter().post(std::string(kUploadStartNotification), request.tag());
}

void VornUploadQueue::requestReceivedData(platform::FormRequest& request, std::string_view piece) {
    // A reply may come in pieces, such as {"status": and then 1}, so it is parsed only at the
    // finish. Pieces for a request without a record are dropped.
    if (const auto found = inFlight_.find(&request); found != inFlight_.end()) {
        found->second.reply.append(piece);
    }
}

void VornUploadQueue::requestFinished(platform::FormRequest& request) {
    Upload upload = takeUpload(request);
    // Copied, not moved, because the reply is still parsed below. response_ holds the reply of
    // whichever upload ended last, and a failure clears it.
    response_ = upload.reply;
    const UploadEnd ended = endOfReply(upload.reply);
    finish(std::move(upload), ended);
}

void VornUploadQueue::requestFailed(platform::FormRequest& request, const platform::HttpError& error) {
    Upload upload = takeUpload(request);
    platform::logFormat("upload failed: %@", error.description);
    response_.clear();
    finish(std::move(upload), UploadEnd{});
}

void VornUploadQueue::setProgress(platform::FormRequest& request, std::string_view progress) {
    // process_ is shared by all uploads and holds the latest fraction reported by any of them; the
    // tag in the notification's name tells observers whose progress it is.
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
