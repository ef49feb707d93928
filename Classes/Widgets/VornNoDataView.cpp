/*
 * Builds a panel with one line of text and turns it on and off over a screen; the text and colour
 * setters do nothing on a panel built without a label.
 */
#include "Classes/Widgets/VornNoDataView.h"

namespace vorn {

using platform::Color;
using platform::Font;
using platform::Label;
using platform::Rect;

namespace {

const Rect kPanelFrame{0, 0, 320, 366};
const Rect kMainFrame{0, 42, 320, 370};
const Rect kLabelFrame{85, 93, 150, 80};
constexpr double kTitleFontSize = 22;

}  // namespace

VornNoDataView::VornNoDataView(const Rect& frame) : View(frame) {}

// The label's centre, 85 + 150 / 2 = 160, is half the panel's width of 320. The panel starts
// hidden, so its owner has to call show or showInMain before it is seen.
VornNoDataView::VornNoDataView(std::string title)
    : View(kPanelFrame), label_(std::make_shared<Label>(kLabelFrame)) {
    setBackgroundColor(Color::clear());
    label_->setText(std::move(title));
    label_->setTextAlignment(platform::TextAlignment::Center);
    label_->setFont(Font::boldSystemFont(kTitleFontSize));
    label_->setTextColor(Color::white());
    label_->setBackgroundColor(Color::clear());
    addSubview(label_);
    setHidden(true);
}

void VornNoDataView::setTextTitle(std::string text) {
    if (label_) {
        label_->setText(std::move(text));
    }
}

void VornNoDataView::setTextColor(const Color& color) {
    if (label_) {
        label_->setTextColor(color);
    }
}

void VornNoDataView::showInMain() {
    setFrame(kMainFrame);
    show();
}

void VornNoDataView::show() {
    setHidden(false);
}

void VornNoDataView::hide() {
    setHidden(true);
}

}  // namespace vorn
