/*
 * Shows one comment with its optional photo, author, time and city, stacked from the top down as
 * the comment's height demands. `rowCell` fills a reused or new cell for display, while
 * `rowHeight` fills a temporary one through the same `setDataInfo`, so both arrive at the same
 * height. Taps go to the delegate, the photo's with the cell's tag, and `openCommentPicture` turns
 * such a tag back into the record's index.
 */
#include "Classes/Screens/QuonDiscussListCell.h"

#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

using screens::setHeight;
using screens::setTop;

// The cell's own layout; the tops below the comment follow the comment's height.
constexpr double kWidth = 320;
// The comment wraps within these 250 points and ends at 260, clear of the report button at 270.
// The height is replaced for each record.
const platform::Rect kContentFrame{10, 8, 250, 20};
const platform::Rect kReportFrame{270, 4, 44, 24};
constexpr double kInfoHeight = 16;
// The three info labels share one line, spanning 10 to 130, 130 to 250 and 250 to 314. Their top
// of 0 holds only until a record is set.
const platform::Rect kUserFrame{10, 0, 120, kInfoHeight};
const platform::Rect kTimeFrame{130, 0, 120, kInfoHeight};
const platform::Rect kCityFrame{250, 0, 64, kInfoHeight};
constexpr double kGap = 2;

std::shared_ptr<platform::Label> infoLabel(const platform::Rect& frame) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(platform::Font::systemFont(11));
    label->setTextColor(platform::Color::gray());
    return label;
}

}  // namespace

QuonDiscussListCell::QuonDiscussListCell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kIdentifier),
      contentLabel_(std::make_shared<platform::Label>(kContentFrame)),
      photoView_(std::make_shared<platform::View>(platform::Rect{10, 0, kPhotoSide, kPhotoSide})),
      photoImageView_(std::make_shared<VornScaleImageView>(platform::Rect{0, 0, kPhotoSide, kPhotoSide})),
      imageButton_(std::make_shared<platform::Button>(platform::Rect{0, 0, kPhotoSide, kPhotoSide})),
      reportButton_(std::make_shared<platform::Button>(kReportFrame)),
      userLabel_(infoLabel(kUserFrame)),
      timeLabel_(infoLabel(kTimeFrame)),
      cityLabel_(infoLabel(kCityFrame)),
      lineView_(std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, 1})) {
    // A provisional height; `setDataInfo` replaces it with the measured one.
    setFrame({0, 0, kWidth, 60});
    contentLabel_->setFont(platform::Font::systemFont(14));
    imageButton_->setTag(kPhotoButtonTag);
    photoView_->addSubview(photoImageView_);
    // Added after the image and of the same size, so the button lies on top and takes the tap.
    photoView_->addSubview(imageButton_);
    reportButton_->setTitle("举报");
    lineView_->setBackgroundColor(platform::Color::white(0.85));
    // Both closures hold a plain `this`: a shared pointer to the cell would make a cycle, as the
    // cell owns its buttons.
    imageButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { imageButtonAction(); });
    reportButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { reportButtonAction(); });
    // The element type is spelled out because labels, buttons and plain views have no common type
    // the list could deduce.
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             contentLabel_, photoView_, reportButton_, userLabel_, timeLabel_, cityLabel_, lineView_}) {
        contentView().addSubview(view);
    }
}

std::shared_ptr<QuonDiscussListCell> QuonDiscussListCell::rowCell(
    std::shared_ptr<platform::TableViewCell> reused, const platform::Dictionary& record,
    QuonDiscussListCellDelegate* delegate, int row) {
    // The cast gives null for no cell as well as for a cell of another class, and a new one is
    // made in both cases.
    auto cell = std::dynamic_pointer_cast<QuonDiscussListCell>(std::move(reused));
    if (!cell) {
        cell = std::make_shared<QuonDiscussListCell>();
    }
    cell->setDataInfo(record);
    cell->setDelegate(delegate);
    // Set anew on each reuse, since the row changes. Row 3 gets `kTagBase` + 3, from which
    // `openCommentPicture` subtracts the base again.
    cell->setTag(row + kTagBase);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    return cell;
}

// Lays out a whole cell to read its height, so the result follows any change to the layout.
// Whatever is added to `setDataInfo` also runs for each measurement.
double QuonDiscussListCell::rowHeight(const platform::Dictionary& record) {
    QuonDiscussListCell measured;
    measured.setDataInfo(record);
    return measured.frame().height();
}

