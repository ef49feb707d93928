// Posts one file from the Documents folder as the multipart part "file" and keeps the reply's text.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Net/NetworkQueue.h"

namespace vorn {

class Uploader;

// Every call is optional: a delegate overrides those it answers.
class UploaderDelegate {
  public:
    virtual ~UploaderDelegate() = default;
    // `process` is the fraction of the request sent.
    virtual void didUpdateProcess(Uploader& /*uploader*/, double /*process*/) {}
    virtual void uploaderDidStartUpload(Uploader& /*uploader*/) {}
    virtual void uploaderDidFinishUpload(Uploader& /*uploader*/, const std::string& /*response*/) {}
    virtual void uploaderDidFailUpload(Uploader& /*uploader*/) {}
};

class Uploader : public platform::FormRequestDelegate,
                 public platform::ProgressReceiver,
                 public std::enable_shared_from_this<Uploader> {
    struct CreationKey {};

  public:
    // An uploader whose queue is running.
    static std::shared_ptr<Uploader> create();
    explicit Uploader(CreationKey);

    // The delegate is not retained.
    void setDelegate(std::weak_ptr<UploaderDelegate> delegate) { delegate_ = std::move(delegate); }

    // Posts the file at `filePath` (relative paths count from the Documents folder) to `url`. A file
    // outside the Documents folder is not sent and the upload fails at once.
    void uploadFile(std::string_view url, std::string_view filePath);
    // Cancels the upload started last, if it still runs.
    void stopUploadFile();

    double process() const { return process_; }
    // The reply of the last upload, as text; empty after a failure.
    const std::string& response() const { return response_; }

    // Calls of the network queue.
    void requestStarted(platform::FormRequest& request) override;
    void requestReceivedData(platform::FormRequest& request, std::string_view piece) override;
    void requestFinished(platform::FormRequest& request) override;
    void requestFailed(platform::FormRequest& request, const platform::HttpError& error) override;
    void setProgress(platform::FormRequest& request, std::string_view progress) override;

  private:
    void reportFailure();

    double process_ = 0.0;
    std::string response_;
    std::weak_ptr<UploaderDelegate> delegate_;
    std::weak_ptr<platform::FormRequest> current_;
    platform::NetworkQueue queue_;
};

}  // namespace vorn
