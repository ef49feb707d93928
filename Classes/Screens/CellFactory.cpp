/*
 * Turns a cell class name into a row cell: the registry in the shared ScreenContext is asked
 * first, and a PlaceholderCell carrying the name stands in when it has none. Callers therefore get
 * a cell either way and can use it without a null test.
 */
#include "Classes/Screens/CellFactory.h"

#include <array>

#include "Classes/Screens/ScreenContext.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::screens {
namespace {

// Order is priority: a record with both "title" and "cityName" shows its title.
constexpr std::array<const char*, 8> kNameKeys = {"title",    "branchName",   "productName",   "itemName",
                                                  "cityName", "provinceName", "districtsName", "department"};

}  // namespace

PlaceholderCell::PlaceholderCell(std::string className)
    : VornBaseTableViewCell(platform::TableViewCellStyle::Subtitle), awaitedClassName_(std::move(className)) {
    // Reads the member because the parameter was already moved from in the initializer list.
    detailTextLabel().setText(platform::format("本应用没有这种列表行：%@", awaitedClassName_));
}

void PlaceholderCell::setDataInfo(const platform::Dictionary& record) {
    VornBaseTableViewCell::setDataInfo(record);
    for (const char* key : kNameKeys) {
        if (const std::string name = platform::stringForKey(record, key); !platform::isBlank(name)) {
            textLabel().setText(name);
            return;
        }
    }
    // Without this, a cell reused for a nameless record would keep the previous record's name.
    textLabel().setText("");
}

std::shared_ptr<VornBaseTableViewCell> createCellOrPlaceholder(std::string_view className) {
    if (auto cell = ScreenContext::shared().cellRegistry().create(className)) {
        return cell;
    }
    return std::make_shared<PlaceholderCell>(std::string(className));
}

}  // namespace vorn::screens
