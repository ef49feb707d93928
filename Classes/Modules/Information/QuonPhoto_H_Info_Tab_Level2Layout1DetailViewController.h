// An information article: its title, date, comment count, HTML body and latest comments on one
// scrolling page, above a bar with share, comments and favourite. The article and its latest comments
// are kept in the response cache for offline display; a comment accepted anywhere makes the page load
// again the next time it comes into view.
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/CommentPreview.h"
#include "Classes/Screens/QuonDiscussListCell.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/WebView.h"

namespace vorn::information {

// Keeps the article it is given, further content and an id beside it, and the views that show
// them, with the latest comments handled by a CommentPreview this class owns. Setting the article
// only stores it, and asking for a refresh only raises a flag, so neither has a visible effect by
// itself. The view accessors dereference their pointers unchecked, and those pointers are null
// until the page has been built. Callers must therefore have the view loaded before they use one.
class QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController : public VornPageViewController,
                                                               public DataInfoReceiver,
                                                               public QuonDiscussListCellDelegate,
                                                               private platform::WebViewDelegate {
  public:
    // Unscoped on purpose of use: a value turns into the plain int that bottomButtonAction takes
    // without a cast. Code that compares tags depends on these numbers staying distinct.
    enum BottomButton { kShare = 101, kComments = 102, kFavourite = 103 };
    static constexpr double kBottomBarHeight = 44;

    ~QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController() override;

    // Copies the article and touches no view, so it can be called before the page is built. A page
    // already on screen does not change through this call.
    void setDataInfo(const platform::Dictionary& article) override { dataInfo_ = article; }
    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    const platform::Dictionary& contentInfo() const { return contentInfo_; }
    const std::string& contentId() const { return contentId_; }
    bool isStore() const { return isStore_; }
    const platform::ImagePtr& shareImage() const { return shareImage_; }

    void initView();
    void initData();
    void initViewByDataInfo(const platform::Dictionary& article);
    void initDiscussionData(bool fresh);
    // Lays the latest comments out under the body.
    void layOutComments();
    // Nothing loads here. Calling it several times before the page next appears leaves the same
    // single flag set, so several accepted comments ask for one reload, not one each.
    void configreRefreshMode() { reloadOnAppear_ = true; }
    void bottomButtonAction(int tag);
    void shareButtonAction();
    void discussButtonAction();
    // The text shared: the article's title and body made plain, closed by the download invitation and
    // fitted to 140 units (110 with the share picture).
    std::string shareText() const;

    void imageButtonClick(QuonDiscussListCell& cell, int tag) override;
    void quonDiscussListCell(QuonDiscussListCell& cell) override;

    // --- Outlets ---------------------------------------------------------------------------------------
    platform::ScrollView& containerScrollView() const { return *containerScrollView_; }
    platform::Label& briefDescriptionLabel() const { return *briefDescriptionLabel_; }
    platform::Label& dateLabel() const { return *dateLabel_; }
    platform::View& discussionView() const { return *discussionView_; }
    platform::Label& discussionLable() const { return *discussionLable_; }
    platform::View& lineLabel() const { return *lineLabel_; }
    platform::WebView& detailDescriptionWebView() const { return *detailDescriptionWebView_; }
    // Two pointers are followed here: comments_ must exist, and so must the view it hands out.
    platform::View& disContentView() const { return *comments_->view(); }
    platform::TableView& discussionTableView() const { return comments_->table(); }
    platform::View& bottomView() const { return *bottomView_; }
    platform::ImageView& storeImageView() const { return *storeImageView_; }
    platform::Button& bottomButton(BottomButton which) const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  private:
    void buildPage(platform::View& root);
    void buildBottomBar(platform::View& root);
    void showArticle(const platform::Dictionary& article);
    void showNothing();
    void showCommentCount(const platform::Dictionary& article);
    void toggleFavourite();

    // WebViewDelegate is a private base, so only code inside this class can pass the controller as
    // a web view's delegate, and these callbacks stay out of its public interface.
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, std::string_view error) override;

    platform::Dictionary dataInfo_;
    // Separate from dataInfo_: setDataInfo leaves this dictionary and contentId_ as they were.
    platform::Dictionary contentInfo_;
    std::string contentId_;
    // Starts false, so a reader of isStore() cannot tell "not stored" from "not yet known".
    bool isStore_ = false;
    bool reloadOnAppear_ = false;
    // Null until a picture is set; users of shareImage() have to test it first.
    platform::ImagePtr shareImage_;

    std::shared_ptr<platform::ScrollView> containerScrollView_;
    std::shared_ptr<platform::Label> briefDescriptionLabel_;
    std::shared_ptr<platform::Label> dateLabel_;
    std::shared_ptr<platform::View> discussionView_;
    std::shared_ptr<platform::Label> discussionLable_;
    std::shared_ptr<platform::View> discussionLineView_;
    std::shared_ptr<platform::Button> discussButton_;
    std::shared_ptr<platform::View> lineLabel_;
    std::shared_ptr<platform::WebView> detailDescriptionWebView_;
    // Sole owner of the preview, so disContentView() and discussionTableView() must not be used
    // once this controller is gone.
    std::unique_ptr<screens::CommentPreview> comments_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::ImageView> storeImageView_;
    std::shared_ptr<platform::Button> shareButton_;
    std::shared_ptr<platform::Button> commentsButton_;
    std::shared_ptr<platform::Button> storeButton_;
    // Members are destroyed in reverse order, so as the last one this goes first, while the views
    // and data above still exist. Add new members before it.
    platform::NotificationObservations observations_;
};

}  // namespace vorn::information
