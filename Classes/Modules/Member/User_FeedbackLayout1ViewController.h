// User feedback: a subject, a description and, if the user likes, one photo, uploaded as soon as it is
// picked and sent with the message as its address. No login is needed; the push token names the sender.
// The message is not sent while its photo is still uploading, and leaving the screen cancels the upload.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/PictureUpload.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInput.h"

namespace vorn::member {

class User_FeedbackLayout1ViewController : public VornBaseViewController,
                                           private platform::TextInputDelegate {
  public:
    // The controls carry tags, so that a person at the console can reach them.
    enum InputTag {
        kSubjectTag = 801,
        kDescriptionTag = 802,
        kTakeTag = 803,
        kChooseTag = 804,
        kSubmitTag = 805
    };

    User_FeedbackLayout1ViewController() = default;
    ~User_FeedbackLayout1ViewController() override;

    void takeButtonAction();
    void uploadButtonAction();
    // The checks, then the message; not while the photo is uploading or a message is on its way.
    void submitButtonAction();
    // Done above the description: a description over its limit keeps the keyboard.
    void doneButtonAction();
    void resetForm();

    const std::optional<std::string>& selectFilePath() const { return selectFilePath_; }
    bool uploadSuccess() const { return uploadSuccess_; }
    screens::PictureUpload* pictureFlow() const { return pictureUpload_.get(); }

    platform::TextField& inputTextField() const { return *inputTextField_; }
    platform::TextView& inputTextView() const { return *inputTextView_; }
    platform::ImageView& photoImageView() const { return *photoImageView_; }
    platform::Label& caption(std::size_t row) const { return *captions_.at(row); }
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    void buildForm(platform::View& form);
    void initView();
    void showPlaceholder();
    void didUpload(const platform::Dictionary& reply);
    void didFailUpload(const platform::Dictionary& reply);
    void sendFeedback();
    void didSend(const platform::Dictionary& reply);

    bool shouldReturn(platform::TextInput& input) override;
    void didBeginEditing(platform::TextInput& input) override;
    void didEndEditing(platform::TextInput& input) override;

    std::optional<std::string> selectFilePath_;
    bool uploadSuccess_ = false;
    bool sending_ = false;
    std::unique_ptr<screens::PictureUpload> pictureUpload_;

    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::array<std::shared_ptr<platform::Label>, 3> captions_;
    std::shared_ptr<platform::TextField> bgInputTextField_;
    std::shared_ptr<platform::TextField> inputTextField_;
    std::shared_ptr<platform::TextView> inputTextView_;
    std::shared_ptr<platform::ImageView> photoImageView_;
    std::shared_ptr<platform::Button> takeButton_;
    std::shared_ptr<platform::Button> uploadButton_;
    std::shared_ptr<platform::Button> submitButton_;
};

}  // namespace vorn::member
