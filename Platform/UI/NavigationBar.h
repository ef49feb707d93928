// The navigation bar: background picture and colour, title colour, and the top screen's item drawn
// as views (title label or title view, left and right items, the back button) so that the view dump
// shows them and touches reach them. Views a screen lays on the bar itself stay when the items change.
#pragma once

#include <memory>
#include <vector>

#include "Platform/UI/BarItems.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

namespace vorn::platform {

class NavigationBar : public View {
  public:
    static constexpr double kHeight = 44;

    explicit NavigationBar(const Rect& frame = {0, 20, 320, kHeight});

    std::string_view kind() const override { return "NavigationBar"; }

    void setBackgroundImage(ImagePtr image);
    const ImagePtr& backgroundImage() const { return backgroundImage_; }
    const Color& titleColor() const { return titleColor_; }
    void setTitleColor(const Color& color);
    const Color& tintColor() const { return tintColor_; }
    void setTintColor(const Color& color) { tintColor_ = color; }

    // Shows `top`; `previous` (the item below it, if any) gives the back button, which calls `back`.
    void showItems(NavigationItem* top, NavigationItem* previous, std::function<void()> back);
    // The back button currently shown, if any.
    Button* backButton() const { return backButton_.get(); }
    // The views shown at the bar's ends: the left item's (or the back button) and the right item's.
    View* leftItemView() const { return leftItemView_; }
    View* rightItemView() const { return rightItemView_; }

  private:
    void rebuild();
    void addItemView(std::shared_ptr<View> view);
    std::shared_ptr<View> viewForItem(const std::shared_ptr<BarButtonItem>& item) const;

    ImagePtr backgroundImage_;
    Color titleColor_ = Color::black();
    Color tintColor_ = Color::white();
    NavigationItem* top_ = nullptr;
    NavigationItem* previous_ = nullptr;
    std::function<void()> back_;
    std::shared_ptr<ImageView> background_;
    std::shared_ptr<Button> backButton_;
    std::vector<std::shared_ptr<View>> itemViews_;  // the views the items gave, removed at each rebuild
    View* leftItemView_ = nullptr;                  // among them
    View* rightItemView_ = nullptr;
};

}  // namespace vorn::platform
