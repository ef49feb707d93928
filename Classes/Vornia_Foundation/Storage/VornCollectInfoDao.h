// Collected items per screen and tab, read back in pages of ten shaped like a server page.
#pragma once

#include <optional>

#include "Classes/Vornia_Foundation/Storage/BaseDao.h"

namespace vorn {

class VornCollectInfoDao : public BaseDao {
  public:
    static constexpr std::string_view kTable = "tb_collect_info_Data";
    static constexpr std::int32_t kPageSize = 10;

    static VornCollectInfoDao& sharedDao();
    // The table and the indexes of its lookups.
    static std::vector<std::string> tableStatements();
    static void initDao();
    static Dictionary filterValue(const Dictionary& value) { return blankFilteredValue(value); }

    // `controllerInfo` is a screen's controller-info dictionary ("Controller", "TabId"). The writes answer
    // whether they were made; false without a database. An add answers whether the item is collected now
    // (added, or found there already: never kept twice); false, with nothing added, when the collected
    // items could not be read. The reads are none when the table could not be read.
    bool addCollectInfo(const Dictionary& item, const Dictionary& controllerInfo);
    std::optional<bool> isExistCollectInfo(const Dictionary& item, const Dictionary& controllerInfo);
    static bool deleteCollectInfo(const Dictionary& item, const Dictionary& controllerInfo);
    // "count", "current", "pageCount" and, when there are rows, "DataList" (newest first, page from 1).
    std::optional<Dictionary> loadStoreInfo(const Dictionary& controllerInfo, std::int32_t page);
    std::optional<std::int32_t> getStoreInfoCount(std::string_view controllerName, std::string_view tabId);
    static void clear();
};

}  // namespace vorn
