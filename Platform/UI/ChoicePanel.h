// The common ground of alerts and action sheets: a panel over the key window with a title, a
// message and a column of buttons. Tapping a button (or `dismissWithClickedButtonIndex`) tells the
// owner the button's index and takes the panel away.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

namespace vorn::platform {

class ChoicePanel : public View {
  public:
    ChoicePanel(std::string title, std::string message);

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }

    // Buttons in index order.
    int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
    std::string buttonTitleAtIndex(int index) const;
    bool isVisible() const { return visible_; }

    // Taps the button at `index` (out of range: nothing).
    void dismissWithClickedButtonIndex(int index, bool animated = false);
    // Touch delivery by title: answers whether a button had that title.
    bool tapButton(std::string_view title);

  protected:
    void setButtonTitles(std::vector<std::string> titles) { buttonTitles_ = std::move(titles); }
    // Puts the panel on top of `host` (the key window when none), lays it out and announces it
    // (AlertAnnouncement.h).
    void present(View* host);
    // Told the clicked index before the panel goes and after it went.
    virtual void clicked(int index) = 0;
    virtual void dismissed(int index) = 0;
    // Views laid out between the texts and the buttons (an alert's input fields).
    virtual std::vector<std::shared_ptr<View>> accessoryViews() const { return {}; }

  private:
    void layout(const Rect& area);

    std::string title_;
    std::string message_;
    std::vector<std::string> buttonTitles_;
    bool visible_ = false;
};

}  // namespace vorn::platform
