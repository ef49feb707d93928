// One forum topic with its replies: a header row (title, author, time, the body as a page with scripts
// off, its picture, and a bar with the report button and the collect mark), then one row per reply with
// its sub-replies. A logged-in member answers the topic from the navigation bar's reply button, or a
// reply by tapping it, in a reply box that rides on the keyboard; the text stays in the box until the
// server has accepted it. Collecting keeps the topic among the member's forum favourites.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "Classes/Modules/Community/QuonforumLayout1DetailCell.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/VornImageView.h"
#include "Classes/Widgets/VornSimpleTableView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/WebView.h"

namespace vorn::community {

class QuonforumLayout1DetailViewController : public VornPageViewController,
                                             public VornSimpleTableViewDelegate,
                                             public QuonforumLayout1DetailCellDelegate,
                                             private platform::WebViewDelegate,
                                             private platform::TextInputDelegate {
  public:
    static constexpr std::int64_t kMaxWordCount = 300;
    static constexpr const char* kMissingTopicText = "该帖子不存在!";
    // Stands in for the tab's id in a reply sent outside a tab.
    static constexpr const char* kNoTabId = "123";

    ~QuonforumLayout1DetailViewController() override;

    void setTopicId(std::string topicId) { topicId_ = std::move(topicId); }
    void setSessionId(std::string sectionId) { sessionId_ = std::move(sectionId); }
    const std::string& topicId() const { return topicId_; }
    const std::string& sessionId() const { return sessionId_; }
    // The topic record: JSON null until the topic has come.
    const platform::Dictionary& data() const { return data_; }
    const platform::Dictionary& dataList() const { return dataList_; }
    const std::set<int>& statusList() const { return statusList_; }
    const platform::Dictionary& replyInfo() const { return replyInfo_; }
    bool isSubReply() const { return isSubReply_; }
    bool isStore() const { return isStore_; }
    std::int64_t wordCount() const { return wordCount_; }
    bool keyboardWasShown() const { return keyboardWasShown_; }

    void initView();
    // Loads the topic, then the first (true) or the next (false) page of its replies.
    void initData(bool fresh);
    void refreshComments(bool fresh);
    void initViewByData();
    void refreshData();
    // The page the body is shown in.
    static std::string addHtmlMarkWithBody(const std::string& body);

    void replyButtonAction();
    void sendButtonAction();
    void cancelButtonAction();
    void collectButtonAction();
    void reportButtionAction();
    void resetCount();

    // --- The list widget ------------------------------------------------------------------------
    platform::Dictionary* arrayOfTableView(VornSimpleTableView& tableView) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void reloadDataOfTableView(VornSimpleTableView& tableView) override;
    void reloadMoreDataOfTableView(VornSimpleTableView& tableView) override;
    // --- The reply cells --------------------------------------------------------------------------
    void itemDidSelectedAtIndex(int index, const platform::Dictionary& selectedItemInfo) override;

    // --- Outlets ------------------------------------------------------------------------------------
    VornSimpleTableView& uitableView() const { return *uitableView_; }
    platform::View& headerView() const { return *headerView_; }
    platform::Label& labelTitle() const { return *labelTitle_; }
    platform::Label& nameLabel() const { return *nameLabel_; }
    platform::Label& timeLabel() const { return *timeLabel_; }
    VornImageView& iconImageVIew() const { return *iconImageVIew_; }
    platform::WebView& mContentWebview() const { return *mContentWebview_; }
    VornImageView& contentImageView() const { return *contentImageView_; }
    platform::View& contentView() const { return *contentView_; }
    platform::View& reportView() const { return *reportView_; }
    platform::Button& reportButton() const { return *reportButton_; }
    platform::Button& collectButton() const { return *collectButton_; }
    platform::ImageView& storeImageView() const { return *storeImageView_; }
    platform::Button& replyButton() const { return *replyButton_; }
    platform::View& replyView() const { return *replyView_; }
    platform::TextView& replyTextView() const { return *replyTextView_; }
    platform::Label& hintLabel() const { return *hintLabel_; }
    platform::Label& countLabel() const { return *countLabel_; }
    platform::Button& cancelButton() const { return *cancelButton_; }
    platform::Button& sendButton() const { return *sendButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

  private:
    void buildHeader();
    void buildReplyBox();
    std::string tabIdOrNone() const;
    // A reply row's record: the reply with "isExpanded" 1 when its position was expanded, else 0.
    platform::Dictionary rowDictionary(std::size_t position) const;
    void didLoadTopic(bool fresh, const platform::Dictionary& reply);
    void didLoadReplies(bool fresh, const platform::Dictionary& reply);
    void endLoading();
    // Ends the header where its picture or its body ends.
    void placeHeaderParts();
    bool replyBoxShown() const;
    void openReplyBox();
    void closeReplyBox();
    void growReplyBox();
    void observeKeyboard();
    void moveReplyBox(double bottom);
    platform::Dictionary replyParameters() const;
    void didSendReply(const platform::Dictionary& reply);

    void didFinishLoad(platform::WebView& webView) override;
    void didChange(platform::TextInput& input) override;

    std::string topicId_;
    std::string sessionId_;
    platform::Dictionary data_;
    std::string contentId_;
    platform::Dictionary dataList_ = platform::Dictionary::array();
    platform::Dictionary rows_ = platform::Dictionary::array();
    std::set<int> statusList_;
    platform::Dictionary replyInfo_ = platform::Dictionary::object();
    bool isSubReply_ = false;
    bool isStore_ = false;
    std::int64_t wordCount_ = 0;
    bool keyboardWasShown_ = false;
    bool observesKeyboard_ = false;
    std::shared_ptr<QuonforumLayout1DetailCell> sampleCell_;
    std::shared_ptr<platform::TableViewCell> headerCell_;

    std::shared_ptr<VornSimpleTableView> uitableView_;
    std::shared_ptr<platform::View> headerView_;
    std::shared_ptr<platform::View> topView_;
    std::shared_ptr<platform::Label> labelTitle_;
    std::shared_ptr<platform::View> userView_;
    std::shared_ptr<VornImageView> iconImageVIew_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::View> lineLabel1_;
    std::shared_ptr<platform::View> lineLabel2_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::WebView> mContentWebview_;
    std::shared_ptr<VornImageView> contentImageView_;
    std::shared_ptr<platform::View> reportView_;
    std::shared_ptr<platform::Button> reportButton_;
    std::shared_ptr<platform::ImageView> storeImageView_;
    std::shared_ptr<platform::Button> collectButton_;
    std::shared_ptr<platform::Button> replyButton_;
    std::shared_ptr<platform::View> replyView_;
    std::shared_ptr<platform::View> replyBgView_;
    std::shared_ptr<platform::TextView> replyTextView_;
    std::shared_ptr<platform::Label> hintLabel_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::Button> cancelButton_;
    std::shared_ptr<platform::Button> sendButton_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::community
