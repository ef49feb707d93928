// The error that an HTTP exchange ends with: an HTTP status from 400 to 599, or a transfer that failed.
#pragma once

#include <string>

namespace vorn::platform {

enum class HttpErrorDomain {
    HttpStatus,  // the server answered; the code is the status
    Network,     // the transfer failed; the code is one of the k* codes below
};

struct HttpError {
    HttpErrorDomain domain = HttpErrorDomain::Network;
    long code = 0;
    std::string description;

    // Network error codes.
    static constexpr long kUnknown = -1;
    static constexpr long kCancelled = -999;
    static constexpr long kBadUrl = -1000;
    static constexpr long kTimedOut = -1001;
    static constexpr long kCannotFindHost = -1003;
    static constexpr long kCannotConnectToHost = -1004;
    static constexpr long kConnectionLost = -1005;
    static constexpr long kNotConnectedToInternet = -1009;  // the device's own network is off
    static constexpr long kCannotDecodeContentData = -1016;
    static constexpr long kFileNotReadable = -1100;
    static constexpr long kDataLengthExceedsMaximum = -1103;

    static HttpError status(long httpStatus);
    static HttpError network(long code, std::string description);
    // What every transfer over the device's network ends with while that network is off.
    static HttpError networkOff();

    bool isStatus() const { return domain == HttpErrorDomain::HttpStatus; }
    // No server was reached: its name did not resolve, nothing took the connection at its address, or
    // the device's network is off.
    bool isUnreachable() const {
        return domain == HttpErrorDomain::Network &&
               (code == kCannotFindHost || code == kCannotConnectToHost || code == kNotConnectedToInternet);
    }
    bool isNetworkOff() const {
        return domain == HttpErrorDomain::Network && code == kNotConnectedToInternet;
    }
    // The server was asked but did not answer within the request's limit.
    bool isTimeout() const { return domain == HttpErrorDomain::Network && code == kTimedOut; }
};

// Statuses the clients report as failures.
inline bool isFailureStatus(long status) {
    return status >= 400 && status <= 599;
}

}  // namespace vorn::platform
