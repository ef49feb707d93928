/*
 * Lays out and fills two rows: the merchant branch and the choice on a filter page. Fixed texts,
 * colours and frames are set once in the constructors, while setDataInfo sets whatever depends on
 * the record. Because rows are reused, setDataInfo has to write both outcomes of a condition,
 * hiding as well as showing, or traces of the last record would remain. The filter row also
 * depends on isSelected_, which must be up to date before its record is set.
 */
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1Cell.h"

#include <initializer_list>

#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/Labels.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::merchant {
namespace {

// The rows' own layout.
constexpr double kCellWidth = 320;
const platform::Rect kThumbnailFrame{10, 10, 70, 70};
const platform::Rect kNameFrame{90, 8, 222, 20};
const platform::Rect kAddressFrame{90, 36, 222, 18};
const platform::Rect kTelephoneFrame{90, 60, 222, 18};
const platform::Rect kMarkFrame{kCellWidth - 40, 8, 32, 18};
const platform::Rect kTagFrame{kCellWidth - 40, 60, 32, 18};
// Where the name ends, before the right edge, without and with the recommendation mark.
constexpr double kNameEndGap = 8;
// The mark begins at 320 - 40 = 280, and a gap of 43 ends the name at 277, which leaves 3 points
// between them.
constexpr double kNameEndGapWithMark = 43;
const platform::Rect kPickerNameFrame{15, 0, 250, QuonAbout_MerchantLayout1CommonCell::kRowHeight};
const platform::Rect kTickFrame{kCellWidth - 40, 0, 30, QuonAbout_MerchantLayout1CommonCell::kRowHeight};

// "地址 : ..." and the like; the bare caption for a blank value.
std::string captioned(const char* caption, const platform::Dictionary& value) {
    // The caption stays even without a value, so a branch with no address shows "地址 : " and the
    // lines keep their places.
    return std::string(caption) + (platform::isBlankValue(value) ? "" : platform::stringValue(value));
}

}  // namespace

QuonAbout_MerchantLayout1Cell::QuonAbout_MerchantLayout1Cell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, "Cell"),
      view1_(std::make_shared<platform::View>(platform::Rect{0, 0, kCellWidth, kRowHeight})),
      thumbnailImageView_(std::make_shared<VornBorderImageView>(kThumbnailFrame)),
      label1_(screens::makeLabel(kNameFrame, 15, platform::Color::black())),
      label2_(screens::makeLabel(kAddressFrame, 12, platform::Color::black())),
      label3_(screens::makeLabel(kTelephoneFrame, 12, platform::Color::black())),
      isRemandLabel_(screens::makeLabel(kMarkFrame, 11, platform::Color::black())),
      tagLabel_(screens::makeLabel(kTagFrame, 11, platform::Color::black())),
      lineView_(std::make_shared<platform::View>(platform::Rect{0, kRowHeight - 1, kCellWidth, 1})) {
    setFrame({0, 0, kCellWidth, kRowHeight});
    // The mark's text and colours do not change from branch to branch; setDataInfo only shows or
    // hides it.
    isRemandLabel_->setText("推荐");
    isRemandLabel_->setTextColor(platform::Color::white());
    isRemandLabel_->setBackgroundColor(platform::Color::rgba(0.97, 0.32, 0.36));
    isRemandLabel_->setTextAlignment(platform::TextAlignment::Center);
    lineView_->setBackgroundColor(platform::Color::white(0.85));
    // view1_ is added first because it covers the whole row and has to lie beneath the rest.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             view1_, thumbnailImageView_, label1_, label2_, label3_, isRemandLabel_, tagLabel_, lineView_}) {
        contentView().addSubview(part);
    }
}

void QuonAbout_MerchantLayout1Cell::setDataInfo(const platform::Dictionary& branch) {
    VornBaseTableViewCell::setDataInfo(branch);
    screens::setHeight(*lineView_, 0.5);
    setBorderColor(platform::Color::white());
    setBorderWidth(0.5);
    label1_->setText(platform::stringForKey(branch, "branchName"));
    label2_->setText(captioned("地址 : ", platform::valueForKey(branch, "address")));
    label3_->setText(captioned("电话 : ", platform::valueForKey(branch, "tel")));
    // Without this, a reused row would show the former branch's picture until the new one has
    // loaded.
    thumbnailImageView_->setImage(nullptr);
    thumbnailImageView_->setNetworkImageByLocalFirst(platform::stringForKey(branch, "pic1"),
                                                     thumbnailImageView_->frame().size, true);
    const bool recommended = platform::boolForKey(branch, "isRecommend");
    isRemandLabel_->setHidden(!recommended);
    // With the mark the name is 320 - 43 - 90 = 187 wide, without it 320 - 8 - 90 = 222, the width
    // kNameFrame starts with. Setting it for both cases lets a reused row widen again.
    const double nameEnd = kCellWidth - (recommended ? kNameEndGapWithMark : kNameEndGap);
    screens::setWidth(*label1_, nameEnd - kNameFrame.x());
}

QuonAbout_MerchantLayout1CommonCell::QuonAbout_MerchantLayout1CommonCell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, "Cell"),
      bgImageView_(std::make_shared<platform::View>(platform::Rect{0, 0, kCellWidth, kRowHeight})),
      areaLabel_(screens::makeLabel(kPickerNameFrame, 15, platform::Color::black())),
      tickImageView_(screens::makeLabel(kTickFrame, 15, platform::Color::black())) {
    setFrame({0, 0, kCellWidth, kRowHeight});
    // The grey background is the highlight of the chosen row, not its normal look; setDataInfo
    // hides it for the others.
    bgImageView_->setBackgroundColor(platform::Color::rgba(0.88, 0.88, 0.88));
    // Despite its name, tickImageView_ is a label, and the tick is a character, so no picture is
    // needed.
    tickImageView_->setText("✓");
    for (const auto& part :
         std::initializer_list<std::shared_ptr<platform::View>>{bgImageView_, areaLabel_, tickImageView_}) {
        contentView().addSubview(part);
    }
}

// The name is the first of the record's name keys that is not blank; the "全部" row has "department".
void QuonAbout_MerchantLayout1CommonCell::setDataInfo(const platform::Dictionary& record) {
    VornBaseTableViewCell::setDataInfo(record);
    setBorderColor(platform::Color::white());
    setBorderWidth(0.5);
    // "department" is read first but ranks last: a non-blank key from the loop replaces it. A
    // blank key is passed over, so an empty itemName with cityName X shows X.
    std::string name = platform::stringForKey(record, "department");
    for (const char* key : {"itemName", "cityName", "provinceName", "districtsName"}) {
        if (!platform::isBlankValue(platform::valueForKey(record, key))) {
            name = platform::stringForKey(record, key);
            // Stopping at the first hit keeps the order of the keys as their priority; otherwise a
            // later key, such as districtsName, would overwrite an earlier one.
            break;
        }
    }
    areaLabel_->setText(name);
    // Highlight and tick follow isSelected_ as it stands at this moment, and a row no longer
    // chosen loses both here.
    bgImageView_->setHidden(!isSelected_);
    tickImageView_->setHidden(!isSelected_);
}

}  // namespace vorn::merchant
