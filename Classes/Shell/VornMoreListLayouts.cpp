/*
 * Builds the two list forms of the page from the entries in moreController(). The shared
 * controller creates the table in loadView and acts as its data source and delegate; a layout
 * supplies the row height, its cells through makeCell and, in layout 2, icons through fillCell.
 * Each layout's initView sets the final height from listAreaHeight and needs loadView to have run.
 * A tap records the row's index and passes it to the base page.
 */
#include "Classes/Shell/VornMoreListLayouts.h"

#include "Classes/Screens/SkinPictures.h"
#include "Platform/UI/Screen.h"

namespace vorn {
namespace {

// An entry's title, as its row shows it.
constexpr const char* kEntryTitleKey = "Title";
constexpr double kCellWidth = 320;
constexpr double kTitleWidth = 240;
constexpr double kLayout1TitleX = 15;
// Leaves 10 points after the icon, which spans x 10 to 45; the title then ends at 295 of the
// cell's 320 points.
constexpr double kLayout2TitleX = 55;
constexpr double kIconSide = 35;
constexpr double kIconX = 10;
constexpr double kTitleFontSize = 16;
constexpr double kWhiteBorderWidth = 0.5;
constexpr double kListCornerRadius = 5;
constexpr double kListBorderWidth = 1;
constexpr double kListBorderGrey = 219.0 / 255;
// The bordered list is two points taller than its rows; it sits 10 points in from every side.
constexpr double kListBorderAllowance = 2;
constexpr double kListMargins = 20;

const MoreLayoutTraits kLayout1Traits{.observesClickTab = true,
                                      .clickTabShowsBar = true,
                                      .chatRecordsAtOnce = false,
                                      .messageCenterRecordsAtOnce = true,
                                      .messageCenterOpensEntry = false,
                                      .directAnimates = true};
// Differs from layout 1 in three flags: chatRecordsAtOnce, messageCenterOpensEntry and
// directAnimates are reversed.
const MoreLayoutTraits kLayout2Traits{.observesClickTab = true,
                                      .clickTabShowsBar = true,
                                      .chatRecordsAtOnce = true,
                                      .messageCenterRecordsAtOnce = true,
                                      .messageCenterOpensEntry = true,
                                      .directAnimates = false};

}  // namespace

// --- Cells ----------------------------------------------------------------------------------------------

VornMoreTableViewCell::VornMoreTableViewCell(double rowHeight, double titleX)
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier),
      titleLabel_(std::make_shared<platform::Label>(platform::Rect(titleX, 0, kTitleWidth, rowHeight))) {
    setFrame({0, 0, kCellWidth, rowHeight});
    titleLabel_->setFont(platform::Font::systemFont(kTitleFontSize));
    titleLabel_->setBackgroundColor(platform::Color::clear());
    contentView().addSubview(titleLabel_);
}

void VornMoreTableViewCell::setDataInfo(const platform::Dictionary& entry) {
    VornBaseTableViewCell::setDataInfo(entry);
    titleLabel_->setText(platform::stringForKey(entry, kEntryTitleKey));
}

VornMoreLayout1TableViewCell::VornMoreLayout1TableViewCell()
    : VornMoreTableViewCell(VornMoreLayout1ViewController::kRowHeight, kLayout1TitleX) {}

void VornMoreLayout1TableViewCell::setDataInfo(const platform::Dictionary& entry) {
    VornMoreTableViewCell::setDataInfo(entry);
    setBorderColor(platform::Color::white());
    setBorderWidth(kWhiteBorderWidth);
}

VornMoreLayout2TableViewCell::VornMoreLayout2TableViewCell()
    : VornMoreTableViewCell(VornMoreLayout2ViewController::kRowHeight, kLayout2TitleX),
      iconImageView_(std::make_shared<platform::ImageView>(platform::Rect(
          kIconX, (VornMoreLayout2ViewController::kRowHeight - kIconSide) / 2, kIconSide, kIconSide))) {
    contentView().addSubview(iconImageView_);
}

void VornMoreLayout2TableViewCell::setIcon(const std::string& name) {
    platform::ImagePtr picture = screens::bundleImage(name, "images/icon");
    iconImageView_->setImage(picture ? std::move(picture) : platform::Image::named(name));
}

// --- The list both layouts share --------------------------------------------------------------------------

VornMoreListViewController::VornMoreListViewController(const MoreLayoutTraits& traits, double rowHeight)
    : VornMoreViewController(traits), rowHeight_(rowHeight) {}

// The base call comes first because the lines after it use view(). The full-bounds frame is
// provisional: the layouts set the height in initView.
void VornMoreListViewController::loadView() {
    VornMoreViewController::loadView();
    moreTableView_ = std::make_shared<platform::TableView>(view()->bounds());
    moreTableView_->setDataSource(this);
    moreTableView_->setDelegate(this);
    view()->addSubview(moreTableView_);
}

// What the margins leave of the view's height: 480 points with margins of 44 and 49 would give
// 387.
double VornMoreListViewController::listAreaHeight() {
    return getViewFrameHeight() - getTopMargin() - getBottomMargin();
}

int VornMoreListViewController::numberOfRows(platform::TableView& /*tableView*/, int /*section*/) {
    return static_cast<int>(moreController().size());
}

std::optional<double> VornMoreListViewController::heightForRow(platform::TableView& /*tableView*/,
                                                               platform::IndexPath /*indexPath*/) {
    return rowHeight_;
}

