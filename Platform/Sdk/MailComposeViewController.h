// The system's mail composer: a screen presented over the application with the mail's subject,
// recipients, body and attachments, which the user sends, saves or cancels; its delegate hears how it
// finished and dismisses it.
#pragma once

#include <string>
#include <vector>

#include "Platform/Device/MailAccounts.h"
#include "Platform/UI/ViewController.h"

namespace vorn::platform {

enum class MailComposeResult { Cancelled, Saved, Sent, Failed };

class MailComposeViewController;

class MailComposeDelegate {
  public:
    virtual ~MailComposeDelegate() = default;
    virtual void didFinish(MailComposeViewController& composer, MailComposeResult result) = 0;
};

struct MailAttachment {
    std::string data;
    std::string mimeType;
    std::string fileName;
};

class MailComposeViewController : public ViewController {
  public:
    // Whether a mail account is set up on the device.
    static bool canSendMail();

    void setSubject(std::string subject) { mail_.subject = std::move(subject); }
    void setToRecipients(std::vector<std::string> recipients) { mail_.recipients = std::move(recipients); }
    void setMessageBody(std::string body, bool isHtml);
    void addAttachmentData(std::string data, std::string mimeType, std::string fileName);
    // Not owned.
    void setMailComposeDelegate(MailComposeDelegate* delegate) { delegate_ = delegate; }

    const ComposedMail& mail() const { return mail_; }
    const std::vector<MailAttachment>& attachments() const { return attachments_; }

    // The user's answer (the console and the tests play the user). A composer answers once: after that
    // it only closes, and a further answer is not taken (answers false).
    bool finish(MailComposeResult result);

    void loadView() override;
    void viewWillAppear(bool animated) override;

  private:
    ComposedMail mail_;
    std::vector<MailAttachment> attachments_;
    MailComposeDelegate* delegate_ = nullptr;
    bool finished_ = false;
};

}  // namespace vorn::platform
