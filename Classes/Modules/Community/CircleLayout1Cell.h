// The one row of the circle's lists: a post or a comment with its author's portrait and name, the word
// for posting or commenting (with the commented post's title), the text, one optional picture, the date,
// how far away it was written and where, and for posts the number of comments. A post row sets its own
// height from its text and picture. The same cell, marked `isMore`, is the load-more row under a post's
// comments, in one of three states: click to load more, loading, last page.
#pragma once

#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VornScaleImageView.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::community {

class CircleLayout1Cell;

// Taps in a row; `index` is the cell's tag (its row + 100).
class CircleLayout1CellDelegate {
  public:
    virtual ~CircleLayout1CellDelegate() = default;
    virtual void showUserInfoAtIndex(CircleLayout1Cell& cell, int index) = 0;
    // `picture`: the record's "pic", the picture's address.
    virtual void showCellImageAtIndex(CircleLayout1Cell& cell, int index, const std::string& picture) = 0;
};

// Whether a circle record is a comment: its "parentId" names a post.
bool isCircleComment(const platform::Dictionary& record);

class CircleLayout1Cell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "Cell";
    static constexpr double kWidth = 320;
    static constexpr const char* kNoPortrait = "quan_head_portrait.png";

    CircleLayout1Cell();

    void setRow(int row) { row_ = row; }
    int row() const { return row_; }
    void setIsMainUser(bool mainUser) { isMainUser_ = mainUser; }
    void setHideLine(bool hide) { hideLine_ = hide; }
    void setIsCommentList(bool commentList) { isCommentList_ = commentList; }
    void setIsMore(bool more) { isMore_ = more; }
    void setIsMoreRefreshing(bool refreshing) { isMoreRefreshing_ = refreshing; }
    void setIsLastPage(bool lastPage) { isLastPage_ = lastPage; }
    // Not owned.
    void setDelegate(CircleLayout1CellDelegate* delegate) { delegate_ = delegate; }

    void setDataInfo(const platform::Dictionary& record) override;

    void imageButtonAction();
    void photImageButtonAction();

    VornScaleBorderImageView& thumbnailImageView() const { return *thumbnailImageView_; }
    platform::Label& nameLabel() const { return *nameLabel_; }
    platform::Label& disLabel() const { return *disLabel_; }
    platform::Label& tagLabel() const { return *tagLabel_; }
    platform::Label& contentLabel() const { return *contentLabel_; }
    platform::View& photoView() const { return *photoView_; }
    VornScaleImageView& photoImageView() const { return *photoImageView_; }
    platform::View& bottomView() const { return *bottomView_; }
    platform::Label& timeLabel() const { return *timeLabel_; }
    platform::Label& addressLabel() const { return *addressLabel_; }
    platform::ImageView& discussImageView() const { return *discussImageView_; }
    platform::Label& discussCountLabel() const { return *discussCountLabel_; }
    platform::View& bgView() const { return *bgView_; }
    platform::View& lineView() const { return *lineView_; }
    platform::View& moreView() const { return *moreView_; }
    platform::Label& moreLabel() const { return *moreLabel_; }
    platform::ActivityIndicatorView& loadingView() const { return *loadingView_; }

  private:
    void showTexts(const platform::Dictionary& record);
    void showPortrait(const platform::Dictionary& record);
    void layOut(const platform::Dictionary& record);
    void showMoreRow();

    int row_ = 0;
    bool isMainUser_ = false;
    bool hideLine_ = false;
    bool isCommentList_ = false;
    bool isMore_ = false;
    bool isMoreRefreshing_ = false;
    bool isLastPage_ = false;
    CircleLayout1CellDelegate* delegate_ = nullptr;

    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<VornScaleBorderImageView> thumbnailImageView_;
    std::shared_ptr<platform::Button> portraitButton_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> disLabel_;
    std::shared_ptr<platform::Label> tagLabel_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::View> photoView_;
    std::shared_ptr<VornScaleImageView> photoImageView_;
    std::shared_ptr<platform::Button> photoButton_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> addressLabel_;
    std::shared_ptr<platform::ImageView> discussImageView_;
    std::shared_ptr<platform::Label> discussCountLabel_;
    std::shared_ptr<platform::View> lineView_;
    std::shared_ptr<platform::View> moreView_;
    std::shared_ptr<platform::Label> moreLabel_;
    std::shared_ptr<platform::ActivityIndicatorView> loadingView_;
};

}  // namespace vorn::community
