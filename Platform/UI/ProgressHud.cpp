/*
 * Keeps one overlay view with a spinner and a centred text, and puts it over a host view. Each way
 * of showing it ends in `place`, which first cancels a pending dismissal, then sets the mark and
 * text and adds the overlay to the host. Results afterwards schedule `dismiss` on the main run
 * loop under one fixed name, so that the next message or an early dismissal can cancel it.
 */
#include "Platform/UI/ProgressHud.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/PassingMessage.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace vorn::platform {
namespace {

constexpr std::string_view kAutoDismiss = "dismiss";

}  // namespace

const std::shared_ptr<ProgressHud>& ProgressHud::shared() {
    static const auto overlay = std::make_shared<ProgressHud>(Screen::main().bounds());
    return overlay;
}

ProgressHud::ProgressHud(const Rect& frame)
    : View(frame),
      spinner_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge)),
      status_(std::make_shared<Label>(Rect(0, 0, 200, 40))) {
    status_->setTextAlignment(TextAlignment::Center);
    status_->setTextColor(Color::white());
    status_->setFont(Font::boldSystemFont(16));
    addSubview(spinner_);
    addSubview(status_);
}

void ProgressHud::place(std::string status, ProgressHudMark mark, View* host) {
    if (host == nullptr) {
        host = Application::shared().keyWindow().get();
    }
    // A result shown 1 second ago would otherwise take this message away after only 0.5 seconds.
    RunLoop::main().cancelPerforms(this, kAutoDismiss);
    mark_ = mark;
    status_->setText(std::move(status));
    if (mark == ProgressHudMark::Spinner) {
        spinner_->startAnimating();
    } else {
        spinner_->stopAnimating();
    }
    // The mark and text are already set here, so `mark()` and `status()` answer for the new
    // message even without a host.
    if (host == nullptr) {
        logLine("ProgressHud: no window to show on");
        return;
    }
    const Rect area = host->bounds();
    setFrame(area);
    // In a 320 × 480 host the spinner is centred at (160, 220) and the text at (160, 260).
    spinner_->setCenter({area.midX(), area.midY() - 20});
    status_->setCenter({area.midX(), area.midY() + 20});
    // An overlay already in place moves to the front.
    host->addSubview(shared_from_this());
}

void ProgressHud::show(std::string status, View* host) {
    place(std::move(status), ProgressHudMark::Spinner, host);
}

void ProgressHud::showSuccess(std::string status, View* host) {
    showResult(std::move(status), ProgressHudMark::Success, host);
}

void ProgressHud::showError(std::string status, View* host) {
    showResult(std::move(status), ProgressHudMark::Error, host);
}

void ProgressHud::showResult(std::string status, ProgressHudMark mark, View* host) {
    // Announced before `place`, because the string is moved away there.
    if (!status.empty()) {
        announcePassingMessage(status);
    }
    place(std::move(status), mark, host);
    // Held weakly: an overlay that goes needs nothing cancelled.
    const std::weak_ptr<View> weakSelf = weak_from_this();
    // Has to follow `place`, whose cancel would drop this very dismissal.
    RunLoop::main().performAfter(this, std::string(kAutoDismiss), Duration(kResultSeconds), [weakSelf] {
        if (const auto self = weakSelf.lock()) {
            static_cast<ProgressHud&>(*self).dismiss();
        }
    });
}

void ProgressHud::dismiss() {
    RunLoop::main().cancelPerforms(this, kAutoDismiss);
    spinner_->stopAnimating();
    removeFromSuperview();
}

}  // namespace vorn::platform
