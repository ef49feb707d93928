/*
 * Builds a label in three steps, frame at construction, then system font and text colour, and
 * hands the caller shared ownership.
 */
#include "Classes/Screens/Labels.h"

namespace vorn::screens {

std::shared_ptr<platform::Label> makeLabel(const platform::Rect& frame, double fontSize,
                                           const platform::Color& colour) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(platform::Font::systemFont(fontSize));
    label->setTextColor(colour);
    return label;
}

}  // namespace vorn::screens
