/*
 * Collects a mail, shows its recipients, subject and body in labels, and passes the user's single
 * answer to the delegate. The mail should be filled in before the view loads, because loadView
 * copies the texts into the labels once and later setters do not update them.
 */
#include "Platform/Sdk/MailComposeViewController.h"

#include "Platform/Foundation/Strings.h"
#include "Platform/UI/HandOffAnnouncement.h"
#include "Platform/UI/Label.h"

namespace vorn::platform {

bool MailComposeViewController::canSendMail() {
    return MailAccounts::shared().canSendMail();
}

void MailComposeViewController::setMessageBody(std::string body, bool isHtml) {
    mail_.body = std::move(body);
    mail_.bodyIsHtml = isHtml;
}

void MailComposeViewController::addAttachmentData(std::string data, std::string mimeType,
                                                  std::string fileName) {
    // Copied here because the next line moves the name away; mail_ gets the name alone, while the
    // data stays in attachments_.
    mail_.attachmentNames.push_back(fileName);
    attachments_.push_back({std::move(data), std::move(mimeType), std::move(fileName)});
}

bool MailComposeViewController::finish(MailComposeResult result) {
    if (finished_) {
        return false;
    }
    // Set before the delegate is told, so a finish called from within didFinish returns false
    // instead of reporting twice.
    finished_ = true;
    if (delegate_ != nullptr) {
        delegate_->didFinish(*this, result);
    }
    return true;
}

void MailComposeViewController::loadView() {
    ViewController::loadView();
    // Leaves 10 on either side: a view 320 wide gets labels 300 wide.
    const double width = view()->bounds().width() - 20;
    auto heading = std::make_shared<Label>(Rect{10, 30, width, 20});
    heading->setText(format("To: %@  Subject: %@", join(mail_.recipients, ", "), mail_.subject));
    view()->addSubview(heading);
    auto text = std::make_shared<Label>(Rect{10, 60, width, 200});
    text->setNumberOfLines(0);
    text->setText(mail_.body);
    view()->addSubview(text);
}

// What the user is shown is what the device records; the composer now waits for the user's answer.
void MailComposeViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    MailAccounts::shared().recordComposed(mail_);
    announceHandOffScreen(*this);
}

}  // namespace vorn::platform