std::shared_ptr<platform::TableViewCell> VornMoreListViewController::cellForRow(
    platform::TableView& tableView, platform::IndexPath indexPath) {
    // The cast yields null both when the table has no cell to reuse and when the cell is of
    // another type; either way a new one is made.
    auto cell = std::dynamic_pointer_cast<VornMoreTableViewCell>(
        tableView.dequeueReusableCell(VornMoreTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = makeCell();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(platform::TableViewCellAccessory::DisclosureIndicator);
    // A reused cell still holds its former entry, so the content is set again on every request.
    fillCell(*cell, static_cast<std::size_t>(indexPath.row));
    return cell;
}

// A row past the last entry leaves the cell's content as it was.
void VornMoreListViewController::fillCell(VornMoreTableViewCell& cell, std::size_t row) {
    if (row < moreController().size()) {
        cell.setDataInfo(moreController()[row]);
    }
}

// The sign is tested on the signed value, because the cast turns a negative row into a huge one. A
// row out of range gives an empty title.
std::string VornMoreListViewController::titleOfRow(platform::IndexPath indexPath) const {
    const auto row = static_cast<std::size_t>(indexPath.row);
    return indexPath.row >= 0 && row < moreController().size()
               ? platform::stringForKey(moreController()[row], kEntryTitleKey)
               : std::string();
}

// The call with a row number goes to the base page's overload, which the class brings in with a
// using declaration because this override would otherwise hide it. The index is recorded before
// that call.
void VornMoreListViewController::didSelectRow(platform::TableView& /*tableView*/,
                                              platform::IndexPath indexPath) {
    setCurrentSelectIndex(indexPath.row);
    didSelectRow(indexPath.row, true);
}

// --- Layout 1 -----------------------------------------------------------------------------------------

VornMoreLayout1ViewController::VornMoreLayout1ViewController()
    : VornMoreListViewController(kLayout1Traits, kRowHeight) {}

void VornMoreLayout1ViewController::initView() {
    const platform::Rect frame = moreTableView()->frame();
    moreTableView()->setFrame({frame.x(), frame.y(), frame.width(), listAreaHeight()});
}

std::shared_ptr<VornMoreTableViewCell> VornMoreLayout1ViewController::makeCell() const {
    return std::make_shared<VornMoreLayout1TableViewCell>();
}

// --- Layout 2 -----------------------------------------------------------------------------------------

VornMoreLayout2ViewController::VornMoreLayout2ViewController()
    : VornMoreListViewController(kLayout2Traits, kRowHeight) {}

// initView keeps the width set here, the view's less 10 points on each side, and replaces the
// height. A 320-point view gives a 300-point list.
void VornMoreLayout2ViewController::loadView() {
    VornMoreListViewController::loadView();
    const platform::Rect area = view()->bounds();
    contentScrollView_ = std::make_shared<platform::ScrollView>(area);
    view()->addSubview(contentScrollView_);
    moreTableView()->setFrame(
        {kListInset, kListInset, area.width() - 2 * kListInset, area.height() - 2 * kListInset});
}

void VornMoreLayout2ViewController::initView() {
    const double height = listAreaHeight();
    const platform::Rect scrollFrame = contentScrollView_->frame();
    contentScrollView_->setFrame({scrollFrame.x(), scrollFrame.y(), scrollFrame.width(), height});
    contentScrollView_->setBackgroundColor(platform::Color::clear());
    // The base loadView put the table straight into the view; here it moves into the scroll view.
    // The moreTableView_ member keeps it alive between the two calls.
    moreTableView()->removeFromSuperview();
    contentScrollView_->addSubview(moreTableView());
    // The list is given its full height below, so the outer scroll view does the scrolling.
    moreTableView()->setScrollEnabled(false);

    // With a height of 400, 380 are available. Six rows need 6 * 55 + 2 = 332, so the list fills
    // 380 and the content, also 380, fits the scroll view. Seven rows need 387, so the list takes
    // 387 and the content 407, which keeps a 10-point margin at both ends and scrolls.
    const double available = height - kListMargins;
    const double needed = static_cast<double>(moreController().size()) * kRowHeight + kListBorderAllowance;
    const bool overflows = needed > available;
    const double listHeight = overflows ? needed : available;
    moreTableView()->setFrame({kListInset, kListInset, moreTableView()->frame().width(), listHeight});
    contentScrollView_->setContentSize(
        {contentScrollView_->frame().width(), overflows ? listHeight + kListMargins : listHeight});

    iconsArray_ = moreMenuIcons();
    moreTableView()->setCornerRadius(kListCornerRadius);
    moreTableView()->setBorderWidth(kListBorderWidth);
    moreTableView()->setBorderColor(
        platform::Color::rgba(kListBorderGrey, kListBorderGrey, kListBorderGrey, 1));
}

std::shared_ptr<VornMoreTableViewCell> VornMoreLayout2ViewController::makeCell() const {
    return std::make_shared<VornMoreLayout2TableViewCell>();
}

void VornMoreLayout2ViewController::fillCell(VornMoreTableViewCell& cell, std::size_t row) {
    VornMoreListViewController::fillCell(cell, row);
    auto* iconCell = dynamic_cast<VornMoreLayout2TableViewCell*>(&cell);
    if (iconCell == nullptr) {
        return;
    }
    // Icons match rows by position. A row without one has its picture cleared, because a reused
    // cell would otherwise keep the icon of its earlier row.
    if (row < iconsArray_.size() && !iconsArray_[row].normal.empty()) {
        iconCell->setIcon(iconsArray_[row].normal);
    } else {
        iconCell->iconImageView()->setImage(nullptr);
    }
}

}  // namespace vorn
