// The member module's screen, and the login prompt of the whole application. While no member is logged
// in a login form covers the page; once one is, the member centre shows. Raised by another module with
// presentation mode 1, it closes its whole presentation after a login or a registration and tells no one:
// the caller finds the member in the session at the next tap.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Modules/Member/VornMemberBaseRegisterViewControllerDelegate.h"
#include "Classes/Screens/PictureUpload.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Widgets/PellixImageView.h"
#include "Classes/Widgets/VornScaleImageView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInput.h"

namespace vorn::member {

class MemberLayout1ViewController : public VornBaseViewController,
                                    public PresentModelReceiver,
                                    public VornMemberBaseRegisterViewControllerDelegate,
                                    private platform::TextInputDelegate {
  public:
    // The tags of the page's controls, told apart by `buttonAction`.
    enum RowTag {
        kForgotPasswordTag = 101,
        kRegisterTag = 102,
        kOrdersTag = 103,
        kCartTag = 104,
        kFavouritesTag = 105,
        kUserInfoTag = 106,
        kChangePasswordTag = 107,
        kBenefitsTag = 108,
        kHotlineTag = 109,
        kOwnPostsTag = 110,
        kCollectedPostsTag = 111,
        kHeadPictureTag = 112,
        kBackgroundTag = 113,
    };
    // The login form's inputs and the logout button carry tags, so that a person at the console can
    // reach them.
    enum InputTag { kAccountFieldTag = 201, kPasswordFieldTag = 202, kLogoutTag = 203 };

    MemberLayout1ViewController();
    ~MemberLayout1ViewController() override;

    void setPresentModel(int mode) override { presentModel_ = mode; }
    int presentModel() const { return presentModel_; }

    // The login checks, then the login request; nothing happens while a login is on its way.
    void submitButtonAction();
    void submit(const std::string& account, const std::string& password);
    // What follows a login or a registration.
    void loginSuccess();
    // Shows the login form again, filled with the last account and password.
    void logoutSuccess();
    // A member logged in without this form (the console's login): the form leaves as after its own.
    void loggedInElsewhere();
    void registerViewControllerDidRegisterSuccess(VornMemberBaseRegisterViewController& screen) override;
    void doneButtonAction();
    // Opens what the control's tag names.
    void buttonAction(int tag);
    // Asks whether to log out; the confirming button logs out.
    void logoutAction();

    bool isLoggingIn() const { return loggingIn_; }

    // The member's record from the server, each time the page appears while a member is logged in.
    void initUserInfo();
    // Applies the last record to the session and the page.
    void updateUI();
    // The head and background pictures from the session's addresses.
    void uploadUserImageSuccess();
    void uploadBackGroundImageSucess();
    // Stores the uploaded picture's address on the server: 0 the head picture, 1 the background.
    void updateUserInfo(int imageType);
    const platform::Dictionary& memberInfo() const { return memberInfo_; }
    const std::optional<std::string>& selectFilePath() const { return selectFilePath_; }
    bool uploadSuccess() const { return uploadSuccess_; }
    int changeImageType() const { return changeImageType_; }
    // The picture flow; none before the view loaded.
    screens::PictureUpload* pictureFlow() const { return pictureUpload_.get(); }

    platform::View& loginView() const { return *loginView_; }
    platform::View& loginContainView() const { return *loginContainView_; }
    platform::TextField& usernameTextField() const { return *usernameTextField_; }
    platform::TextField& passwordTextField() const { return *passwordTextField_; }
    platform::Button& loginButton() const { return *loginButton_; }
    platform::Button& forgotPassButton() const { return *forgotPassButton_; }
    platform::Button& registerButton() const { return *registerButton_; }
    platform::ScrollView& scrollView() const { return *scrollView_; }
    VornScaleImageView& bgImageView() const { return *bgImageView_; }
    PellixImageView& userImageView() const { return *userImageView_; }
    platform::Label& nibNameLabel() const { return *nibNameLabel_; }
    platform::Button& logoutButton() const { return *logoutButton_; }
    // The framed groups of rows, 1 to 4: shop, member, forum, programme.
    platform::View& infoView(int group) const { return *infoViews_.at(static_cast<std::size_t>(group - 1)); }
    // The row of a tag, for a test or the console.
    platform::Button* rowWithTag(int tag) const;
    platform::ImageView& phoneTagImageView() const { return *phoneTagImageView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  private:
    void buildPage(platform::View& root);
    std::shared_ptr<platform::View> buildGroup(std::initializer_list<std::pair<int, const char*>> rows);
    // Stacks the groups that show under the background, leaving no gap for hidden rows and groups.
    void layoutGroups();
    void buildLoginForm(platform::View& root);
    void initView();
    void initLoginForm();
    void installPromptBackButton();
    void fillLoginForm();
    void didLogin(const platform::Dictionary& reply, const std::string& account, const std::string& password);
    void showPageDefaults();
    void logout();
    void openMemberScreen(const char* className);
    // The benefits and hotline rows and the two pictures.
    void openOtherRow(int tag);
    void changePicture(int imageType);
    void didUploadPicture(const platform::Dictionary& reply, const platform::ImagePtr& picture);
    void didFailUpload(const platform::Dictionary& reply);
    void didUpdatePicture(const platform::Dictionary& reply, int imageType);
    void resetForm();

    bool shouldReturn(platform::TextInput& input) override;

    int presentModel_ = 0;
    bool loggingIn_ = false;

    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<VornScaleImageView> bgImageView_;
    std::shared_ptr<PellixImageView> userImageView_;
    std::shared_ptr<platform::Label> nibNameLabel_;
    std::shared_ptr<platform::Button> logoutButton_;
    std::array<std::shared_ptr<platform::View>, 4> infoViews_;
    std::shared_ptr<platform::ImageView> phoneTagImageView_;
    bool isHiddenQuonforum_ = false;

    platform::Dictionary memberInfo_ = platform::Dictionary::object();
    std::optional<std::string> selectFilePath_;
    platform::ImagePtr selectedImage_;
    bool uploadSuccess_ = false;
    int changeImageType_ = 0;
    // Counts the pictures changed here: a member read sent before a change brings the older record.
    int pictureChanges_ = 0;
    std::unique_ptr<screens::PictureUpload> pictureUpload_;

    std::shared_ptr<platform::View> loginView_;
    std::shared_ptr<platform::View> loginContainView_;
    std::shared_ptr<platform::TextField> usernameTextField_;
    std::shared_ptr<platform::TextField> passwordTextField_;
    std::shared_ptr<platform::Button> loginButton_;
    std::shared_ptr<platform::Button> forgotPassButton_;
    std::shared_ptr<platform::Button> registerButton_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::member
