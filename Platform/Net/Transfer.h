// One HTTP transfer: what to send, what came back, and the callbacks that report it on the main run loop.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Clock.h"
#include "Platform/Net/BytesInFlight.h"
#include "Platform/Net/HttpError.h"

namespace vorn::platform {

// Reply header fields by lower-case name.
using HeaderFields = std::map<std::string, std::string>;

// One part of a multipart form: a text field, a file read from `filePath` when that is set, or, with a
// `fileName` and no path, a file whose bytes are `value`.
struct FormPart {
    std::string name;
    std::string value;
    std::string filePath;
    std::string contentType;
    std::string fileName;
};

struct TransferRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // sent as is for a POST without form parts
    std::vector<FormPart> formParts;   // a multipart form POST when not empty
    Duration timeout{20.0};            // whole exchange; 0 for no limit
    Duration idleTimeout{0.0};         // fails when nothing moves for this long; 0 for no limit
    // When set, `timeout` counts from the last byte of the request body sent rather than from the start:
    // an upload takes as long as its sending moves, and its reply then has the whole limit.
    bool timeoutFromLastSent = false;
    std::size_t maxBodyBytes = 0;  // a longer reply body fails the transfer; 0 for no limit
    // When set, the reply body's bytes are counted against this bound, shared with other transfers, from
    // its first piece until the result lets them go. A body counts for the length its reply announced at
    // once; one that does not fit waits for room, paused. A body of no announced length that would go
    // past the bound part-way, while others are held too, fails the transfer (kDataLengthExceedsMaximum).
    std::shared_ptr<BytesInFlight> bytesInFlight;
    bool followRedirects = true;  // false reports a redirect as the reply it is
    // False when only the body is read: the reply's header fields are then not collected into the result
    // (unless a header or progress callback needs them).
    bool keepsHeaders = true;
    // False for an exchange the runtime makes in another party's name (a payment service's notice to the
    // shop's server), which the device's network being off does not stop.
    bool overDeviceNetwork = true;
};

struct TransferResult {
    long status = 0;
    std::string body;
    HeaderFields headers;
    std::optional<HttpError> error;  // set when the transfer itself failed (or was cancelled)
    // The body's share of the request's bound of bytes in flight: the body stays counted until the last
    // copy of this goes, so a reader that keeps the body a while (to decode it) keeps other transfers
    // waiting meanwhile.
    BytesInFlight::Held heldBytes;
};

// Every callback runs on the main run loop, in the order the events happened.
struct TransferCallbacks {
    std::function<void(std::string_view piece)> receivedData;  // optional
    std::function<void(double fractionSent)> sentProgress;     // optional
    // Optional: the final reply's status and header fields, before its first piece of data (replies of
    // a redirect that is followed and interim replies are not reported).
    std::function<void(long status, const HeaderFields& headers)> receivedHeaders;
    // Optional: the fraction of the resource received so far; a partial reply counts from the first
    // byte of its range, so a resumed download goes on from where it stood.
    std::function<void(double fractionReceived)> receivedProgress;
    std::function<void(TransferResult result)> finished;
};

}  // namespace vorn::platform
