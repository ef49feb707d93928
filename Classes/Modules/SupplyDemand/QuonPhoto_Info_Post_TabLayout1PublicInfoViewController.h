// The form with which a logged-in member publishes a post: the type (supply or buy), a title, a phone
// number, a text and one picture, uploaded as soon as it is picked. The post carries the address of the
// picture the form shows, and is not sent while that picture is still on its way. A navigation-bar
// button opens the member's own posts.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/PictureUpload.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInput.h"

namespace vorn::supplydemand {

class QuonPhoto_Info_Post_TabLayout1PublicInfoViewController : public VornBaseViewController,
                                                               private platform::TextInputDelegate {
  public:
    // The type button that chooses supply; the other chooses buy.
    static constexpr int kSupplyButtonTag = 1001;
    static constexpr int kBuyButtonTag = 1002;
    // The inputs carry tags, so that a person at the console can reach them.
    enum InputTag {
        kTitleTag = 2001,
        kPhoneTag = 2002,
        kTextTag = 2003,
        kPictureTag = 2004,
        kOwnPostsTag = 2005
    };

    QuonPhoto_Info_Post_TabLayout1PublicInfoViewController();
    ~QuonPhoto_Info_Post_TabLayout1PublicInfoViewController() override;

    // The post type sent as "type": 2 supply, 1 buy.
    int publicMode() const { return publicMode_; }
    // The uploaded picture's address; none until an upload succeeded, and after a reset.
    const std::optional<std::string>& selectFilePath() const { return selectFilePath_; }
    const platform::ImagePtr& selectedImage() const { return selectedImage_; }
    // The picture flow; none before the view loaded.
    screens::PictureUpload* pictureFlow() const { return pictureUpload_.get(); }

    void topButtonAction(int tag);
    void uploadImageAction();
    void submitButtonAction();
    void searchButtonAction();
    void doneButtonAction();
    void resetForm();

    platform::Button& topButton1() const { return *topButton1_; }
    platform::Button& topButton2() const { return *topButton2_; }
    platform::TextField& titleField() const { return *titleField_; }
    platform::TextField& mobileField() const { return *mobileField_; }
    platform::TextView& contentTextView() const { return *contentTextView_; }
    platform::Button& uploadImageButton() const { return *uploadImageButton_; }
    platform::Button& submitButton() const { return *submitButton_; }
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    void buildForm(platform::View& form);
    void initView();
    void didUpload(const platform::Dictionary& reply, const platform::ImagePtr& picture);
    void sendPost();
    void didSend(const platform::Dictionary& reply);

    bool shouldReturn(platform::TextInput& input) override;
    void didBeginEditing(platform::TextInput& input) override;
    void didEndEditing(platform::TextInput& input) override;

    int publicMode_ = 2;
    std::optional<std::string> selectFilePath_;
    platform::ImagePtr selectedImage_;
    std::unique_ptr<screens::PictureUpload> pictureUpload_;

    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::View> topView_;
    std::shared_ptr<platform::Button> topButton1_;
    std::shared_ptr<platform::Button> topButton2_;
    std::shared_ptr<platform::View> titleView_;
    std::shared_ptr<platform::TextField> titleField_;
    std::shared_ptr<platform::View> mobileView_;
    std::shared_ptr<platform::TextField> mobileField_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::TextView> contentTextView_;
    std::shared_ptr<platform::Button> uploadImageButton_;
    std::shared_ptr<platform::Button> submitButton_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::supplydemand
