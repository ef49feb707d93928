/*
 * Builds HttpError values, with the factories setting the domain that tells a status from a
 * network code.
 */
#include "Platform/Net/HttpError.h"

#include <utility>

namespace vorn::platform {

// The range is not checked here: 304 gives code 304 and "HTTP status 304".
HttpError HttpError::status(long httpStatus) {
    return {HttpErrorDomain::HttpStatus, httpStatus, "HTTP status " + std::to_string(httpStatus)};
}

HttpError HttpError::network(long code, std::string description) {
    return {HttpErrorDomain::Network, code, std::move(description)};
}

HttpError HttpError::networkOff() {
    return network(kNotConnectedToInternet, "the device's network is off");
}

}  // namespace vorn::platform
