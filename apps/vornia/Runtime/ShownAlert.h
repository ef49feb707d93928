// An alert, action sheet or dialog that shows, as the console names and answers it: `alert` shows the
// one in front, `answer N` presses its button N, and each is named as it comes ("raised AlertView ...").
#pragma once

#include <optional>
#include <string>

#include "Platform/UI/ChoicePanel.h"
#include "Platform/UI/OverlayDialog.h"
#include "Platform/UI/Window.h"

namespace vorn::runtime {

class ShownAlert {
  public:
    // The alert or action sheet in front, else the front-most dialog a screen lays over the window;
    // none when neither shows.
    static std::optional<ShownAlert> inFront(platform::Window& window);
    // The view as an alert, action sheet or dialog; none when it is none of them.
    static std::optional<ShownAlert> of(platform::View& view);

    // "AlertView "title" "message" [0] 取消 [1] 确定" for an alert or action sheet;
    // "SubmitAlertView over the window: "text" ... [0] 确定 [1] 取消" for a dialog: every text it shows
    // but its buttons', back to front, then its buttons.
    std::string describe() const;
    int buttonCount() const;
    std::string buttonTitle(int index) const;
    // Presses button `index` (which must be below buttonCount) as its tap would; answers false, pressing
    // nothing, when the button takes no touches now.
    bool press(int index) const;

  private:
    ShownAlert(platform::ChoicePanel* panel, platform::View* dialogView, platform::OverlayDialog* dialog)
        : panel_(panel), dialogView_(dialogView), dialog_(dialog) {}

    platform::ChoicePanel* panel_;
    platform::View* dialogView_;
    platform::OverlayDialog* dialog_;
};

}  // namespace vorn::runtime
