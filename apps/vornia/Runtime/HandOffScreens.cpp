#include "apps/vornia/Runtime/HandOffScreens.h"

#include "Library/RShareKit/Sharer/Microblog/OAuthAuthorizePage.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Sdk/MailComposeViewController.h"
#include "Platform/Sdk/MessageComposeViewController.h"
#include "Platform/UI/ImagePickerController.h"

namespace vorn::runtime {

std::string HandOffScreen::opened() const {
    return "opened " + noun + (content.empty() ? "" : ": " + content) + " (it waits for " + answers + ")";
}

std::optional<HandOffScreen> handOffScreen(const platform::ViewController& screen) {
    if (const auto* message = dynamic_cast<const platform::MessageComposeViewController*>(&screen)) {
        return HandOffScreen{"the text-message composer", "\"" + message->body() + "\"",
                             "compose sent|failed|cancelled"};
    }
    if (const auto* mail = dynamic_cast<const platform::MailComposeViewController*>(&screen)) {
        const platform::ComposedMail& composed = mail->mail();
        const std::string to =
            composed.recipients.empty() ? "" : " to " + platform::join(composed.recipients, ", ");
        return HandOffScreen{"the mail composer", "\"" + composed.subject + "\"" + to,
                             "compose sent|saved|failed|cancelled"};
    }
    if (const auto* picker = dynamic_cast<const platform::ImagePickerController*>(&screen)) {
        const bool camera = picker->sourceType() == platform::ImagePickerSource::Camera;
        return HandOffScreen{camera ? "the camera" : "the photo album's picture picker", "",
                             "pick FILE|cancel"};
    }
    if (const auto* login = dynamic_cast<const sharekit::OAuthAuthorizePage*>(&screen)) {
        return HandOffScreen{"the " + login->title() + " login page", "", "microblog allow|deny|cancel"};
    }
    return std::nullopt;
}

}  // namespace vorn::runtime
