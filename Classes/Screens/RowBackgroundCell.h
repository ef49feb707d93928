// A row whose background view a list of another module may colour (the branch row, which home pages
// show on white).
#pragma once

#include "Platform/UI/View.h"

namespace vorn {

class RowBackgroundCell {
  public:
    virtual ~RowBackgroundCell() = default;
    virtual platform::View& view1() const = 0;
};

}  // namespace vorn
