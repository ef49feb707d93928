/*
 * Builds the two cards in the constructor, before an owner can add content, so that content lies
 * in front of them.
 */
#include "Classes/Widgets/VornImageBackgroundView.h"

#include <numbers>

namespace vorn {

using platform::Color;
using platform::Rect;

namespace {

std::shared_ptr<platform::View> card(const Rect& frame, double degrees) {
    auto view = std::make_shared<platform::View>(frame);
    view->setBackgroundColor(Color::white());
    view->setAlpha(0.8);
    view->setShadow({.color = Color::white(), .offset = {0, 1}, .opacity = 0.8, .radius = 1});
    view->setBorderColor(Color::clear());
    view->setBorderWidth(1);
    view->setCornerRadius(1);
    view->setShouldRasterize(true);
    // The transform takes radians: 3 degrees become about 0.052.
    view->setTransform(platform::Transform::rotation(degrees * std::numbers::pi / 180));
    return view;
}

}  // namespace

VornImageBackgroundView::VornImageBackgroundView(const Rect& frame) : View(frame) {
    initView();
}

void VornImageBackgroundView::initView() {
    const Rect cardFrame(kCardOffset, kCardOffset, frame().width(), frame().height());
    auto upper = card(cardFrame, kCardTurnDegrees);
    auto lower = card(cardFrame, -kCardTurnDegrees);
    // The upper card goes to the very back, then the lower one goes under it.
    insertSubview(upper, 0);
    insertSubviewBelow(lower, *upper);
    // The cards start 3 points outside the panel, so clipping would cut them.
    setClipsToBounds(false);
}

}  // namespace vorn
