/*
 * Supplies the mall's shared colours and two drawing helpers; the hex colours are converted from
 * their text at each call, and addRule returns the view it has added so that the caller can go on
 * to move or hide it.
 */
#include "Classes/Modules/Mall/MallLook.h"

#include "Classes/Screens/CategoryBarLook.h"

namespace vorn::mall {

platform::Color ruleGrey() {
    return screens::colorOfText(Text("#d0d0d0"));
}

platform::Color orange() {
    return screens::colorOfText(Text("#ff5000"));
}

platform::Color blue() {
    return screens::colorOfText(Text("#0477b7"));
}

platform::Color shippedGreen() {
    return screens::colorOfText(Text("#7AC275"));
}

platform::Color cancelRed() {
    return platform::Color::rgba(1, 0, 0);
}

std::shared_ptr<platform::View> addRule(platform::View& parent, const platform::Rect& frame) {
    auto rule = std::make_shared<platform::View>(frame);
    rule->setBackgroundColor(ruleGrey());
    parent.addSubview(rule);
    return rule;
}

void outlineButton(platform::View& button, const platform::Color& colour) {
    button.setCornerRadius(3);
    button.setBorderWidth(1);
    button.setBorderColor(colour);
}

}  // namespace vorn::mall
