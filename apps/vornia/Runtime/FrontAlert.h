// The alert, action sheet or dialog in front of the window, as the console names it: `alert` shows it,
// and a gesture that raised one says so after its own answer.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/UI/ChoicePanel.h"
#include "Platform/UI/Window.h"

namespace vorn::runtime {

// The alert or action sheet in front, if one is showing.
platform::ChoicePanel* frontPanel(platform::Window& window);

// "AlertView "title" "message" [0] 取消 [1] 确定" for the alert or action sheet in front, else
// "SubmitAlertView over the window: "text" ..." for a dialog a screen lays over the window of its own
// views; none when neither shows.
std::optional<std::string> describeFrontAlert(platform::Window& window);

// What a gesture raised: the alert, action sheet or dialog in front before it is remembered, and one in
// front after it that is another is what the gesture raised.
class RaisedAlert {
  public:
    explicit RaisedAlert(platform::Window& window);

    // "raised AlertView ..." as `alert` shows it, when the gesture raised one; none otherwise.
    std::optional<std::string> after(platform::Window& window) const;

  private:
    std::weak_ptr<const platform::View> before_;
};

}  // namespace vorn::runtime
