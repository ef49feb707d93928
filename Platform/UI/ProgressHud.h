// The progress overlay: a spinner or a success or error mark with a text, over the key window (or a
// given view). `showSuccess` and `showError` go away by themselves after kResultSeconds.
#pragma once

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Label.h"

namespace vorn::platform {

enum class ProgressHudMark { Spinner, Success, Error };

class ProgressHud final : public View {
  public:
    static constexpr double kResultSeconds = 1.5;

    // The shared overlay of the key window.
    static const std::shared_ptr<ProgressHud>& shared();

    explicit ProgressHud(const Rect& frame);

    std::string_view kind() const override { return "ProgressHud"; }
    std::string displayedText() const override { return status_->text(); }

    // Shows on `host` (none: the key window).
    void show(std::string status, View* host = nullptr);
    void showSuccess(std::string status, View* host = nullptr);
    void showError(std::string status, View* host = nullptr);
    void dismiss();

    bool isVisible() const { return superview() != nullptr; }
    ProgressHudMark mark() const { return mark_; }
    const std::string& status() const { return status_->text(); }

  private:
    void place(std::string status, ProgressHudMark mark, View* host);
    void showResult(std::string status, ProgressHudMark mark, View* host);

    std::shared_ptr<ActivityIndicatorView> spinner_;
    std::shared_ptr<Label> status_;
    ProgressHudMark mark_ = ProgressHudMark::Spinner;
};

}  // namespace vorn::platform
