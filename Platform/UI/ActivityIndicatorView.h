// The spinner: animating or not, hidden when stopped unless told otherwise.
#pragma once

#include "Platform/UI/View.h"

namespace vorn::platform {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
  public:
    explicit ActivityIndicatorView(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);

    std::string_view kind() const override { return "ActivityIndicator"; }

    ActivityIndicatorStyle style() const { return style_; }
    // The look changes; the frame stays.
    void setStyle(ActivityIndicatorStyle style) { style_ = style; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

  private:
    ActivityIndicatorStyle style_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};

}  // namespace vorn::platform
