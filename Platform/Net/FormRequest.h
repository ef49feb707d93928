// A request for the network queue: a multipart form POST of a file part read from a path plus text
// fields (or another method, such as a GET that downloads), with a delegate and progress receivers that
// the queue calls on the main run loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Clock.h"
#include "Platform/Net/HttpError.h"
#include "Platform/Net/Transfer.h"

namespace vorn::platform {

class FormRequest;
class NetworkQueueCore;

class FormRequestDelegate {
  public:
    virtual ~FormRequestDelegate() = default;
    virtual void requestStarted(FormRequest& request) = 0;
    // The reply's status (`responseStatusCode`) and header fields, before its data.
    virtual void requestReceivedResponseHeaders(FormRequest& /*request*/, const HeaderFields& /*headers*/) {}
    virtual void requestReceivedData(FormRequest& request, std::string_view piece) = 0;
    virtual void requestFinished(FormRequest& request) = 0;
    // A transfer error, a time-out or a cancel.
    virtual void requestFailed(FormRequest& request, const HttpError& error) = 0;
};

class ProgressReceiver {
  public:
    virtual ~ProgressReceiver() = default;
    // `progress` reads "%f:%d": the fraction sent (or received) so far and the lookup key as an integer.
    virtual void setProgress(FormRequest& request, std::string_view progress) = 0;
};
using UploadProgressReceiver = ProgressReceiver;

// The content type a file is sent with, by its extension.
std::string contentTypeForPath(std::string_view path);

class FormRequest {
  public:
    enum class State { Ready, Running, Finished, Failed };

    static constexpr Duration kDefaultTimeout{20.0};
    // The longest reply body of every request (a build setting).
    static constexpr std::size_t kDefaultMaxReplyBytes = VORN_MAX_REPLY_BYTES;

    explicit FormRequest(std::string url);
    FormRequest(const FormRequest&) = delete;
    FormRequest& operator=(const FormRequest&) = delete;

    const std::string& url() const { return url_; }
    // "POST" unless set.
    void setRequestMethod(std::string method) { method_ = std::move(method); }
    const std::string& requestMethod() const { return method_; }
    void addRequestHeader(std::string_view name, std::string_view value);
    const std::vector<std::string>& requestHeaders() const { return headers_; }  // "Name: value"
    // The file is read when the request runs; it is sent under its own name.
    void addFile(const std::string& filePath, std::string fieldName);
    void addField(std::string name, std::string value);
    const std::vector<FormPart>& parts() const { return parts_; }

    void setDelegate(std::weak_ptr<FormRequestDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<FormRequestDelegate> delegate() const { return delegate_.lock(); }
    void setUploadProgressReceiver(std::weak_ptr<UploadProgressReceiver> receiver) {
        progressReceiver_ = std::move(receiver);
    }
    std::shared_ptr<UploadProgressReceiver> uploadProgressReceiver() const {
        return progressReceiver_.lock();
    }
    void setDownloadProgressReceiver(std::weak_ptr<ProgressReceiver> receiver) {
        downloadProgressReceiver_ = std::move(receiver);
    }
    std::shared_ptr<ProgressReceiver> downloadProgressReceiver() const {
        return downloadProgressReceiver_.lock();
    }

    // A number the caller keeps on the request.
    void setTag(std::int64_t tag) { tag_ = tag; }
    std::int64_t tag() const { return tag_; }
    // The key the request is found by in its queue.
    void setLookupKey(std::string key) { lookupKey_ = std::move(key); }
    const std::string& lookupKey() const { return lookupKey_; }

    // The request fails when nothing moves for this long; a bounded reply also when it has not ended this
    // long after the request's last byte was sent.
    void setTimeoutInterval(Duration timeout) { timeout_ = timeout; }
    Duration timeoutInterval() const { return timeout_; }
    // By default the reply is bounded as every request's is: no longer than `maxReplyBytes` once
    // decompressed, and ended within the time-out after the request was sent. A download whose file may
    // be of any length and take any time while it moves sets none.
    void setReplyBounded(bool bounded) { replyBounded_ = bounded; }
    bool isReplyBounded() const { return replyBounded_; }
    void setMaxReplyBytes(std::size_t bytes) { maxReplyBytes_ = bytes; }
    std::size_t maxReplyBytes() const { return maxReplyBytes_; }

    State state() const { return state_; }
    bool isCancelled() const { return cancelled_; }
    long responseStatusCode() const { return responseStatus_; }
    const HeaderFields& responseHeaders() const { return responseHeaders_; }
    const std::string& responseText() const { return responseText_; }

    // Ends the request as failed with a kCancelled error, unless it has ended already.
    void cancel();

  private:
    friend class NetworkQueueCore;

    std::string url_;
    std::string method_ = "POST";
    std::vector<std::string> headers_;
    std::vector<FormPart> parts_;
    std::weak_ptr<FormRequestDelegate> delegate_;
    std::weak_ptr<UploadProgressReceiver> progressReceiver_;
    std::weak_ptr<ProgressReceiver> downloadProgressReceiver_;
    std::int64_t tag_ = 0;
    std::string lookupKey_;
    Duration timeout_ = kDefaultTimeout;
    bool replyBounded_ = true;
    std::size_t maxReplyBytes_ = kDefaultMaxReplyBytes;
    State state_ = State::Ready;
    bool cancelled_ = false;
    long responseStatus_ = 0;
    HeaderFields responseHeaders_;
    std::string responseText_;
    std::weak_ptr<NetworkQueueCore> queue_;
};

}  // namespace vorn::platform
