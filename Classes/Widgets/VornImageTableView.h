// The picture grid: the list widget with four items in each row; its delegate builds the cell of each
// grid row and hears heights, taps and deletions in grid rows. Its footer clips what sticks out, and its
// last-page test writes no debug line.
#pragma once

#include "Classes/Widgets/VornSimpleTableView.h"

namespace vorn {

class VornImageTableView : public VornSimpleTableView {
  public:
    explicit VornImageTableView(const platform::Rect& frame)
        : VornSimpleTableView(frame, ListWidgetPolicy::pictureGrid()) {}

    std::string_view kind() const override { return "VornImageTableView"; }
};

}  // namespace vorn
