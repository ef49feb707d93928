// The chat's own picture uploads: the picture of an own chat picture message goes to the business's
// server as a multipart form post; once the server took it, the stored message gets the picture's address
// and is sent to the agent, else it is marked failed. Each transfer is known by the core id of its
// message. The outcome is decided once, from the whole reply, when the transfer ends.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/NetworkQueue.h"

namespace vorn::chat {

class UploadQueue : public platform::FormRequestDelegate,
                    public platform::UploadProgressReceiver,
                    public std::enable_shared_from_this<UploadQueue> {
    struct CreationKey {};

  public:
    static std::shared_ptr<UploadQueue> defaultQueue();
    // A queue of its own, already hearing "CancelUpload".
    static std::shared_ptr<UploadQueue> create();
    explicit UploadQueue(CreationKey);
    ~UploadQueue() override;
    UploadQueue(const UploadQueue&) = delete;
    UploadQueue& operator=(const UploadQueue&) = delete;

    void uploadFile(std::string_view url, const std::string& filePath, std::int64_t coreId);
    // Cancels the last transfer started for the core id, while it runs.
    void stopUploadFile(std::int64_t coreId);

    // The outcome for the message: the server's whole reply text, or a failed transfer.
    void uploadDidFinish(std::int64_t coreId, std::string_view reply);
    void uploadDidFail(std::int64_t coreId);

    const std::string& response() const { return response_; }
    double process() const { return process_; }

    // The outgoing message of a stored picture message the server took: the record's own keys, the send
    // date in milliseconds since 1970 (empty when it is not a date), the uploaded address and the project.
    static platform::Dictionary outgoingPictureMessage(const platform::Dictionary& stored,
                                                       const std::string& url, const std::string& projectId);

    // Calls of the network queue.
    void requestStarted(platform::FormRequest& request) override;
    void requestReceivedData(platform::FormRequest& request, std::string_view piece) override;
    void requestFinished(platform::FormRequest& request) override;
    void requestFailed(platform::FormRequest& request, const platform::HttpError& error) override;
    void setProgress(platform::FormRequest& request, std::string_view progress) override;

  private:
    void markFailed(std::int64_t coreId);
    std::string takeReply(const platform::FormRequest& request);

    platform::NetworkQueue queue_;
    // Every transfer started, by core id; a new transfer for the same core id replaces the old entry.
    std::map<std::string, std::weak_ptr<platform::FormRequest>> uploadQueue_;
    // The reply gathered so far of each running transfer.
    std::map<const platform::FormRequest*, std::string> replies_;
    std::string response_;
    double process_ = 0;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::chat
