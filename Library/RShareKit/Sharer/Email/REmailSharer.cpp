/*
 * Fills a mail composer from the share and presents it, or shows an alert when mail cannot be
 * sent. The composer calls back through a raw delegate pointer, so that link is cut when either
 * the sharer or the composing ends.
 */
#include "Library/RShareKit/Sharer/Email/REmailSharer.h"

namespace vorn::sharekit {
namespace {

constexpr const char* kNoMailAccount = "请到设置配置您的邮箱帐号";

}  // namespace

REmailSharer::~REmailSharer() {
    if (const auto composer = composer_.lock()) {
        composer->setMailComposeDelegate(nullptr);
    }
}

void REmailSharer::doEmailShare() {
    if (!platform::MailComposeViewController::canSendMail()) {
        showAlertMessage("", kNoMailAccount);
        return;
    }
    auto composer = std::make_shared<platform::MailComposeViewController>();
    composer->setSubject(shareTitle());
    // An empty subtitle gives an empty list, not one blank recipient.
    composer->setToRecipients(shareSubTitle().empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{shareSubTitle()});
    composer->setMessageBody(shareBody(), true);
    if (shareImage()) {
        composer->addAttachmentData(shareImage()->jpegData(1.0), "image/jpeg", "Image.jpg");
    }
    composer->setMailComposeDelegate(this);
    // The weak reference must be taken before the next line moves `composer` away.
    composer_ = composer;
    presentFromRoot(std::move(composer));
}

void REmailSharer::didFinish(platform::MailComposeViewController& composer,
                             platform::MailComposeResult /*result*/) {
    // Cleared before the animated dismissal, so the closing composer no longer points at this
    // sharer.
    composer.setMailComposeDelegate(nullptr);
    composer.dismissViewController(true);
}

}  // namespace vorn::sharekit
