// The chat connection of the device's account: its defaults from the build settings, starting it after
// the first activation, retrying while it is not connected, registering or logging in once connected,
// and passing incoming chat messages on to the chat and form modules.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Modules/Chat/XMPPCommunicator.h"
#include "Classes/Screens/ScreenContext.h"
#include "Platform/Foundation/Clock.h"

namespace vorn::shell {

class ChatStart final : public chat::XMPPCommunicatorDelegate,
                        public std::enable_shared_from_this<ChatStart> {
  public:
    // The chat starts this long after the first activation, and retries this often while not connected.
    static constexpr platform::Duration kStartDelay{2.0};
    static constexpr platform::Duration kRetryDelay{60.0};

    explicit ChatStart(const screens::ScreenContext& context) : context_(context) {}
    ~ChatStart() override;
    ChatStart(const ChatStart&) = delete;
    ChatStart& operator=(const ChatStart&) = delete;

    // The communicator's defaults: the chat host the start-up settled and the build's chat settings.
    void configure();
    // Connects when the project has a chat or form tab, and keeps one retry pending until connected.
    void start();
    void startAfterDelay();
    void cancelPendingStart();
    bool isStartPending() const;

    void didConnect(chat::XMPPCommunicator& communicator, bool connected,
                    const std::optional<std::string>& error) override;
    void didRegister(chat::XMPPCommunicator& communicator, bool registered,
                     const std::optional<std::string>& error) override;
    void didLogin(chat::XMPPCommunicator& communicator, bool loggedIn,
                  const std::optional<std::string>& error) override;
    void didReceiveMessage(chat::XMPPCommunicator& communicator, const platform::Dictionary& record) override;
    void didReceivePresence(chat::XMPPCommunicator& communicator,
                            const platform::Dictionary& presence) override;

  private:
    const screens::ScreenContext& context_;
};

}  // namespace vorn::shell
