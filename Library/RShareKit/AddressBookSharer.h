// The e-mail and SMS sharers ask once whether they may use the address book: until the user allowed it
// ("允许"), every share asks again; the answer is remembered across runs. After "允许" the composer opens
// a second later.
#pragma once

#include <memory>

#include "Library/RShareKit/RSharer.h"
#include "Platform/UI/AlertView.h"

namespace vorn::sharekit {

class AddressBookSharer : public RSharer {
  public:
    ~AddressBookSharer() override;

    // Composes at once when allowed, else asks first.
    void share(const platform::Dictionary& params) override;
    void clickedButtonAtIndex(platform::AlertView& alert, int index) override;

    const std::shared_ptr<platform::AlertView>& comfirmAlertView() const { return comfirmAlertView_; }

  protected:
    // Opens the service's composer (or says the device cannot send).
    virtual void compose() = 0;
    // Presents a composer over the key window's front-most screen, animated.
    static void presentFromRoot(std::shared_ptr<platform::ViewController> composer);

  private:
    std::shared_ptr<platform::AlertView> comfirmAlertView_;
};

}  // namespace vorn::sharekit
