// The compose screen both microblog sharers show over the whole application: the text, the picture, a
// live count of display units against the limit (140, or 110 with a picture), send and cancel. A
// service's sharer supplies the bar title, whether its login is valid, the login itself and the post;
// this class runs the screen: opening, the login outcomes, sending and the results, hiding.
#pragma once

#include <memory>
#include <string>

#include "Library/RShareKit/RSharer.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInput.h"

namespace vorn::sharekit {

class MicroblogComposeSharer;

// The compose page laid over the key window last; none while no compose page lies there.
std::shared_ptr<MicroblogComposeSharer> visibleComposePage();

class MicroblogComposeSharer : public RSharer, public platform::TextInputDelegate {
  public:
    static constexpr std::int64_t kTextLimit = 140;
    static constexpr std::int64_t kPictureTextLimit = 110;
    static constexpr const char* kShared = "分享成功";
    static constexpr const char* kShareFailed = "分享失败";

    MicroblogComposeSharer() = default;
    ~MicroblogComposeSharer() override;

    // Parameters ignored: opens the compose screen, over the login page when no valid login is kept.
    void share(const platform::Dictionary& params) override;
    // A login only; the delegate hears at once when a valid one is kept.
    void authorize(const platform::Dictionary& params) override;
    void dismissShare() override { hideShare(); }

    // --- Compose-screen steps ---
    void initForView();
    void resetCount();
    void showShare(bool animated);
    void skipShare(bool animated);
    void hideShare();
    void didStartSend();
    void didFinishSend();

    // --- Control actions ---
    void sendButtonAction();
    void cancelButtonAction() { hideShare(); }
    void removeButtonAction();
    void doneButtonAction();
    void clickedButtonAtIndex(platform::AlertView& alert, int index) override;
    void didChange(platform::TextInput& input) override;

    // --- The form's parts ---
    platform::NavigationBar& naviBar() { return *naviBar_; }
    platform::ScrollView& containerScrollView() { return *containerScrollView_; }
    platform::View& formView() { return *formView_; }
    platform::TextView& bodyTextView() { return *bodyTextView_; }
    platform::ImageView& attachmentImageView() { return *attachmentImageView_; }
    platform::Button& removeButton() { return *removeButton_; }
    platform::Label& countLabel() { return *countLabel_; }
    platform::Label& maxCountLabel() { return *maxCountLabel_; }
    platform::Button& doneButton() { return *doneButton_; }
    platform::Button& cancelButton() { return *cancelButton_; }
    platform::ActivityIndicatorView& sendingActivityView() { return *sendingActivityView_; }

    void loadView() override;
    void viewDidLoad() override;

  protected:
    // The service's part.
    virtual std::string barTitle() const = 0;
    // Reads the login the service keeps in the keychain again; a missing record means logged out.
    virtual void readStoredLogin() {}
    virtual bool loginIsValid() const = 0;
    // How far below the compose view's height a hidden screen slides.
    virtual double hiddenOffset() const { return 20; }

    // The service's reports, which the screen answers.
    void loginSucceeded();
    void loginCancelled();
    void loginFailed(const std::string& reason);
    void postFinished(const platform::Dictionary& reply);
    void postFailed(const platform::Dictionary& error);

    // The picture in the picture view, as JPEG bytes at full quality; none when it is empty.
    std::optional<std::string> attachedPictureData() const;

  private:
    // Sizes the view to the compose height and lays it over the key window, then prepares it.
    void openOverWindow();
    void placeSendButtons();
    // The screen goes 0.2 s from now, unless a new share opens it first.
    void dismissLater();

    // Counts the shares opened, so that the closing of an earlier one leaves a later one alone.
    unsigned shareRun_ = 0;

    std::shared_ptr<platform::NavigationBar> naviBar_;
    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::View> formView_;
    std::shared_ptr<platform::TextView> bodyTextView_;
    std::shared_ptr<platform::ImageView> attachmentImageView_;
    std::shared_ptr<platform::Button> removeButton_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::Label> maxCountLabel_;
    std::shared_ptr<platform::Button> doneButton_;
    std::shared_ptr<platform::Button> cancelButton_;
    std::shared_ptr<platform::ActivityIndicatorView> sendingActivityView_;
};

}  // namespace vorn::sharekit
