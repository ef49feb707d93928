#include "Classes/Widgets/VerticalAlignLabel.h"

namespace vorn {

VerticalAlignLabel::VerticalAlignLabel(const platform::Rect& frame) : Label(frame) {}

std::shared_ptr<VerticalAlignLabel> VerticalAlignLabel::fromInterfaceFile(const platform::Rect& frame) {
    auto label = std::make_shared<VerticalAlignLabel>(frame);
    label->setVerticalAlignment(kTop);
    return label;
}

platform::Rect VerticalAlignLabel::drawnTextRect() const {
    const platform::Rect area = bounds();
    platform::Rect text = textRectForBounds(area, numberOfLines());
    switch (alignment_) {
        case kTop:
            text.origin.y = area.y();
            break;
        case kBottom:
            text.origin.y = area.y() + area.height() - text.height();
            break;
        default:
            text.origin.y = area.y() + (area.height() - text.height()) / 2;
            break;
    }
    return text;
}

}  // namespace vorn
