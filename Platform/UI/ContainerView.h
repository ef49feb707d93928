// The view of a container screen: it tells its owner when its size changes, so the owner can lay
// out the views of its child screens.
#pragma once

#include <functional>

#include "Platform/UI/View.h"

namespace vorn::platform {

class ContainerView final : public View {
  public:
    ContainerView(const Rect& frame, std::function<void()> layout)
        : View(frame), layout_(std::move(layout)) {}

    void layoutSubviews() override {
        if (layout_) {
            layout_();
        }
    }

  private:
    std::function<void()> layout_;
};

}  // namespace vorn::platform
