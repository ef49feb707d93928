// The one list cell that shows a comment, in the comment lists and the detail screens of articles and
// products: the comment on as many lines as it needs, its photo when it has one, the author, time and
// place on one line, and a separator. It sizes itself to its record: its frame height is the row's
// height. A tap on the photo or on the report button goes to its delegate.
#pragma once

#include <memory>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Widgets/VornScaleImageView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ViewController.h"

namespace vorn {

class QuonDiscussListCell;

class QuonDiscussListCellDelegate {
  public:
    virtual ~QuonDiscussListCellDelegate() = default;
    // The comment's photo was tapped; `tag` is the cell's tag.
    virtual void imageButtonClick(QuonDiscussListCell& /*cell*/, int /*tag*/) {}
    // The report button was tapped.
    virtual void quonDiscussListCell(QuonDiscussListCell& /*cell*/) {}
};

class QuonDiscussListCell : public VornBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "Cell";
    // Rows carry their index plus this as tag.
    static constexpr int kTagBase = 100;
    static constexpr double kPhotoSide = 110;
    // The photo button's tag, by which the console finds it.
    static constexpr int kPhotoButtonTag = 300;

    QuonDiscussListCell();

    // The row of comment `row` as every list builds it: a reused cell (or a new one) given the record
    // and the delegate, tagged with the row plus kTagBase, without selection.
    static std::shared_ptr<QuonDiscussListCell> rowCell(std::shared_ptr<platform::TableViewCell> reused,
                                                        const platform::Dictionary& record,
                                                        QuonDiscussListCellDelegate* delegate, int row);
    // The height of the row showing `record`: a cell built for it measures itself.
    static double rowHeight(const platform::Dictionary& record);

    void setDataInfo(const platform::Dictionary& record) override;

    // Not owned: the screen that lists the cell clears it before it goes.
    void setDelegate(QuonDiscussListCellDelegate* delegate) { delegate_ = delegate; }
    QuonDiscussListCellDelegate* delegate() const { return delegate_; }

    void imageButtonAction();
    void reportButtonAction();

    platform::Label& contentLabel() const { return *contentLabel_; }
    platform::View& photoView() const { return *photoView_; }
    VornScaleImageView& photoImageView() const { return *photoImageView_; }
    platform::Button& imageButton() const { return *imageButton_; }
    platform::Button& reportButton() const { return *reportButton_; }
    platform::Label& userLabel() const { return *userLabel_; }
    platform::Label& timeLabel() const { return *timeLabel_; }
    platform::Label& cityLabel() const { return *cityLabel_; }
    platform::View& lineView() const { return *lineView_; }

  private:
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::View> photoView_;
    std::shared_ptr<VornScaleImageView> photoImageView_;
    std::shared_ptr<platform::Button> imageButton_;
    std::shared_ptr<platform::Button> reportButton_;
    std::shared_ptr<platform::Label> userLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> cityLabel_;
    std::shared_ptr<platform::View> lineView_;
    QuonDiscussListCellDelegate* delegate_ = nullptr;
};

namespace screens {

// The comment picture page with the picture of the comment at `tag` less the rows' tag base.
void openCommentPicture(platform::ViewController& opener, const platform::Dictionary& comments, int tag);

}  // namespace screens

}  // namespace vorn
