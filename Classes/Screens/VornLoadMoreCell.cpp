/*
 * Makes a default-style base cell with one centred label, "加载更多" (load more).
 */
#include "Classes/Screens/VornLoadMoreCell.h"

namespace vorn {

VornLoadMoreCell::VornLoadMoreCell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    textLabel().setText("加载更多");
    textLabel().setTextAlignment(platform::TextAlignment::Center);
}

}  // namespace vorn
