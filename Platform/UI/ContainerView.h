// The view of a container screen: it tells its owner when its size changes, so the owner can lay
// out the views of its child screens.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/UI/View.h"

namespace vorn::platform {

class ContainerView final : public View {
  public:
    ContainerView(const Rect& frame, std::function<void()> layout)
        : View(frame), layout_(std::move(layout)) {}

    // A container view in the place of `plain`: its frame, its background and its subviews, for a screen
    // whose view was built plain and must lay its parts out whenever its size changes.
    static std::shared_ptr<ContainerView> takingOver(View& plain, std::function<void()> layout) {
        auto area = std::make_shared<ContainerView>(plain.frame(), std::move(layout));
        area->setBackgroundColor(plain.backgroundColor());
        for (const auto& part : std::vector(plain.subviews())) {
            area->addSubview(part);
        }
        return area;
    }

    void layoutSubviews() override {
        if (layout_) {
            layout_();
        }
    }

  private:
    std::function<void()> layout_;
};

}  // namespace vorn::platform
