// The application's one connection to the chat service. It connects under the anonymous address,
// registers the device's account in band or logs it in, announces presence, sends chat messages with
// their properties to the service's agent and turns the agent's messages into chat records for its
// delegate. Account decisions are the delegate's (the application delegate): it hears of every step.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Modules/Chat/ChatApplicationHooks.h"
#include "Classes/Modules/Chat/ChatRoster.h"
#include "Classes/Modules/Chat/ChatWireFormat.h"
#include "Platform/Chat/XmppStream.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::chat {

class XMPPCommunicator;

// Every operation is optional; `error` is always none (failures carry no error object).
class XMPPCommunicatorDelegate {
  public:
    virtual ~XMPPCommunicatorDelegate() = default;
    virtual void didConnect(XMPPCommunicator& /*communicator*/, bool /*connected*/,
                            const std::optional<std::string>& /*error*/) {}
    virtual void didLogin(XMPPCommunicator& /*communicator*/, bool /*loggedIn*/,
                          const std::optional<std::string>& /*error*/) {}
    virtual void didRegister(XMPPCommunicator& /*communicator*/, bool /*registered*/,
                             const std::optional<std::string>& /*error*/) {}
    virtual void didReceiveMessage(XMPPCommunicator& /*communicator*/, const Dictionary& /*record*/) {}
    virtual void didReceivePresence(XMPPCommunicator& /*communicator*/, const Dictionary& /*presence*/) {}
    virtual void didFetchAllMessages(XMPPCommunicator& /*communicator*/, const Dictionary& /*messages*/) {}
};

class XMPPCommunicator : private platform::XmppStreamDelegate {
  public:
    static constexpr const char* kAnonymousUserName = "anonymous";
    static constexpr const char* kAgentUserName = "listener";  // the peer of every chat message

    // The shell sets the shared instance's settings and hooks before its first use.
    static void setDefaultConfiguration(platform::XmppStreamSettings settings, ChatApplicationHooks hooks);
    static XMPPCommunicator& defaultCommunicator();
    // Drops the shared instance, so the next use makes one from the settings then current (a test that
    // starts a chat server of its own).
    static void resetDefaultCommunicator();

    XMPPCommunicator(platform::XmppStreamSettings settings, ChatApplicationHooks hooks);
    ~XMPPCommunicator() override;
    XMPPCommunicator(const XMPPCommunicator&) = delete;
    XMPPCommunicator& operator=(const XMPPCommunicator&) = delete;

    // Connects as the anonymous address when the stream is disconnected; false (after an alert) only
    // when the start failed. `forceToConnect` skips the test and the alert.
    bool connect();
    bool forceToConnect();
    void disconnect();
    void goOnline();
    void goOffline();

    bool isConnected() const { return stream_.isConnected(); }
    bool isLogin() const { return isLogined_; }
    bool isXmppConnected() const { return isXmppConnected_; }

    // On a connected stream: start logging in (or registering) `userName`; false when it did not
    // start. On a stream that is not connected: connect instead.
    bool doLogin(const std::string& userName, const std::string& password);
    void doRegister(const std::string& userName, const std::string& password);

    // Sends a chat record to its `to`, from the last user name logged in or registered.
    void sendOutMessage(const Dictionary& record);
    void sendMessage(const std::string& body, const std::string& toUserName);

    std::vector<Dictionary> parseMessage(const XmppElement& message) const;
    std::optional<Dictionary> parsePresense(const XmppElement& presence) const;
    std::string filterUnavailableString(std::string_view text) const;
    std::string filterServerNameString(std::string_view text) const;

    void setCommunicatorDelegate(std::weak_ptr<XMPPCommunicatorDelegate> delegate);
    const std::string& authenticatedUsername() const { return authenticatedUsername_; }
    const ChatWireFormat& wireFormat() const { return wire_; }
    platform::XmppStream& xmppStream() { return stream_; }
    const ChatRoster& roster() const { return roster_; }

  private:
    void prepareConnect();
    bool isApplicationActive() const;
    bool isFromAgent(const XmppElement& message) const;
    void announce(const Dictionary& record) const;
    // Someone asks to become a contact: the request is shown, and neither accepted nor refused.
    void showContactRequest(const XmppElement& presence) const;
    std::shared_ptr<XMPPCommunicatorDelegate> delegate() const { return delegate_.lock(); }

    void streamDidConnect(platform::XmppStream& stream) override;
    void streamDidDisconnect(platform::XmppStream& stream, const std::string& reason) override;
    void streamDidAuthenticate(platform::XmppStream& stream) override;
    void streamDidNotAuthenticate(platform::XmppStream& stream, const XmppElement& failure) override;
    void streamDidRegister(platform::XmppStream& stream) override;
    void streamDidNotRegister(platform::XmppStream& stream, const XmppElement& error) override;
    void streamDidReceiveMessage(platform::XmppStream& stream, const XmppElement& message) override;
    void streamDidReceivePresence(platform::XmppStream& stream, const XmppElement& presence) override;
    void streamDidReceiveIq(platform::XmppStream& stream, const XmppElement& iq) override;
    void streamDidReceiveError(platform::XmppStream& stream, const XmppElement& error) override;

    ChatWireFormat wire_;
    ChatApplicationHooks hooks_;
    std::weak_ptr<XMPPCommunicatorDelegate> delegate_;
    bool isXmppConnected_ = false;
    bool isLogined_ = false;
    std::string authenticatedUsername_;
    std::string authenticatedPassword_;
    ChatRoster roster_;
    platform::NotificationObservations observations_;
    platform::XmppStream stream_;  // last: it reports into everything above
};

}  // namespace vorn::chat
