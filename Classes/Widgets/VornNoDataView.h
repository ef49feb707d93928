// The panel with one centred line of text that a screen lays over its content when it has nothing
// to show. Built with a title it is 320 × 366 points, clear and hidden, with a white bold 22-point
// label at (85, 93, 150 × 80); built with a plain frame it has no label.
#pragma once

#include <memory>
#include <string>

#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

namespace vorn {

class VornNoDataView : public platform::View {
  public:
    explicit VornNoDataView(const platform::Rect& frame);
    explicit VornNoDataView(std::string title);

    std::string_view kind() const override { return "VornNoDataView"; }

    // None for a panel built with a plain frame.
    platform::Label* label() const { return label_.get(); }

    void setTextTitle(std::string text);
    void setTextColor(const platform::Color& color);
    // Moves the panel to its main place in its parent, (0, 42, 320 × 370), and shows it.
    void showInMain();
    void show();
    void hide();

  private:
    std::shared_ptr<platform::Label> label_;
};

}  // namespace vorn
