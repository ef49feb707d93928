// A list whose rows a person knows by their titles, which it tells without making the rows' cells: the
// console can then say where a row that is not yet scrolled into view lies, as a person who knows the
// list would look further down for it.
#pragma once

#include <string>

#include "Platform/UI/TableView.h"

namespace vorn::screens {

class RowTitles {
  public:
    virtual ~RowTitles() = default;
    // The title the row shows; "" for a row without one.
    virtual std::string titleOfRow(platform::IndexPath indexPath) const = 0;
};

}  // namespace vorn::screens
