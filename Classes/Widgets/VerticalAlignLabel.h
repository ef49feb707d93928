// A label that puts its text at the top, middle or bottom of its frame. Made in code it starts in
// the middle; made from an interface file it starts at the top.
#pragma once

#include <cstdint>

#include "Platform/UI/Label.h"

namespace vorn {

class VerticalAlignLabel : public platform::Label {
  public:
    static constexpr std::int32_t kTop = 0;
    static constexpr std::int32_t kMiddle = 1;
    static constexpr std::int32_t kBottom = 2;

    explicit VerticalAlignLabel(const platform::Rect& frame = {});
    // As an interface file creates it.
    static std::shared_ptr<VerticalAlignLabel> fromInterfaceFile(const platform::Rect& frame);

    std::int32_t verticalAlignment() const { return alignment_; }
    void setVerticalAlignment(std::int32_t alignment) { alignment_ = alignment; }

    platform::Rect drawnTextRect() const override;

  private:
    std::int32_t alignment_ = kMiddle;
};

}  // namespace vorn
