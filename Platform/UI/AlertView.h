// Alerts: title, message and buttons over the key window. The cancel button, when given, has index
// 0 and the other buttons follow in order. The delegate (or the handler) is told the tapped index.
#pragma once

#include "Platform/UI/ChoicePanel.h"
#include "Platform/UI/TextInput.h"

namespace vorn::platform {

class AlertView;

class AlertViewDelegate {
  public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView& /*alert*/, int /*index*/) {}
    virtual void didDismissWithButtonIndex(AlertView& /*alert*/, int /*index*/) {}
};

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class AlertView final : public ChoicePanel {
  public:
    using Handler = std::function<void(AlertView& alert, int index)>;

    AlertView(std::string title, std::string message, AlertViewDelegate* delegate,
              std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});

    std::string_view kind() const override { return "AlertView"; }

    // Adds a button after the others; answers its index.
    int addButtonWithTitle(std::string title);
    int cancelButtonIndex() const { return hasCancel_ ? 0 : -1; }
    void setDelegate(AlertViewDelegate* delegate) { delegate_ = delegate; }
    // Called after the delegate with the clicked index.
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle style);
    // The text fields of the input styles; none past their number.
    TextField* textFieldAtIndex(std::size_t index) const;

    void show();

  private:
    void clicked(int index) override;
    void dismissed(int index) override;
    std::vector<std::shared_ptr<View>> accessoryViews() const override;

    std::vector<std::string> titles_;
    bool hasCancel_;
    AlertViewDelegate* delegate_;
    Handler handler_;
    AlertViewStyle style_ = AlertViewStyle::Default;
    std::vector<std::shared_ptr<TextField>> fields_;
};

}  // namespace vorn::platform
