// The delete button that lies under the right end of a mall row (a cart line, a product favourite): a
// left swipe slides the row's content 85 points left over 0.3 s to uncover it, a right swipe covers it
// again. The row is told before the slide starts and when it has ended.
#pragma once

#include <functional>
#include <memory>

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableViewCell.h"

namespace vorn::mall {

class SlideDeleteRow {
  public:
    static constexpr double kDeleteWidth = 85;
    static constexpr double kSlideSeconds = 0.3;

    struct Reactions {
        std::function<void()> beforeSlide;
        std::function<void(bool uncovered)> slid;
        std::function<void()> deleteTapped;
    };

    // Builds the content and the delete area, `height` high, into the cell's content view.
    SlideDeleteRow(platform::TableViewCell& cell, double height, Reactions reactions);

    platform::View& moveView() const { return *moveView_; }
    platform::Button& deleteButton() const { return *deleteButton_; }
    bool showDelete() const { return showDelete_; }
    // Places the content uncovered or not at once, as a row is drawn.
    void setShowDelete(bool showDelete);

  private:
    void slide(bool uncover);

    platform::TableViewCell& cell_;
    Reactions reactions_;
    bool showDelete_ = false;
    std::shared_ptr<platform::View> moveView_;
    std::shared_ptr<platform::View> deleteView_;
    std::shared_ptr<platform::ImageView> deleteImageView_;
    std::shared_ptr<platform::Button> deleteButton_;
};

}  // namespace vorn::mall
