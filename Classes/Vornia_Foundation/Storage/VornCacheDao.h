// The last good reply of each server request, kept as JSON text per action name and cache key, so that
// a screen whose request fails can still show what it showed last time.
#pragma once

#include "Classes/Vornia_Foundation/Storage/BaseDao.h"

namespace vorn {

class VornCacheDao : public BaseDao {
  public:
    static constexpr std::string_view kTable = "tb_cachedData";

    static VornCacheDao& sharedDao();
    // The table and the indexes of its lookups.
    static std::vector<std::string> tableStatements();
    static void initDao();
    static Dictionary filterValue(const Dictionary& value) { return blankFilteredValue(value); }

    // Adds a row (an existing one of the same action and key stays: callers clear it first). Nothing
    // for an empty key.
    void save(std::string_view action, std::string_view key, std::int64_t page, std::string_view json);
    // The rows of the key (and action), in ascending page order; empty for an empty key.
    Rows load(std::string_view action, std::string_view key);
    Rows load(std::string_view key);
    void clearAll(std::string_view action, std::string_view key);
    void clearAll(std::string_view key);
    static void clear();
};

}  // namespace vorn
