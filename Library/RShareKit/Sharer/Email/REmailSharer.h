// Opens the mail composer with the share: the title as subject, the subtitle as the one recipient, the
// text as HTML body and the picture attached as "Image.jpg". The address-book question comes first until
// the user allowed it.
#pragma once

#include "Library/RShareKit/AddressBookSharer.h"
#include "Platform/Sdk/MailComposeViewController.h"

namespace vorn::sharekit {

class REmailSharer : public AddressBookSharer, public platform::MailComposeDelegate {
  public:
    ~REmailSharer() override;

    void doEmailShare();
    // Whatever the outcome, the composer goes.
    void didFinish(platform::MailComposeViewController& composer,
                   platform::MailComposeResult result) override;

  protected:
    void compose() override { doEmailShare(); }

  private:
    // The composer on display, told to forget this sharer when it goes first.
    std::weak_ptr<platform::MailComposeViewController> composer_;
};

}  // namespace vorn::sharekit
