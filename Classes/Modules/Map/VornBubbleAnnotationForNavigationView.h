// The bubble of the route screen and the branch map: the address (or name), a position button on the
// left and an arrow on the right, each shown on request, and a separator before the text. A tap
// reports the tapped button's tag as the row and the bubble's index as the section.
#pragma once

#include "Classes/Modules/Map/MapBubbleView.h"

namespace vorn {

class VornBubbleAnnotationForNavigationView;

struct BubbleIndexPath {
    std::int64_t row = 0;
    std::int64_t section = 0;
    friend bool operator==(const BubbleIndexPath&, const BubbleIndexPath&) = default;
};

class VornBubbleAnnotationForNavigationViewDelegate {
  public:
    virtual ~VornBubbleAnnotationForNavigationViewDelegate() = default;
    virtual void didSelect(VornBubbleAnnotationForNavigationView& bubble,
                           const BubbleIndexPath& indexPath) = 0;
};

class VornBubbleAnnotationForNavigationView final : public MapBubbleView {
  public:
    static constexpr double kWidestText = 220;
    static constexpr double kLeftButtonSide = 32;
    static constexpr double kRightButtonSide = 25;
    static constexpr double kContentLeft = 52;
    static constexpr int kLeftButtonTag = 0;
    static constexpr int kTouchButtonTag = 1;

    VornBubbleAnnotationForNavigationView();

    // Not retained.
    void setDelegate(VornBubbleAnnotationForNavigationViewDelegate* delegate) { delegate_ = delegate; }
    void setShowsLeftButton(bool shows) { showsLeftButton_ = shows; }
    bool showsLeftButton() const { return showsLeftButton_; }
    void setShowsRightButton(bool shows) { showsRightButton_ = shows; }
    bool showsRightButton() const { return showsRightButton_; }
    // Lays the bubble out for its data in `form`; the rectangle is not used. False without data.
    bool showFromRect(const platform::Rect& rect, int form);

    const std::shared_ptr<platform::Button>& leftButton() const { return leftButton_; }
    const std::shared_ptr<platform::Button>& rightButton() const { return rightButton_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::View>& separatorLine() const { return separatorLine_; }

  private:
    void buttonTapped(platform::Button& sender) override;

    VornBubbleAnnotationForNavigationViewDelegate* delegate_ = nullptr;
    bool showsLeftButton_ = false;
    bool showsRightButton_ = false;
    std::shared_ptr<platform::Button> leftButton_;
    std::shared_ptr<platform::Button> rightButton_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::View> separatorLine_;
};

}  // namespace vorn
