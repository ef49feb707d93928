#include "Platform/Sdk/MessageComposeViewController.h"

#include "Platform/Device/TextMessages.h"
#include "Platform/UI/HandOffAnnouncement.h"

namespace vorn::platform {

bool MessageComposeViewController::canSendText() {
    return TextMessages::shared().canSendText();
}

bool MessageComposeViewController::finish(MessageComposeResult result) {
    if (finished_) {
        return false;
    }
    finished_ = true;
    if (delegate_ != nullptr) {
        delegate_->didFinish(*this, result);
    }
    return true;
}

void MessageComposeViewController::loadView() {
    ViewController::loadView();
    auto text = std::make_shared<Label>(Rect{10, 60, view()->bounds().width() - 20, 200});
    text->setNumberOfLines(0);
    text->setText(body_);
    view()->addSubview(text);
}

// What the user is shown is what the device records; the composer now waits for the user's answer.
void MessageComposeViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    TextMessages::shared().recordComposed(body_);
    announceHandOffScreen(*this);
}

}  // namespace vorn::platform
