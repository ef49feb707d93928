/*
 * Sizes a callout around one address text: the label's own font measures the text, and label,
 * bubble and background are then laid out from that size.
 */
#include "Classes/Modules/Map/VornBBubbleAnnotationView.h"

namespace vorn {

VornBBubbleAnnotationView::VornBBubbleAnnotationView() : titleLabel_(makeBubbleLabel()) {
    titleLabel_->setFont(platform::Font::systemFont(14));
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    background_.addTo(*this);
    addSubview(titleLabel_);
}

bool VornBBubbleAnnotationView::showFromRect(const platform::Rect& /*rect*/) {
    if (!dataInfo_.is_object()) {
        return false;
    }
    const std::string address = platform::stringForKey(dataInfo_, "address");
    const platform::Size text = titleLabel_->font().sizeOf(address, kWidestText);
    titleLabel_->setText(address);
    titleLabel_->setFrame({{kTextInset, kTextInset}, text});
    // The text starts 10 from the top, so the rest of the extra height lies below it: a text of
    // 100 × 20 gives a bubble of 120 × 60 with 30 points under the text.
    const platform::Size bubble{text.width + 2 * kTextInset, text.height + 4 * kTextInset};
    setFrame({frame().origin, bubble});
    background_.layOut(bubble);
    return true;
}

}  // namespace vorn
