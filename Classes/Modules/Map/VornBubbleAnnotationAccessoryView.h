// The bubble over the company's pin on the about-merchant page: the name (and address), with an arrow
// button on the right unless the data says "hiddenAccessory"; a tap anywhere reports the bubble's index.
#pragma once

#include "Classes/Modules/Map/MapBubbleView.h"

namespace vorn {

class VornBubbleAnnotationAccessoryView;

class VornBubbleAnnotationAccessoryViewDelegate {
  public:
    virtual ~VornBubbleAnnotationAccessoryViewDelegate() = default;
    virtual void didSelect(VornBubbleAnnotationAccessoryView& bubble, std::int64_t index) = 0;
};

class VornBubbleAnnotationAccessoryView final : public MapBubbleView {
  public:
    static constexpr double kWidestText = 260;
    static constexpr double kRightButtonSide = 25;

    VornBubbleAnnotationAccessoryView();

    // Not retained.
    void setDelegate(VornBubbleAnnotationAccessoryViewDelegate* delegate) { delegate_ = delegate; }
    // Lays the bubble out for its data in `form`; the rectangle is not used. False without data.
    bool showFromRect(const platform::Rect& rect, int form);

    const std::shared_ptr<platform::Button>& rightButton() const { return rightButton_; }

  private:
    void buttonTapped(platform::Button& sender) override;

    VornBubbleAnnotationAccessoryViewDelegate* delegate_ = nullptr;
    std::shared_ptr<platform::Button> rightButton_;
};

}  // namespace vorn
