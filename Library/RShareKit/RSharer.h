// The base of every sharer: a screen object holding the texts and the picture of one share, the
// operations each service overrides, and what every sharer uses: lengths in display units and the cut to a
// limit, the empty-text test, the result alerts, the compose view's height, the remembered address-book
// answer and the closing of the sharer.
//
// A caller sets the texts (`shareWithTextAndImage`), then calls `share` with the item's parameters.
// Sharers are made by class name through the kit's registry (SharerClasses.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Library/RShareKit/RSharerDelegate.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ViewController.h"

namespace vorn::sharekit {

class RSharer : public platform::ViewController, public platform::AlertViewDelegate {
  public:
    // The remembered answer of the address-book question, shared by the e-mail and SMS sharers.
    static constexpr const char* kAddressBookPermissionKey = "RShareAddressBookPermission";

    RSharer() = default;

    // Not retained.
    void setDelegate(std::weak_ptr<RSharerDelegate> delegate) { delegate_ = std::move(delegate); }

    void shareWithText(std::string title, std::string content);
    void shareWithText(std::string title, std::string subTitle, std::string content);
    void shareWithTextAndImage(std::string title, std::string content, platform::ImagePtr image);

    const std::string& shareTitle() const { return shareTitle_; }
    const std::string& shareSubTitle() const { return shareSubTitle_; }
    const std::string& shareBody() const { return shareBody_; }
    const platform::ImagePtr& shareImage() const { return shareImage_; }
    // Whether a finished login ends the sharer (after `authorize`) or goes on to compose (after `share`).
    bool onlyOauth() const { return onlyOauth_; }

    // --- What each service overrides; the base does nothing unless said ---------------------------------
    virtual void login() {}
    virtual void logout() {}
    virtual void send() {}
    // Base: a share, not a login only.
    virtual void share(const platform::Dictionary& params);
    // Base: a login only.
    virtual void authorize(const platform::Dictionary& params);
    virtual void getUserInfo() {}
    virtual void addFriendShip(const std::string& /*users*/) {}
    virtual std::string getUserId() const { return {}; }
    virtual void sendDirectly() {}
    virtual void dismissShare() {}
    virtual bool isAvailable() const { return true; }

    // --- Utilities -----------------------------------------------------------------------------------
    static std::int64_t getWordCount(std::string_view text);
    // The text unchanged when it fits `limit`, else its shortest beginning reaching `limit` less 3.
    static std::string suswordToIndex(std::string_view text, std::int64_t limit);
    // Nothing, null, or a text that is empty once blanks and line breaks are trimmed at both ends.
    static bool textIsEmpty(const platform::Dictionary& value);
    static bool textIsEmpty(std::string_view text);
    static bool textIsEmpty(const std::string& text) { return textIsEmpty(std::string_view(text)); }
    static bool textIsEmpty(const char* text) {
        return text == nullptr || textIsEmpty(std::string_view(text));
    }

    // An alert with the one button "确定" and no one listening.
    static void showAlertMessage(const std::string& title, const std::string& message);
    // The same alert, with this sharer hearing the button (`clickedButtonAtIndex`).
    void showWillDismissAlertMessage(const std::string& title, const std::string& message);

    // The height the microblog compose view is given.
    double getViewFrameHeight();

    static bool getAddressBookPermission();
    static void setAddressBookPermission(bool allowed);

    // Closes the sharer: the page it presented goes unless a message list is on screen; its view always
    // goes.
    void dismiss();
    void dismissController() { dismiss(); }

    // Sharer screens stand upright only.
    bool shouldAutorotate() const override { return true; }
    unsigned supportedInterfaceOrientations() const override {
        return platform::InterfaceOrientationMask::Portrait;
    }
    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
        return platform::InterfaceOrientation::Portrait;
    }

    void viewDidLoad() override;

  protected:
    // The delegate while it lives.
    std::shared_ptr<RSharerDelegate> delegate() const { return delegate_.lock(); }
    platform::NotificationObservations& observations() { return observations_; }
    // Presents a screen of the sharer's own (a login page), which `dismiss` takes away.
    void presentFromSharer(std::shared_ptr<platform::ViewController> screen, bool animated);

  private:
    std::weak_ptr<RSharerDelegate> delegate_;
    std::string shareTitle_;
    std::string shareSubTitle_;
    std::string shareBody_;
    platform::ImagePtr shareImage_;
    bool onlyOauth_ = false;
    std::weak_ptr<platform::ViewController> presented_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::sharekit
