/*
 * Presents a text-message composer holding the share body, or an alert when texts cannot be sent.
 * The title, subtitle and picture are not used.
 */
#include "Library/RShareKit/Sharer/Message/RMessageSharer.h"

namespace vorn::sharekit {
namespace {

constexpr const char* kNoTextService = "请到设置配置您的短信帐号";

}  // namespace

RMessageSharer::~RMessageSharer() {
    // A composer that outlives the sharer must not call back into it.
    if (const auto composer = composer_.lock()) {
        composer->setMessageComposeDelegate(nullptr);
    }
}

void RMessageSharer::doSMSShare() {
    if (!platform::MessageComposeViewController::canSendText()) {
        showAlertMessage("", kNoTextService);
        return;
    }
    auto composer = std::make_shared<platform::MessageComposeViewController>();
    composer->setBody(shareBody());
    composer->setMessageComposeDelegate(this);
    // Kept weakly, and before the move below empties `composer`.
    composer_ = composer;
    presentFromRoot(std::move(composer));
}

void RMessageSharer::didFinish(platform::MessageComposeViewController& composer,
                               platform::MessageComposeResult /*result*/) {
    // The link is cut first, then the composer closes whatever the result.
    composer.setMessageComposeDelegate(nullptr);
    composer.dismissViewController(true);
}

}  // namespace vorn::sharekit
