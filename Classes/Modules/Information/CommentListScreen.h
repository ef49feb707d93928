// The comment screen of an article or a product: the paged comments above a compose bar in which a
// logged-in member writes a comment, may attach one photo (uploaded before the comment is sent) and
// sends it with the city the device is in. The two lists differ only in the names they send and read
// (`CommentListKind`). Only the newest page request is applied, as in every information list.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/LatestRequest.h"
#include "Classes/Screens/PictureUpload.h"
#include "Classes/Screens/QuonDiscussListCell.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/VornSimpleTableView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TextInput.h"

namespace vorn::information {

struct CommentListKind {
    const char* idParameter;   // the commented item's id in both requests
    const char* sendAction;    // the action that sends a comment
    const char* refusalKey;    // the reply key of a refusal's message
    const char* cachePrefix;   // before the id in the key of the stored first page
    bool photoClosesKeyboard;  // the compose bar's photo button closes the keyboard first
    bool hasDoneToolbar;       // the field's keyboard carries the "done" bar
};

class CommentListScreen : public VornPageViewController,
                          public VornSimpleTableViewDelegate,
                          public QuonDiscussListCellDelegate,
                          public ContentIdReceiver,
                          private platform::TextInputDelegate {
  public:
    static constexpr double kComposeBarHeight = 50;

    ~CommentListScreen() override;

    void configureContentId(const std::string& contentId) override { contentId_ = contentId; }
    const std::string& contentId() const { return contentId_; }
    // The city delivered by the lookup; none until then, and none when it found no city.
    const std::optional<std::string>& address() const { return address_; }
    // The attached photo's address on the picture server; none while no photo is attached.
    const std::optional<std::string>& selectFilePath() const { return selectFilePath_; }

    void initData(bool fresh);
    void sendButtonAction();
    void sendDiscuss();
    void resetForm();
    void refreshData();
    void imageButtonAction();
    // The keyboard bar's done button: the keyboard closes and the list shows again.
    void doneButtonAction();

    platform::Dictionary* arrayOfTableView(VornSimpleTableView& /*tableView*/) override {
        return &dataSource_;
    }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void reloadDataOfTableView(VornSimpleTableView& tableView) override;
    void reloadMoreDataOfTableView(VornSimpleTableView& tableView) override;
    void imageButtonClick(QuonDiscussListCell& cell, int tag) override;
    void quonDiscussListCell(QuonDiscussListCell& cell) override;

    VornSimpleTableView& discussTableView() const { return *discussTableView_; }
    platform::View& bottomView() const { return *bottomView_; }
    platform::TextField& contentField() const { return *contentField_; }
    platform::Button& imageButton() const { return *imageButton_; }
    platform::Button& sendButton() const { return *sendButton_; }
    platform::ImageView& sendImageView() const { return *sendImageView_; }
    platform::View& hideView() const { return *hideView_; }
    // The picture flow of the compose bar; none before the view loaded.
    screens::PictureUpload* pictureFlow() const { return pictureUpload_.get(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  protected:
    explicit CommentListScreen(CommentListKind kind);

  private:
    void initView();
    void didLoadPage(bool fresh, const platform::Dictionary& reply);
    void didFailPage(bool fresh);
    void takePageNumbers(const platform::Dictionary& page);
    void didSend(const platform::Dictionary& reply);
    void closeKeyboard();
    // The compose bar rides the keyboard: its top at `top`, over the keyboard's own duration.
    void moveComposeBar(double top, const platform::Notification& keyboard);
    std::string uploadTag() const;

    void didBeginEditing(platform::TextInput& input) override;
    void didEndEditing(platform::TextInput& input) override;
    bool shouldReturn(platform::TextInput& input) override;

    const CommentListKind kind_;
    std::string contentId_;
    std::optional<std::string> address_;
    std::optional<std::string> selectFilePath_;
    platform::ImagePtr selectedImage_;
    std::shared_ptr<void> cityLookup_;
    std::unique_ptr<screens::PictureUpload> pictureUpload_;
    screens::LatestRequest pageRequests_;

    std::shared_ptr<VornSimpleTableView> discussTableView_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::TextField> contentField_;
    std::shared_ptr<platform::Button> imageButton_;
    std::shared_ptr<platform::Button> sendButton_;
    std::shared_ptr<platform::ImageView> sendImageView_;
    std::shared_ptr<platform::View> hideView_;
    platform::NotificationObservations observations_;
    // The keyboard's notifications, heard only while the screen is visible.
    platform::NotificationObservations keyboardObservations_;
};

// The comments of an information article.
class QuonPhoto_H_Info_Tab_Level2Layout1DiscussListViewController : public CommentListScreen {
  public:
    QuonPhoto_H_Info_Tab_Level2Layout1DiscussListViewController();
};

// The comments of a product. Offline it shows only the product's own stored comments: they are kept
// under a key of their own, never under the bare id an article's comments use.
class QuonProductListLayout1DetailDiscussListViewController : public CommentListScreen {
  public:
    QuonProductListLayout1DetailDiscussListViewController();
};

}  // namespace vorn::information
