// The topics of one forum section, page by page in the server's order; a topic opens its detail. It
// loads page 1 when it first shows, and again when it comes back into view after a reply was posted.
// The navigation bar's compose button opens, for a logged-in member, the new-topic form: a panel over
// the window with a title, a text and one picture, uploaded as soon as it is picked
// (QuonforumLayout1ListNewTopic.cpp).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Modules/Community/ForumPagedList.h"
#include "Classes/Screens/PictureUpload.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TextInput.h"

namespace vorn::community {

class QuonforumLayout1ListViewController : public ForumPagedList, private platform::TextInputDelegate {
  public:
    static constexpr const char* kNoTopicsText = "暂无帖子";
    static constexpr std::int64_t kMaxTitleUnits = 80;
    static constexpr std::int64_t kMaxWordCount = 1000;

    ~QuonforumLayout1ListViewController() override;

    const std::string& sectionId() const { return sectionId_; }
    void setSectionId(std::string sectionId) { sectionId_ = std::move(sectionId); }
    // "update" once a reply was posted, empty again at the next load.
    const std::string& isUpdate() const { return isUpdate_; }

    void initView() override;
    void initData(bool fresh) override;
    void changeUpdateStatus() { isUpdate_ = "update"; }

    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;

    // --- The new-topic form ------------------------------------------------------------------------
    void disscussButtonAction();
    void cancelButtonAction();
    void sendButtonAction();
    void sendPictureButtonAction();
    void doneButtonAction();
    // The form after an accepted topic: no picture, the counter at 0.
    void resetForm();
    void clearValue();
    void resetCount();
    // Ends the editing of the form's fields.
    void textViewResignFirstResponder();

    // The uploaded picture's address; none until an upload succeeded.
    const std::optional<std::string>& selectFilePath() const { return selectFilePath_; }
    bool selectingPicture() const { return selectingPicture_; }
    std::int64_t wordCount() const { return wordCount_; }
    screens::PictureUpload* pictureFlow() const { return pictureUpload_.get(); }
    platform::View& discussview() const { return *discussview_; }
    platform::TextField& titileTextview() const { return *titileTextview_; }
    platform::TextView& contentTextView() const { return *contentTextView_; }
    platform::Label& contenthitlable() const { return *contenthitlable_; }
    platform::Label& countLabel() const { return *countLabel_; }
    platform::ImageView& photoImageView() const { return *photoImageView_; }
    platform::Button& composeButton() const { return *composeButton_; }
    platform::Button& UpImageButton() const { return *UpImageButton_; }
    platform::Button& cancelButton() const { return *cancelButton_; }
    platform::Button& sendButton() const { return *sendButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  protected:
    const char* pageAction() const override;
    std::optional<platform::Dictionary> pageParameters() const override;
    std::string emptyListText() const override;

  private:
    void buildForm();
    void initForm();
    std::string uploadTag() const;
    void didUpload(const platform::Dictionary& reply, const platform::ImagePtr& picture);
    void didFailUpload(const platform::Dictionary& reply);
    // The picked picture, or, without one, the bundle's "no picture" picture; the picture button's title
    // shows only where neither is.
    void showPanelPicture(platform::ImagePtr picture);
    void layOutPanel(bool shortScreen);
    // Puts the panel's bottom edge at `bottom` of the window, over 0.3 s when animated.
    void movePanel(double bottom, bool animated);
    void sendTopic();
    void didSendTopic(const platform::Dictionary& reply);

    void didBeginEditing(platform::TextInput& input) override;
    void didEndEditing(platform::TextInput& input) override;
    void didChange(platform::TextInput& input) override;
    bool shouldReturn(platform::TextInput& input) override;

    std::string sectionId_;
    std::string isUpdate_;
    platform::NotificationObservations observations_;

    std::optional<std::string> selectFilePath_;
    platform::ImagePtr selectedImage_;
    bool selectingPicture_ = false;
    std::int64_t wordCount_ = 0;
    std::int64_t maxWordCount_ = 0;
    std::unique_ptr<screens::PictureUpload> pictureUpload_;
    std::shared_ptr<platform::Button> composeButton_;
    std::shared_ptr<platform::View> discussview_;
    std::shared_ptr<platform::View> titlebgview_;
    std::shared_ptr<platform::TextField> titileTextview_;
    std::shared_ptr<platform::View> contenbgview_;
    std::shared_ptr<platform::TextView> contentTextView_;
    std::shared_ptr<platform::Label> contenthitlable_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::Button> UpImageButton_;
    std::shared_ptr<platform::ImageView> photoImageView_;
    std::shared_ptr<platform::View> discussBottomView_;
    std::shared_ptr<platform::Button> cancelButton_;
    std::shared_ptr<platform::Button> sendButton_;
};

}  // namespace vorn::community
