/*
 * Sends a file of the Documents folder through its own request queue and passes the outcome to a
 * delegate. uploadFile checks the path and queues a request; the queue then calls back with start,
 * reply pieces, progress and the end. The pieces gather in response_, which is emptied at each
 * start and on failure, so a delegate never finds an older reply there.
 */
#include "Classes/Vornia_Foundation/Server/Uploader.h"

#include "Classes/Vornia_Foundation/Server/FileManager.h"
#include "Classes/Vornia_Foundation/Server/ProgressText.h"
#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

constexpr std::string_view kFileField = "file";

}  // namespace

std::shared_ptr<Uploader> Uploader::create() {
    return std::make_shared<Uploader>(CreationKey{});
}

Uploader::Uploader(CreationKey) {
    queue_.go();
}

void Uploader::uploadFile(std::string_view url, std::string_view filePath) {
    const auto path = FileManager::defaultManager().pathInDocuments(filePath);
    if (!path) {
        platform::logFormat("upload refused: %@ is not a file of the Documents folder", filePath);
        response_.clear();
        // The delegate hears of this failure before uploadFile returns, with no start reported
        // first.
        reportFailure();
        return;
    }
    auto request = std::make_shared<platform::FormRequest>(platform::escapeUrlString(url));
    request->addFile(*path, std::string(kFileField));
    // Weak references keep the request from owning the uploader whose queue it is in. They need a
    // shared_ptr owner, which create() provides.
    request->setDelegate(weak_from_this());
    request->setUploadProgressReceiver(weak_from_this());
    // Noted before the move below, which leaves `request` empty.
    current_ = request;
    queue_.addRequest(std::move(request));
}

void Uploader::stopUploadFile() {
    if (const auto request = current_.lock()) {
        request->cancel();
    }
}

void Uploader::requestStarted(platform::FormRequest&) {
    response_.clear();
    if (const auto delegate = delegate_.lock()) {
        delegate->uploaderDidStartUpload(*this);
    }
}

void Uploader::requestReceivedData(platform::FormRequest&, std::string_view piece) {
    response_.append(piece);  // a reply may come in several pieces
}

void Uploader::requestFinished(platform::FormRequest& request) {
    // A reply with a failure status arrives here too, not in requestFailed.
    if (platform::isFailureStatus(request.responseStatusCode())) {
        platform::logFormat("upload to %@ failed with status %d", request.url(),
                            request.responseStatusCode());
        response_.clear();
        reportFailure();
        return;
    }
    // Checked only now because a character may be split between two pieces. Such a reply still
    // counts as a finished upload, with empty text.
    if (!utf16LengthOfUtf8(response_)) {
        platform::logFormat("upload to %@: the reply is not UTF-8 text", request.url());
        response_.clear();
    }
    if (const auto delegate = delegate_.lock()) {
        delegate->uploaderDidFinishUpload(*this, response_);
    }
}

void Uploader::requestFailed(platform::FormRequest& request, const platform::HttpError& error) {
    platform::logFormat("upload to %@ failed: %@", request.url(), error.description);
    response_.clear();
    reportFailure();
}

void Uploader::setProgress(platform::FormRequest&, std::string_view progress) {
    // A text such as "0.5:key" gives 0.5.
    process_ = fractionOfProgressText(progress);
    if (const auto delegate = delegate_.lock()) {
        delegate->didUpdateProcess(*this, process_);
    }
}

void Uploader::reportFailure() {
    if (const auto delegate = delegate_.lock()) {
        delegate->uploaderDidFailUpload(*this);
    }
}

}  // namespace vorn