// Moves `top` down block by block. A comment 34 high puts the next block at 8 + 34 + 2 = 44;
// without a photo the info line runs from 44 to 60, the separator lies at 61, and the cell is 61 +
// 1 + 2 = 64 high.
void QuonDiscussListCell::setDataInfo(const platform::Dictionary& record) {
    VornBaseTableViewCell::setDataInfo(record);
    contentLabel_->setText(platform::stringForKey(record, "comment"));
    contentLabel_->setNumberOfLines(0);
    // The line limit must be lifted before this measurement, or a long comment would be measured
    // as a single line. The width stays fixed and the height of 0 sets no bound.
    setHeight(*contentLabel_, contentLabel_->sizeThatFits({contentLabel_->frame().width(), 0}).height);
    double top = contentLabel_->frame().y() + contentLabel_->frame().height() + kGap;

    const std::string picture = platform::stringForKey(record, "pic");
    // The raw value must itself be a text, whatever `stringForKey` makes of other types, and must
    // not be blank.
    const bool hasPhoto = platform::valueForKey(record, "pic").is_string() && !platform::isBlank(picture);
    // Set in both cases, because a reused cell may have hidden or shown its photo for the record
    // before. A hidden photo adds nothing to `top`.
    photoView_->setHidden(!hasPhoto);
    if (hasPhoto) {
        setTop(*photoView_, top);
        photoImageView_->setNetworkImage(picture, {kPhotoSide, kPhotoSide}, false, true);
        top += photoView_->frame().height() + kGap;
    }

    for (platform::Label* label : {timeLabel_.get(), cityLabel_.get(), userLabel_.get()}) {
        setTop(*label, top);
    }
    // A record without an author clears the author line, so a reused cell never shows the author of
    // the record it showed before.
    const platform::Dictionary& author = platform::valueForKey(record, "memberVO");
    userLabel_->setText(author.is_object()
                            ? platform::format("来自%@", platform::stringForKey(author, "surname"))
                            : std::string());
    timeLabel_->setText(platform::stringForKey(record, "createDate"));
    // Depends on whether the member's own location is known: without it the label says "未知" even
    // when the record has an address.
    cityLabel_->setText(screens::ScreenContext::shared().knowsMyLocation()
                            ? platform::stringForKey(record, "address")
                            : std::string("未知"));
    setTop(*lineView_, timeLabel_->frame().y() + timeLabel_->frame().height() + 1);
    setHeight(*lineView_, 1);
    // Comes last, as it builds on every position above; `rowHeight` returns this height.
    setHeight(*this, lineView_->frame().y() + lineView_->frame().height() + kGap);
}

void QuonDiscussListCell::imageButtonAction() {
    if (delegate_ != nullptr) {
        // Passes the cell's tag, which carries the row, and not the button's, which is the same
        // constant in every cell.
        delegate_->imageButtonClick(*this, tag());
    }
}

void QuonDiscussListCell::reportButtonAction() {
    if (delegate_ != nullptr) {
        delegate_->quonDiscussListCell(*this);
    }
}

namespace screens {

// `comments` must be the list the rows were made from, in the same order, since the tag holds
// nothing but a position.
void openCommentPicture(platform::ViewController& opener, const platform::Dictionary& comments, int tag) {
    const platform::Dictionary& comment =
        platform::valueAtIndex(comments, static_cast<std::size_t>(tag - QuonDiscussListCell::kTagBase));
    // When the tag leads to no record, no screen is opened.
    if (platform::isAbsent(comment)) {
        return;
    }
    ScreenHandOver handOver;
    // Holds a reference into `comments`, so it may run only while that list is alive and
    // unchanged.
    handOver.prepare = [&comment](platform::ViewController& page) {
        if (auto* receiver = dynamic_cast<DataResourceReceiver*>(&page)) {
            // The page takes a list of pictures, so the single one is wrapped in an array, with
            // the comment's "pic" moved under "pictureURL".
            platform::Dictionary pictures = platform::Dictionary::array();
            pictures.push_back({{"pictureURL", platform::stringForKey(comment, "pic")}});
            receiver->setDataResource(pictures);
        }
    };
    pushScreen(opener, "QuonPhoto_H_Info_Tab_Level2Layout1GalleryViewController", handOver);
}

}  // namespace screens

}  // namespace vorn
