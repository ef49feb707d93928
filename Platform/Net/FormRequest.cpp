/*
 * Collects what a request will send, in the order it was added, without opening a file: a file
 * part keeps its path and content type, a text field its value. Cancelling marks the request and
 * passes it to its queue, which is held weakly.
 */
#include "Platform/Net/FormRequest.h"

#include <map>

#include "Platform/Foundation/Strings.h"
#include "Platform/Net/NetworkQueue.h"

namespace vorn::platform {

std::string contentTypeForPath(std::string_view path) {
    static const std::map<std::string, std::string, std::less<>> types = {
        {"png", "image/png"}, {"jpg", "image/jpeg"},  {"jpeg", "image/jpeg"},      {"gif", "image/gif"},
        {"bmp", "image/bmp"}, {"webp", "image/webp"}, {"mp3", "audio/mpeg"},       {"amr", "audio/amr"},
        {"mp4", "video/mp4"}, {"txt", "text/plain"},  {"json", "application/json"}};
    // Lower-cased first because the table's keys are, so "photo.JPG" is still sent as
    // "image/jpeg".
    const auto found = types.find(toLower(pathExtension(path)));
    return found == types.end() ? "application/octet-stream" : found->second;
}

FormRequest::FormRequest(std::string url) : url_(std::move(url)) {}

void FormRequest::addFile(const std::string& filePath, std::string fieldName) {
    parts_.push_back(FormPart{std::move(fieldName), {}, filePath, contentTypeForPath(filePath), {}});
}

void FormRequest::addRequestHeader(std::string_view name, std::string_view value) {
    headers_.push_back(std::string(name) + ": " + std::string(value));
}

void FormRequest::addField(std::string name, std::string value) {
    parts_.push_back(FormPart{std::move(name), std::move(value), {}, {}, {}});
}

void FormRequest::cancel() {
    if (state_ == State::Finished || state_ == State::Failed) {
        return;
    }
    // Set before the queue is called, so `isCancelled` already answers true there. When no queue
    // is alive, the flag is all that changes and `state_` stays as it was.
    cancelled_ = true;
    if (const auto queue = queue_.lock()) {
        queue->cancel(*this);
    }
}

}  // namespace vorn::platform
