/*
 * Keeps collected items as rows of JSON text, each filed under a screen's controller name, its tab
 * and the item's id, and hands them back in numbered pages. Adding looks for the row first and
 * inserts only when it is known to be absent. That lookup and the delete share one WHERE clause
 * and one argument builder, so both mean the same row. Paging matches on controller and tab alone
 * and pairs the page's rows with the count of the whole tab.
 */
#include "Classes/Vornia_Foundation/Storage/VornCollectInfoDao.h"

#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

constexpr std::string_view kMatchingRows =
    "WHERE collectInfoId = ? AND controllerName = ? AND customizeTabid = ?";

// The order follows the placeholders of `kMatchingRows`. Controller and tab pass through
// `filterValue` as they do in `addCollectInfo`, and the id stays unfiltered in both; a change on
// one side only would stop stored rows from matching.
SqlArguments matchArguments(const Dictionary& item, const Dictionary& controllerInfo) {
    return {platform::valueForKey(item, "id"),
            VornCollectInfoDao::filterValue(platform::valueForKey(controllerInfo, "Controller")),
            VornCollectInfoDao::filterValue(platform::valueForKey(controllerInfo, "TabId"))};
}

}  // namespace

VornCollectInfoDao& VornCollectInfoDao::sharedDao() {
    return sharedInstanceOfEnvironment<VornCollectInfoDao>();
}

std::vector<std::string> VornCollectInfoDao::tableStatements() {
    // Controller and tab lead the index columns, so the page and count queries, which give no item
    // id, can use it too.
    return BaseDao::tableStatements(
        "CREATE TABLE IF NOT EXISTS %@(id integer primary key,controllerName text,json text,customizeTabid "
        "text,collectInfoId text)",
        kTable, {"controllerName,customizeTabid,collectInfoId"});
}

void VornCollectInfoDao::initDao() {
    createTables(tableStatements());
}

bool VornCollectInfoDao::addCollectInfo(const Dictionary& item, const Dictionary& controllerInfo) {
    const std::optional<bool> kept = isExistCollectInfo(item, controllerInfo);
    // An unread table gives false and a row found gives true; only a known absence goes on to the
    // insert.
    if (!kept || *kept) {
        return kept.value_or(false);
    }
    return insert(
        Dictionary{{"json", filterValue(item.dump())},
                   {"customizeTabid", filterValue(platform::valueForKey(controllerInfo, "TabId"))},
                   {"controllerName", filterValue(platform::valueForKey(controllerInfo, "Controller"))},
                   {"collectInfoId", platform::valueForKey(item, "id")}},
        kTable);
}

std::optional<bool> VornCollectInfoDao::isExistCollectInfo(const Dictionary& item,
                                                           const Dictionary& controllerInfo) {
    return anyRow(platform::format("SELECT id FROM tb_collect_info_Data %@", kMatchingRows),
                  matchArguments(item, controllerInfo));
}

bool VornCollectInfoDao::deleteCollectInfo(const Dictionary& item, const Dictionary& controllerInfo) {
    return executeOnShortConnection(platform::format("DELETE FROM tb_collect_info_Data %@", kMatchingRows),
                                    matchArguments(item, controllerInfo));
}

std::optional<Dictionary> VornCollectInfoDao::loadStoreInfo(const Dictionary& controllerInfo,
                                                            std::int32_t page) {
    const std::string controller = platform::stringForKey(controllerInfo, "Controller");
    const std::string tabId = platform::stringForKey(controllerInfo, "TabId");
    const std::optional<std::int32_t> count = getStoreInfoCount(controller, tabId);
    // Pages count from 1: page 1 skips 0 rows, page 3 skips 20. In SQLite's `limit ?,?` the offset
    // comes first.
    const std::int64_t skipped = std::int64_t{page - 1} * kPageSize;
    const auto rows = lookUp(
        "SELECT * FROM tb_collect_info_Data WHERE controllerName = ? AND customizeTabid = ? ORDER BY id DESC "
        "limit ?,?",
        {controller, tabId, skipped, kPageSize});
    if (!count || !rows) {
        return std::nullopt;
    }
    Dictionary result{{"count", platform::format("%i", *count)},
                      {"current", platform::format("%i", page)},
                      {"pageCount", platform::format("%i", kPageSize)}};
    // With 12 rows, page 3 has no "DataList" but still reports a "count" of "12".
    if (!rows->empty()) {
        result["DataList"] = *rows;
    }
    return result;
}

std::optional<std::int32_t> VornCollectInfoDao::getStoreInfoCount(std::string_view controllerName,
                                                                  std::string_view tabId) {
    const auto count = lookUpCount(
        "SELECT count(*) FROM tb_collect_info_Data WHERE controllerName = ? AND customizeTabid = ?",
        {std::string(controllerName), std::string(tabId)});
    return count ? std::optional(static_cast<std::int32_t>(*count)) : std::nullopt;
}

void VornCollectInfoDao::clear() {
    executeOnShortConnection(SQL("DELETE FROM %@", kTable));
    initDao();
}

}  // namespace vorn
