// Row cells of another module, created by class name as their interface files would be loaded: each
// module registers its cells in the context's cell registry. A list whose cell this application lacks
// shows a placeholder cell with the record's name, so its rows can still be seen and tapped, and says
// which cell is missing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Platform/Foundation/ScreenRegistry.h"

namespace vorn::screens {

using CellRegistry = platform::ClassRegistry<VornBaseTableViewCell>;

class PlaceholderCell : public VornBaseTableViewCell {
  public:
    explicit PlaceholderCell(std::string className);

    std::string_view kind() const override { return "PlaceholderCell"; }
    const std::string& awaitedClassName() const { return awaitedClassName_; }

    // Shows the record's name: its "title", "branchName", "productName", "itemName", or a place picker's
    // "cityName", "provinceName", "districtsName" or "department", the first there.
    void setDataInfo(const platform::Dictionary& record) override;

  private:
    std::string awaitedClassName_;
};

// The cell registered under the name, or a placeholder cell when no module registered one.
std::shared_ptr<VornBaseTableViewCell> createCellOrPlaceholder(std::string_view className);

}  // namespace vorn::screens
