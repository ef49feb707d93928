// What the stream's thread reports to the main run loop.
#pragma once

#include <string>

#include "Platform/Chat/XmppElement.h"

namespace vorn::platform {

struct StreamEvent {
    enum class Kind {
        SocketConnected,   // TCP is up; negotiation goes on
        Connected,         // TLS is on and the stream is ready for registration or authentication
        Disconnected,      // the socket closed, for any reason (`detail` says why when known)
        Authenticated,     // logged in and bound to a resource
        NotAuthenticated,  // `element` holds the server's failure, when it sent one
        Registered,
        NotRegistered,  // `element` holds the server's error reply, when it sent one
        Message,
        Presence,
        Iq,
        StreamError,
    };

    Kind kind;
    XmppElement element;
    std::string detail;
};

}  // namespace vorn::platform
