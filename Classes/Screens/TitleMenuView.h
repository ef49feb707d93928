// A title strip in light grey with a "^" button at its right edge, behind a thin separator. It shows no
// items: its data source is ignored, and the "^" button takes no touches.
#pragma once

#include <memory>

#include "Classes/Screens/CategoryBarLook.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

class TitleMenuView : public platform::View {
  public:
    static constexpr int kRightButtonTag = 1100;

    explicit TitleMenuView(const platform::Rect& frame);
    std::string_view kind() const override { return "TitleMenuView"; }

    void setDataSource(const platform::Dictionary& /*items*/) {}

    const screens::ButtonList& buttonList() const { return buttonList_; }
    platform::Button& rightButton() const { return *rightButton_; }

  private:
    void initView();

    screens::ButtonList buttonList_;
    std::shared_ptr<platform::Button> rightButton_;
};

}  // namespace vorn
