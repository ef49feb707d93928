/*
 * Builds a table row with two product boxes and fills them from a short list of records. The
 * constructor creates the views once; setDataListInfo can then run again for each new list and
 * redraws both boxes. A tap travels from a box's button through cellButtonDidSelected to the
 * delegate, along with the item number stored by setItem. The owner therefore has to supply the
 * item and the delegate as well as the records.
 */
#include "Classes/Modules/Home/Home_PageLayout16ViewCell.h"

#include "Classes/Modules/Home/HomePriceText.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

// The row's own layout: two boxes of 148 × 202 points, 8 points apart.
constexpr double kBoxTop = 8;
constexpr double kBoxWidth = 148;
constexpr double kBoxHeight = 202;
// The right box starts at 8 + 148 + 8 = 164 and ends at 312, which leaves 8 points at the edge of
// the 320-point row.
constexpr std::array<double, 2> kBoxLeft = {8, 164};
constexpr double kPictureHeight = 148;
constexpr double kTextInset = 8;
constexpr double kTextHeight = 18;
constexpr int kCellTag = 100;

}  // namespace

Home_PageLayout16ViewCell::Home_PageLayout16ViewCell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, "Cell") {
    setTag(kCellTag);
    setFrame({0, 0, 320, kRowHeight});
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        Box& box = boxes_[i];
        box.view =
            std::make_shared<platform::View>(platform::Rect(kBoxLeft[i], kBoxTop, kBoxWidth, kBoxHeight));
        box.image = std::make_shared<VornImageView>(platform::Rect(0, 0, kBoxWidth, kPictureHeight));
        const double textWidth = kBoxWidth - 2 * kTextInset;
        box.title = std::make_shared<platform::Label>(
            platform::Rect(kTextInset, kPictureHeight + 6, textWidth, kTextHeight));
        box.title->setFont(platform::Font::systemFont(14));
        // The price ends at 148 + 28 + 18 = 194, 8 points above the bottom of the box.
        box.price = std::make_shared<platform::Label>(
            platform::Rect(kTextInset, kPictureHeight + 28, textWidth, kTextHeight));
        box.price->setFont(platform::Font::systemFont(14));
        box.price->setTextColor(screens::colorOfText(Text("#fe0000")));
        box.button = std::make_shared<platform::Button>(platform::Rect(0, 0, kBoxWidth, kBoxHeight));
        // The tag carries the box's index, 100 for the left and 101 for the right;
        // cellButtonDidSelected subtracts the base again.
        box.button->setTag(kButtonTagBase + static_cast<int>(i));
        box.button->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control& sender) {
            cellButtonDidSelected(static_cast<platform::Button&>(sender));
        });
        box.view->addSubview(box.image);
        box.view->addSubview(box.title);
        box.view->addSubview(box.price);
        // Added last, the button lies over the picture and both labels and so receives their taps.
        box.view->addSubview(box.button);
        contentView().addSubview(box.view);
    }
}

void Home_PageLayout16ViewCell::setDataListInfo(const platform::Dictionary& products) {
    const platform::Color border = screens::colorOfText(Text("#eaeaea"));
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i].view->setBorderWidth(0.5);
        boxes_[i].view->setBorderColor(border);
        const platform::Dictionary& product = platform::valueAtIndex(products, i);
        const bool shown = products.is_array() && i < products.size();
        // Set for both outcomes, because a reused cell may still have its right box hidden from a
        // row with one product.
        boxes_[i].view->setHidden(!shown);
        if (shown) {
            showProduct(boxes_[i], product);
        }
    }
    setBackgroundColor(platform::Color::white());
}

void Home_PageLayout16ViewCell::showProduct(const Box& box, const platform::Dictionary& product) {
    box.image->setNetworkImage(platform::stringForKey(product, "thumbnail"), {.saveToLocal = true});
    box.title->setText(platform::stringForKey(product, "productName"));
    box.price->setText(home::hotSalePriceText(product));
}

void Home_PageLayout16ViewCell::cellButtonDidSelected(const platform::Button& sender) {
    if (cellDelegate_ != nullptr) {
        cellDelegate_->row(*this, tag() - kCellTag, item_, sender.tag() - kButtonTagBase);
    }
}

}  // namespace vorn
