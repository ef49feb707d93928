// One circle post with its comments: the post fetched afresh on top, then a framed box with the
// comments page by page and, while pages remain, a load-more row under them; the report button below
// the box. From here the member comments on the post (unless barred), reports it (naming its author),
// opens an author's page or views a picture. Post and comments are kept in the response cache and shown
// when the server cannot be reached. The comment list lies in the page's scroll view without scrolling
// itself; it builds the rows in the page's sight only, however many comments the post has.
#pragma once

#include <cstdint>
#include <memory>

#include "Classes/Modules/Community/CircleLayout1Cell.h"
#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/TableInSight.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

namespace vorn::community {

class CircleLayout1DetailViewController : public screens::PagedListScreen,
                                          public CircleLayout1CellDelegate,
                                          public DataInfoReceiver {
  public:
    static constexpr double kMoreRowHeight = 50;
    static constexpr const char* kWriteReviewPicture = "quan_write_review.png";

    ~CircleLayout1DetailViewController() override;

    // The post of the timeline's row; its "id" names the post.
    void setDataInfo(const platform::Dictionary& record) override { dataInfo_ = record; }
    const platform::Dictionary& dataInfo() const { return dataInfo_; }
    // 1: the member may not comment.
    void setIsNoComment(std::int64_t isNoComment) { isNoComment_ = isNoComment; }
    std::int64_t isNoComment() const { return isNoComment_; }

    // JSON null until the post, or a page of comments, arrived; of the page only its page fields are
    // kept, its comments are the rows.
    const platform::Dictionary& circleDataInfo() const { return circleDataInfo_; }
    const platform::Dictionary& circleCommentListDataInfo() const { return circleCommentListDataInfo_; }
    bool shouldRefreshListData() const { return shouldRefreshListData_; }
    bool isMoreRefreshing() const { return isMoreRefreshing_; }

    // A comment row: 88 points, more for a text higher than one line (14-point font, 220 wide), 60 more
    // with a picture.
    static double commentRowHeight(const platform::Dictionary& comment);
    // The height the comment list takes in the box: its comments, and the load-more row while pages
    // remain (on the last page that row lies below the list, out of sight).
    double listHeight() const;

    void initView() override;
    // The post, then the first page of its comments (true), or the post and the next page (false).
    void initData(bool fresh) override { initDetailData(fresh); }
    void initDetailData(bool fresh);
    void initCommentListData(bool fresh);
    void updateDetailUI();
    void updateListUI();
    void refreshData() override;
    void goToPublishDiscussion();
    void reportButtonAction();

    // --- The comment list and the cells ----------------------------------------------------------
    platform::Dictionary* arrayOfTableView(VornSimpleTableView& tableView) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;
    void showUserInfoAtIndex(CircleLayout1Cell& cell, int index) override;
    void showCellImageAtIndex(CircleLayout1Cell& cell, int index, const std::string& picture) override;

    // --- Outlets ---------------------------------------------------------------------------------
    platform::ScrollView& contentScrollView() const { return *contentScrollView_; }
    CircleLayout1Cell& topLayoutCell() const { return *topLayoutCell_; }
    platform::View& containView() const { return *containView_; }
    platform::Label& label1() const { return *label1_; }
    VornSimpleTableView& discussionTableView() const { return dataTableView(); }
    platform::Button& reportButton() const { return *reportButton_; }
    platform::Button& writeButton() const { return *writeButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  private:
    std::string postId() const;
    std::string commentsCacheKey() const;
    void didLoadPost(const platform::Dictionary& reply);
    void didFailPost();
    void didLoadComments(bool fresh, platform::Dictionary&& reply);
    void didFailComments(bool fresh);
    bool showStoredComments();
    void endCommentsLoad();

    platform::Dictionary dataInfo_ = platform::Dictionary::object();
    std::int64_t isNoComment_ = 0;
    platform::Dictionary circleDataInfo_;
    platform::Dictionary circleCommentListDataInfo_;
    bool shouldRefreshListData_ = false;
    bool isMoreRefreshing_ = false;
    // As long as the list's rows, the comments and the load-more row; the list counts its rows by it.
    platform::Dictionary rows_ = platform::Dictionary::array();

    std::shared_ptr<platform::ScrollView> contentScrollView_;
    std::shared_ptr<CircleLayout1Cell> topLayoutCell_;
    std::shared_ptr<platform::View> containView_;
    std::shared_ptr<platform::Label> label1_;
    std::shared_ptr<platform::Button> reportButton_;
    std::shared_ptr<platform::Button> writeButton_;
    std::unique_ptr<screens::TableInSight> commentsInSight_;
    platform::NotificationObservations detailObservations_;
};

}  // namespace vorn::community
