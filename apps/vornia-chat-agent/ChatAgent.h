// The demo's chat agent "listener": a small client of the chat service that stays online under the
// agent's account and answers every chat message a device sends it, and the replies to submitted forms
// it is told of. The demo runs it beside its chat server; the chat tests talk to it as to the business.
#pragma once

#include <functional>
#include <string>

#include "Classes/Modules/Chat/ChatWireFormat.h"
#include "Platform/Chat/XmppStream.h"

namespace vorn::agent {

class ChatAgent : private platform::XmppStreamDelegate {
  public:
    static constexpr const char* kUserName = "listener";
    static constexpr const char* kFormAnswer = "您的表单已收到，我们会尽快与您联系。";

    using Log = std::function<void(const std::string& line)>;

    // `password` is the agent account's; the account is registered when the server does not know it.
    ChatAgent(platform::XmppStreamSettings settings, std::string password, Log log = {});
    ChatAgent(const ChatAgent&) = delete;
    ChatAgent& operator=(const ChatAgent&) = delete;

    // Connects; the agent is online once it logged in and announced itself. False when the connection
    // could not even start.
    bool start();
    bool isOnline() const { return online_; }
    int answeredMessages() const { return answered_; }

    // What the agent says to a chat message: to a picture, thanks; to a text, the text echoed back.
    static std::string answerTo(const platform::Dictionary& message);

    // Answers the form `formId` that device account `userName` submitted in module instance `tabId`.
    void answerForm(const std::string& userName, const std::string& tabId, const std::string& formId,
                    const std::string& text);

  private:
    void streamDidConnect(platform::XmppStream& stream) override;
    void streamDidDisconnect(platform::XmppStream& stream, const std::string& reason) override;
    void streamDidRegister(platform::XmppStream& stream) override;
    void streamDidNotRegister(platform::XmppStream& stream, const platform::XmppElement& error) override;
    void streamDidAuthenticate(platform::XmppStream& stream) override;
    void streamDidNotAuthenticate(platform::XmppStream& stream,
                                  const platform::XmppElement& failure) override;
    void streamDidReceivePresence(platform::XmppStream& stream,
                                  const platform::XmppElement& presence) override;
    void streamDidReceiveMessage(platform::XmppStream& stream, const platform::XmppElement& message) override;

    void say(const std::string& line) const;

    chat::ChatWireFormat wire_;
    std::string password_;
    Log log_;
    bool online_ = false;
    int answered_ = 0;
    platform::XmppStream stream_;  // last: it reports into everything above
};

}  // namespace vorn::agent
