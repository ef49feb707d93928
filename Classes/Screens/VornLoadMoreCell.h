// The last row of a list that has more pages: it adds nothing to the base cell but its look, a row that
// says a tap loads more; the list decides what a tap does.
#pragma once

#include <string_view>

#include "Classes/Screens/VornBaseTableViewCell.h"

namespace vorn {

class VornLoadMoreCell final : public VornBaseTableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "VornLoadMoreCell";
    static constexpr double kHeight = 44;

    VornLoadMoreCell();
    std::string_view kind() const override { return "VornLoadMoreCell"; }
};

}  // namespace vorn
