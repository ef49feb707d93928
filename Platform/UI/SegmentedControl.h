// The segmented control: a row of titled segments, one of them selected. A momentary control selects
// nothing lasting: every tap on a segment sends a value change.
#pragma once

#include <string>
#include <vector>

#include "Platform/UI/Control.h"

namespace vorn::platform {

enum class SegmentedControlStyle { Plain, Bordered, Bar };

class SegmentedControl : public Control {
  public:
    static constexpr int kNoSegment = -1;

    explicit SegmentedControl(std::vector<std::string> titles, const Rect& frame = {});

    std::string_view kind() const override { return "SegmentedControl"; }
    std::string displayedText() const override;

    std::size_t numberOfSegments() const { return titles_.size(); }
    const std::string& titleForSegment(std::size_t index) const { return titles_.at(index); }
    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }
    SegmentedControlStyle style() const { return style_; }
    void setStyle(SegmentedControlStyle style) { style_ = style; }

    // Touch delivery: a tap on segment `index`; sends a value change when the selection changed, and
    // for a momentary control at every tap.
    void tapSegment(std::size_t index);

  private:
    std::vector<std::string> titles_;
    int selected_ = kNoSegment;
    bool momentary_ = false;
    SegmentedControlStyle style_ = SegmentedControlStyle::Plain;
};

}  // namespace vorn::platform
