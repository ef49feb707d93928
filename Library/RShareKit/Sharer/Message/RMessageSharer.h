// Opens the text-message composer with the share's text and no recipient. The address-book question
// comes first until the user allowed it.
#pragma once

#include "Library/RShareKit/AddressBookSharer.h"
#include "Platform/Sdk/MessageComposeViewController.h"

namespace vorn::sharekit {

class RMessageSharer : public AddressBookSharer, public platform::MessageComposeDelegate {
  public:
    ~RMessageSharer() override;

    void doSMSShare();
    // Whatever the outcome, the composer goes.
    void didFinish(platform::MessageComposeViewController& composer,
                   platform::MessageComposeResult result) override;

  protected:
    void compose() override { doSMSShare(); }

  private:
    // The composer on display, told to forget this sharer when it goes first.
    std::weak_ptr<platform::MessageComposeViewController> composer_;
};

}  // namespace vorn::sharekit
