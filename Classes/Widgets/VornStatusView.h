// The short confirmation notice: a 117-point square picture ("tip_ok_bg") in the middle of the key
// window with one line of bold white text on it, faded in and out over the whole window. While shown
// it covers the window and swallows every touch.
//
// The toast joins the key window when it is shown and leaves it once it has faded out, so a toast
// whose screen is gone does not stay in the window; it takes the key window's size each time it
// joins, so a toast made before the window exists still covers it.
#pragma once

#include <memory>
#include <string>

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

namespace vorn {

class VornStatusView : public platform::View {
  public:
    static constexpr double kFadeSeconds = 0.2;

    // Whatever the frame, the toast takes the key window's size (the main screen's while there is none).
    explicit VornStatusView(const platform::Rect& frame = {});

    std::string_view kind() const override { return "VornStatusView"; }

    platform::Label& msgLabel() { return *msgLabel_; }
    platform::ImageView& pictureView() { return *picture_; }

    void showWithStatus(std::string status);
    // Shows, then fades out after `delay` seconds; a second timed notice restarts the countdown.
    void showWithStatus(std::string status, double delay);
    void dismiss();

  private:
    void initView();
    void layoutFor(const platform::Rect& area);

    std::shared_ptr<platform::ImageView> picture_;
    std::shared_ptr<platform::Label> msgLabel_;
};

}  // namespace vorn
