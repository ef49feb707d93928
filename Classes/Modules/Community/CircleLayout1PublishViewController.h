// Writing in the circle: a new post (a text of at most 140 display units, one picture and the member's
// place) or a comment on a post (text and place only). The picture is uploaded as soon as it is picked,
// and sending waits for it: the send button is off while the upload runs. The place is the city the
// reverse geocoder names and the device's coordinates. On success the circle's lists are told to reload
// and the screen goes back; on a refusal the text and the picture stay.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/PictureUpload.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Widgets/VornScaleImageView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextInput.h"

namespace vorn::community {

class CircleLayout1PublishViewController : public VornBaseViewController,
                                           private platform::TextInputDelegate {
  public:
    static constexpr std::int64_t kMaxUnits = 140;
    static constexpr const char* kNoPicture = "no-img.png";

    ~CircleLayout1PublishViewController() override;

    void setIsToComment(bool toComment) { isToComment_ = toComment; }
    bool isToComment() const { return isToComment_; }
    void setMemberId(std::optional<std::string> memberId) { memberId_ = std::move(memberId); }
    void setCommentId(std::string commentId) { commentId_ = std::move(commentId); }
    const std::string& commentId() const { return commentId_; }
    // Whether the screen offers a picture (a new post) or not (a comment).
    void canSendDiscussionWithImage(bool withImage) { showPhotoView_ = withImage; }
    bool showPhotoView() const { return showPhotoView_; }

    const std::optional<std::string>& selectFilePath() const { return selectFilePath_; }
    bool uploadSuccess() const { return uploadSuccess_; }
    // The city the geocoder named; none until it answered.
    const std::optional<std::string>& address() const { return address_; }
    std::string uploadTag() const;

    void sendButtonAction();
    void sendPictureButtonAction();
    // The keyboard toolbar's done button: over the limit it says so and keeps the keyboard.
    void doneButtonAction();
    void resetForm();

    platform::TextView& contentView() const { return *contentView_; }
    platform::View& containerView() const { return *containerView_; }
    platform::Label& countLabel() const { return *countLabel_; }
    platform::View& photoView() const { return *photoView_; }
    VornScaleImageView& photoImageView() const { return *photoImageView_; }
    platform::Button& sendButton() const { return *sendButton_; }
    screens::PictureUpload& pictureFlow() const { return *pictureUpload_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    void initView();
    std::string overLimitText() const;
    void showCount();
    platform::Dictionary parameters() const;
    void didSend(const platform::Dictionary& reply);
    void didUpload(const platform::Dictionary& reply, const platform::ImagePtr& picture);
    void didFailUpload(const platform::Dictionary& reply);
    void setUploading(bool uploading);

    void didChange(platform::TextInput& input) override;
    bool shouldChangeText(platform::TextInput& input, std::size_t start, std::size_t length,
                          std::string_view replacement) override;

    bool isToComment_ = false;
    std::optional<std::string> memberId_;
    std::string commentId_;
    bool showPhotoView_ = false;
    std::optional<std::string> selectFilePath_;
    bool uploadSuccess_ = false;
    platform::ImagePtr selectedImage_;
    std::optional<std::string> address_;
    std::shared_ptr<void> cityLookup_;

    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<platform::TextView> contentView_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::View> photoView_;
    std::shared_ptr<VornScaleImageView> photoImageView_;
    std::shared_ptr<platform::Button> pictureButton_;
    std::shared_ptr<platform::Button> sendButton_;
    std::unique_ptr<screens::PictureUpload> pictureUpload_;
};

}  // namespace vorn::community
