/*
 * Presenting builds the panel's views, adds the cover to the host and marks it visible; a tapped
 * button then leads to the one dismissal path. That path tells the subclass, removes the cover and
 * tells the subclass again. The visible flag guards it, so each presentation is answered at most
 * once.
 */
#include "Platform/UI/ChoicePanel.h"

#include "Platform/Foundation/Log.h"
#include "Platform/UI/AlertAnnouncement.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace vorn::platform {
namespace {

constexpr double kPanelWidth = 270;
constexpr double kButtonHeight = 44;
constexpr double kTextHeight = 30;

}  // namespace

// The screen's bounds are provisional: present() lays the cover out again over its host.
ChoicePanel::ChoicePanel(std::string title, std::string message)
    : View(Screen::main().bounds()), title_(std::move(title)), message_(std::move(message)) {
    // The dimmed cover takes every touch that misses the buttons.
    setBackgroundColor(Color::black().withAlpha(0.4));
}

std::string ChoicePanel::buttonTitleAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttonTitles_[index] : std::string();
}

void ChoicePanel::present(View* host) {
    if (host == nullptr) {
        host = Application::shared().keyWindow().get();
    }
    if (host == nullptr) {
        logLine("ChoicePanel: no key window to show on");
        return;
    }
    layout(host->bounds());
    // Needs the panel to be owned by a shared pointer already.
    host->addSubview(shared_from_this());
    // Set before the announcement, so that a listener may dismiss the panel at once.
    visible_ = true;
    announceAlertShown(*this);
}

void ChoicePanel::layout(const Rect& area) {
    // Iterates over a copy, because removing a child changes the list. Clearing first keeps a
    // second presentation from stacking a new panel on the old one.
    for (const auto& child : std::vector(subviews())) {
        child->removeFromSuperview();
    }
    setFrame(area);
    auto panel = std::make_shared<View>();
    panel->setBackgroundColor(Color::white());
    panel->setCornerRadius(7);
    // The running top edge of the next row. With two one-line texts and two buttons it goes 10,
    // 45, 80, 124, 168, and the last value becomes the panel's height. In a 320 by 480 area the
    // panel then sits at (25, 156).
    double y = 10;
    for (const std::string* text : {&title_, &message_}) {
        if (text->empty()) {
            continue;
        }
        auto label = std::make_shared<Label>(Rect(10, y, kPanelWidth - 20, kTextHeight));
        label->setText(*text);
        label->setNumberOfLines(0);
        label->setTextAlignment(TextAlignment::Center);
        label->setFont(text == &title_ ? Font::boldSystemFont(17) : Font::systemFont(15));
        const double height = std::max(kTextHeight, label->sizeThatFits({kPanelWidth - 20, 0}).height);
        label->setFrame(Rect(10, y, kPanelWidth - 20, height));
        panel->addSubview(label);
        y += height + 5;
    }
    for (const auto& accessory : accessoryViews()) {
        // An accessory keeps its own height; only its place and width are set here.
        accessory->setFrame(Rect(10, y, kPanelWidth - 20, accessory->frame().height()));
        panel->addSubview(accessory);
        y += accessory->frame().height() + 5;
    }
    for (int index = 0; index < numberOfButtons(); ++index) {
        auto button = std::make_shared<Button>(Rect(0, y, kPanelWidth, kButtonHeight));
        button->setTitle(buttonTitles_[index]);
        button->setTitleColor(Color::rgba(0, 0.478, 1));
        button->setTag(index);
        // Captures a plain pointer: the panel owns the button through its subviews, so a shared
        // pointer here would form a cycle.
        button->addTarget(this, ControlEvent::TouchUpInside,
                          [this, index](Control&) { dismissWithClickedButtonIndex(index, true); });
        panel->addSubview(button);
        y += kButtonHeight;
    }
    panel->setFrame(Rect((area.width() - kPanelWidth) / 2, (area.height() - y) / 2, kPanelWidth, y));
    addSubview(panel);
}

void ChoicePanel::dismissWithClickedButtonIndex(int index, bool /*animated*/) {
    if (!visible_ || index < 0 || index >= numberOfButtons()) {
        return;
    }
    // Removal may drop the last other reference to the panel, and dismissed() still has to run on
    // it.
    const auto keepAlive = shared_from_this();
    // Cleared before clicked(), so a dismissal requested from inside that call is ignored.
    visible_ = false;
    clicked(index);
    removeFromSuperview();
    dismissed(index);
}

// When titles repeat, the first button with that title is tapped.
bool ChoicePanel::tapButton(std::string_view title) {
    for (int index = 0; index < numberOfButtons(); ++index) {
        if (buttonTitles_[index] == title) {
            dismissWithClickedButtonIndex(index, true);
            return true;
        }
    }
    return false;
}

}  // namespace vorn::platform
