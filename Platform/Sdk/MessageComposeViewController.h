// The system's text-message composer: a screen presented over the application with the message's body,
// which the user sends or cancels; its delegate hears how it finished and dismisses it.
#pragma once

#include <string>

#include "Platform/UI/Label.h"
#include "Platform/UI/ViewController.h"

namespace vorn::platform {

enum class MessageComposeResult { Cancelled, Sent, Failed };

class MessageComposeViewController;

class MessageComposeDelegate {
  public:
    virtual ~MessageComposeDelegate() = default;
    virtual void didFinish(MessageComposeViewController& composer, MessageComposeResult result) = 0;
};

class MessageComposeViewController : public ViewController {
  public:
    // Whether the device can send text messages at all.
    static bool canSendText();

    void setBody(std::string body) { body_ = std::move(body); }
    const std::string& body() const { return body_; }
    // Not owned.
    void setMessageComposeDelegate(MessageComposeDelegate* delegate) { delegate_ = delegate; }

    // The user's answer (the console and the tests play the user). A composer answers once: after that
    // it only closes, and a further answer is not taken (answers false).
    bool finish(MessageComposeResult result);

    void loadView() override;
    void viewWillAppear(bool animated) override;

  private:
    std::string body_;
    MessageComposeDelegate* delegate_ = nullptr;
    bool finished_ = false;
};

}  // namespace vorn::platform
