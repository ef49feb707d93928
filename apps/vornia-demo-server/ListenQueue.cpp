#include "apps/vornia-demo-server/ListenQueue.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace vorn::demo {
namespace {

bool isListeningOn(int descriptor, int port) {
    int accepting = 0;
    socklen_t size = sizeof accepting;
    if (getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &size) != 0 || accepting == 0) {
        return false;
    }
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return false;
    }
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port) == port;
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port) == port;
    }
    return false;
}

}  // namespace

bool widenListenQueue(int port) {
    // The library keeps its socket to itself: it is found among the process's open descriptors, and
    // listening again on a listening socket only changes the length of its queue.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int descriptor = -1;
        try {
            descriptor = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        if (isListeningOn(descriptor, port)) {
            return listen(descriptor, SOMAXCONN) == 0;
        }
    }
    return false;
}

}  // namespace vorn::demo
