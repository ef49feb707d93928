/*
 * Shows a one-line notice over the key window and fades it in and out. Construction builds the
 * views fully transparent; showing sets the text, joins the window if needed and fades in. The
 * timed form adds a countdown on the main run loop that ends in the same dismissal a caller can
 * ask for directly. Alpha is the state the two directions share: the end of a fade-out reads it to
 * decide whether the toast may leave the window. The toast must be owned by a shared_ptr, because
 * it hands itself to the window and its delayed work holds it weakly.
 */
#include "Classes/Widgets/VornStatusView.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/PassingMessage.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace vorn {

using platform::Animation;
using platform::Color;
using platform::Duration;
using platform::Rect;

namespace {

constexpr std::string_view kDismissPerform = "dismiss";
constexpr double kPictureSide = 117;
constexpr double kMessageFontSize = 15;
constexpr double kMessageMinimumFontSize = 8;

Rect keyWindowArea() {
    const auto& window = platform::Application::shared().keyWindow();
    return window ? window->bounds() : platform::Screen::main().bounds();
}

}  // namespace

VornStatusView::VornStatusView(const Rect& /*frame*/)
    : View(keyWindowArea()),
      picture_(std::make_shared<platform::ImageView>(
          platform::Image::named("tip_ok_bg", {kPictureSide, kPictureSide}))),
      msgLabel_(std::make_shared<platform::Label>()) {
    initView();
}

void VornStatusView::initView() {
    setUserInteractionEnabled(true);
    msgLabel_->setTextAlignment(platform::TextAlignment::Center);
    msgLabel_->setNumberOfLines(1);
    msgLabel_->setTextColor(Color::white());
    msgLabel_->setBackgroundColor(Color::clear());
    msgLabel_->setFont(platform::Font::boldSystemFont(kMessageFontSize));
    msgLabel_->setAdjustsFontSizeToFitWidth(true);
    msgLabel_->setMinimumFontSize(kMessageMinimumFontSize);
    addSubview(picture_);
    addSubview(msgLabel_);
    layoutFor(bounds());
    setAlpha(0);
}

// The offsets are fixed around the centre. In a 320 by 480 area the picture starts at (102, 182),
// and the label at (112, 257) with a width of 97, which leaves 10 points of picture on either
// side.
void VornStatusView::layoutFor(const Rect& area) {
    setFrame(area);
    const double midX = area.width() / 2;
    const double midY = area.height() / 2;
    picture_->setFrame(Rect(midX - 58, midY - 58, kPictureSide, kPictureSide));
    msgLabel_->setFrame(Rect(midX - 48, midY - 58 + 75, 97, 50));
}

void VornStatusView::showWithStatus(std::string status) {
    if (!status.empty()) {
        platform::announcePassingMessage(status);
    }
    msgLabel_->setText(std::move(status));
    const auto& window = platform::Application::shared().keyWindow();
    if (!window) {
        // The text is already set, and the fade below still runs on a toast that is in no window.
        platform::logLine("VornStatusView: no key window to show on");
    } else if (superview() != window.get()) {
        // The size is taken again only on joining; a toast already in this window keeps its frame.
        layoutFor(window->bounds());
        window->addSubview(shared_from_this());
    }
    setAlpha(0);
    Animation::animate(Duration(kFadeSeconds), [this] { setAlpha(1); });
}

void VornStatusView::showWithStatus(std::string status, double delay) {
    showWithStatus(std::move(status));
    platform::RunLoop& loop = platform::RunLoop::main();
    // One countdown at most is pending. A 2-second notice repeated after 1.5 seconds with the same
    // delay fades at 3.5 seconds, not at 2.
    loop.cancelPerforms(this, kDismissPerform);
    const std::weak_ptr<View> weakSelf = weak_from_this();
    loop.performAfter(this, std::string(kDismissPerform), Duration(delay), [weakSelf] {
        if (const auto self = weakSelf.lock()) {
            static_cast<VornStatusView&>(*self).dismiss();
        }
    });
}

void VornStatusView::dismiss() {
    const std::weak_ptr<View> weakSelf = weak_from_this();
    Animation::animate(
        Duration(kFadeSeconds), [this] { setAlpha(0); },
        [weakSelf](bool finished) {
            // A toast shown again while fading keeps its place.
            const auto self = weakSelf.lock();
            // A new show has set alpha back to 1, so the toast stays. The locked pointer keeps it
            // alive through its own removal.
            if (self && finished && self->alpha() == 0) {
                self->removeFromSuperview();
            }
        });
}

}  // namespace vorn
