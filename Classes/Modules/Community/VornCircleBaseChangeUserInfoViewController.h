// The logged-in member's circle profile: the head portrait and the nickname as the server holds them,
// a new portrait from the camera or the album, a new nickname, the member module's change of password,
// and the logout. Every change stores the whole profile (member, portrait, nickname, background) with
// one request; an empty nickname is refused before it is sent, and a refused portrait gives way to the
// old one again.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/PictureUpload.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/VornScaleImageView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextInput.h"

namespace vorn::community {

class VornCircleBaseChangeUserInfoViewController : public VornPageViewController,
                                                   private platform::TextInputDelegate,
                                                   public platform::AlertViewDelegate {
  public:
    static constexpr int kPortraitTag = 101;
    static constexpr int kPasswordTag = 102;
    // What a change stores.
    enum class Change { Portrait = 0, Nickname = 1 };

    ~VornCircleBaseChangeUserInfoViewController() override;

    // JSON null until the first record arrived.
    const platform::Dictionary& userInfoDic() const { return userInfoDic_; }
    const std::string& originSurname() const { return originSurname_; }
    const std::optional<std::string>& selectFilePath() const { return selectFilePath_; }

    void initUserInfo();
    void updateUI();
    void buttonAction(int tag);
    void saveAction();
    void logoutAction();
    // The keyboard toolbar's button (titled "CANCEL_STRING").
    void doneButtonAction();
    void updateUserInfo(Change change);

    VornScaleImageView& userImageView() const { return *userImageView_; }
    platform::TextField& nibNameTextField() const { return *nibNameTextField_; }
    platform::Button& saveButton() const { return *saveButton_; }
    platform::Button& logoutButton() const { return *logoutButton_; }
    platform::Label& passwordLabel() const { return *passwordLabel_; }
    screens::PictureUpload& pictureFlow() const { return *pictureUpload_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  private:
    // A framed row with its caption; with a tag, an arrow and a button over the whole row.
    std::shared_ptr<platform::View> makeRow(const platform::Rect& frame,
                                            const std::shared_ptr<platform::Label>& caption, int tag);
    void initViews();
    // A nickname that says nothing is refused with an alert; answers whether it was.
    bool refuseEmptyNickname(const std::string& nickname);
    void updateNibName();
    void showPortrait(const std::optional<std::string>& address);
    void didUpload(const platform::Dictionary& reply, const platform::ImagePtr& picture);
    void didFailUpload();
    void didUpdate(Change change, const platform::Dictionary& reply, const std::string& surname);
    void didRefuse(Change change, const std::string& text);
    void resetFormFromPhoto();
    void resetFormFromInfo();
    void logOut();
    void clickedButtonAtIndex(platform::AlertView& alert, int index) override;
    void didBeginEditing(platform::TextInput& input) override;
    bool shouldReturn(platform::TextInput& input) override;
    // Raises the page's rows so that the save button stands above a keyboard whose top (with its bar)
    // is at `keyboardTop` of the window; none when it already does.
    void keepSaveButtonAbove(double keyboardTop);
    // Moves the rows `by` points above their places (0: back in them).
    void raiseRows(double by);

    platform::Dictionary userInfoDic_;
    std::string originSurname_;
    std::optional<std::string> selectFilePath_;
    bool uploadSuccess_ = false;
    platform::ImagePtr selectedImage_;

    std::shared_ptr<platform::View> memberView_;
    std::shared_ptr<platform::View> nibNameView_;
    std::shared_ptr<platform::View> changePwdView_;
    std::shared_ptr<VornScaleImageView> userImageView_;
    std::shared_ptr<platform::TextField> nibNameTextField_;
    std::shared_ptr<platform::Label> passwordLabel_;
    std::shared_ptr<platform::Button> saveButton_;
    std::shared_ptr<platform::Button> logoutButton_;
    std::shared_ptr<platform::AlertView> logoutAlert_;
    std::unique_ptr<screens::PictureUpload> pictureUpload_;
    double raisedBy_ = 0;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::community
