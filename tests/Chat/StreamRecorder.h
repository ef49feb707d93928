// A stream delegate that writes down what happened, for tests to wait on and inspect.
#pragma once

#include <string>
#include <vector>

#include "Platform/Chat/XmppStream.h"

namespace vorn::testing {

// Counts the connection, login and registration outcomes of a stream and copies its messages and
// presences in arrival order, so that a test can wait on these fields and then inspect them.
// Nothing here resets a counter or empties a list, so waiting for a second event means comparing
// with a higher count. The stream argument is ignored: one recorder given to two streams would mix
// their events. Error elements of refused logins and registrations are counted but not kept.
struct StreamRecorder : platform::XmppStreamDelegate {
    int connects = 0;
    int disconnects = 0;
    int authentications = 0;
    int authenticationFailures = 0;
    int registrations = 0;
    int registrationFailures = 0;
    std::string lastDisconnectReason;
    std::vector<platform::XmppElement> messages;
    std::vector<platform::XmppElement> presences;

    void streamDidConnect(platform::XmppStream&) override { ++connects; }
    void streamDidDisconnect(platform::XmppStream&, const std::string& reason) override {
        ++disconnects;
        lastDisconnectReason = reason;
    }
    void streamDidAuthenticate(platform::XmppStream&) override { ++authentications; }
    void streamDidNotAuthenticate(platform::XmppStream&, const platform::XmppElement&) override {
        ++authenticationFailures;
    }
    void streamDidRegister(platform::XmppStream&) override { ++registrations; }
    void streamDidNotRegister(platform::XmppStream&, const platform::XmppElement&) override {
        ++registrationFailures;
    }
    void streamDidReceiveMessage(platform::XmppStream&, const platform::XmppElement& message) override {
        messages.push_back(message);
    }
    void streamDidReceivePresence(platform::XmppStream&, const platform::XmppElement& presence) override {
        presences.push_back(presence);
    }
};

}  // namespace vorn::testing
