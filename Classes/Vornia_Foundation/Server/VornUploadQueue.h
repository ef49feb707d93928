// Sends the pictures users pick to the server's upload action as multipart form posts, one request per
// call, and reports start, progress and result as notifications named after the upload's tag. Several
// screens may upload under one tag: a sender that must hear its own upload's end, and no other's, hands
// the upload a handler of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/NetworkQueue.h"

namespace vorn {

// The device's push token, or none while the device has not been given one.
using DeviceTokenProvider = std::function<std::optional<std::string>()>;

class VornUploadQueue : public platform::FormRequestDelegate,
                        public platform::UploadProgressReceiver,
                        public std::enable_shared_from_this<VornUploadQueue> {
    struct CreationKey {};

  public:
    static std::shared_ptr<VornUploadQueue> defaultQueue();
    // A queue of its own, already observing "CancelVornUpload".
    static std::shared_ptr<VornUploadQueue> create();
    explicit VornUploadQueue(CreationKey);
    ~VornUploadQueue() override;

    // How one upload ended, as its notification tells it: the server took the picture (its reply),
    // refused it (its reply), or the transfer failed or was cancelled (JSON null).
    struct UploadEnd {
        bool succeeded = false;
        platform::Dictionary reply;
    };
    using UploadEndHandler = std::function<void(const UploadEnd&)>;

    // The project id sent as "appId" and where the "token" field comes from.
    void setProjectId(std::optional<std::string> projectId) { projectId_ = std::move(projectId); }
    void setDeviceTokenProvider(DeviceTokenProvider provider) { tokenProvider_ = std::move(provider); }

    void uploadFile(std::string_view url, const std::string& filePath, std::int64_t uploadId,
                    std::string_view tag);
    void uploadFile(std::string_view url, const std::string& filePath, std::int64_t uploadId);
    // Sends as the tagged uploadFile does, its notifications posted as ever, and hands this upload's end,
    // and only its, to `onEnd`, on a later turn. Answers the upload's number, unique in the run, which
    // `stopUpload` takes.
    std::uint64_t uploadFile(std::string_view url, const std::string& filePath, std::int64_t uploadId,
                             std::string_view tag, UploadEndHandler onEnd);
    // Cancels the upload of that number while it runs; its handler is not called (its failure
    // notification is still posted). Nothing for an upload that has ended.
    void stopUpload(std::uint64_t number);
    // Cancels the last upload sent with this id, if it is still running.
    void stopUploadFile(std::int64_t uploadId);
    // Cancels the last upload sent with this id and tag, if it is still running.
    void stopUploadFile(std::int64_t uploadId, std::string_view tag);

    // Parses a complete reply and posts the upload's success or failure notification.
    void uploadDidFinish(std::string_view tag, std::string_view reply);
    void uploadDidFail(std::string_view tag);

    const std::string& uploadTag() const { return uploadTag_; }
    std::int64_t currentUploadId() const { return currentUploadId_; }
    double process() const { return process_; }
    const std::string& response() const { return response_; }

    // Calls of the network queue.
    void requestStarted(platform::FormRequest& request) override;
    void requestReceivedData(platform::FormRequest& request, std::string_view piece) override;
    void requestFinished(platform::FormRequest& request) override;
    void requestFailed(platform::FormRequest& request, const platform::HttpError& error) override;
    void setProgress(platform::FormRequest& request, std::string_view progress) override;

  private:
    struct Upload {
        std::string tag;
        std::string reply;
        std::uint64_t number = 0;
        std::weak_ptr<platform::FormRequest> request;
        UploadEndHandler onEnd;
    };

    std::uint64_t send(std::string_view url, const std::string& filePath, std::int64_t uploadId,
                       const std::string& tag, UploadEndHandler onEnd);
    // Posts the upload's result notification and hands the end to its handler.
    void finish(Upload upload, const UploadEnd& ended);
    static void post(std::string_view tag, const UploadEnd& end);
    void observeCancel(const std::string& tag);
    // The upload's record, taken out when the request has ended.
    Upload takeUpload(const platform::FormRequest& request);
    std::string tagOf(const platform::FormRequest& request) const;

    std::string uploadTag_;
    std::int64_t currentUploadId_ = 0;
    double process_ = 0.0;
    std::string response_;
    std::optional<std::string> projectId_;
    DeviceTokenProvider tokenProvider_;
    platform::NetworkQueue queue_;
    // Every request sent, by upload id and by (tag, upload id); a request that has ended is gone.
    std::map<std::string, std::weak_ptr<platform::FormRequest>> uploadQueue_;
    std::map<std::pair<std::string, std::string>, std::weak_ptr<platform::FormRequest>> uploadsByTag_;
    std::map<const platform::FormRequest*, Upload> inFlight_;
    std::uint64_t lastNumber_ = 0;
    std::set<std::string> observedTags_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn
