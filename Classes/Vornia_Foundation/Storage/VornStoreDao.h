// The member's favourites: whole item dictionaries stored as JSON text per member and per kind of item.
// A favourite is one item id of one kind: a forum topic and a product with the same id are two. A
// favourite stored without a kind is of a kind of its own, which the calls without a kind find.
#pragma once

#include <limits>
#include <optional>

#include "Classes/Vornia_Foundation/Storage/BaseDao.h"

namespace vorn {

class VornStoreDao : public BaseDao {
  public:
    static constexpr std::string_view kTable = "tb_store_Data";

    // Kinds of favourite.
    static constexpr std::int32_t kInformation = 0;
    static constexpr std::int32_t kMerchant = 1;
    static constexpr std::int32_t kProduct = 2;
    static constexpr std::int32_t kPost = 3;
    static constexpr std::int32_t kForumTopic = 4;

    static VornStoreDao& sharedDao();
    // The table and the indexes of its lookups.
    static std::vector<std::string> tableStatements();
    static void initDao();
    static Dictionary filterValue(const Dictionary& value) { return blankFilteredValue(value); }

    // Each works on the current member's favourites; a call without a kind, on those without one. The
    // writes answer whether they were made; false without a database.
    // An add answers whether the item is among the favourites now: added, or found there already (never
    // kept twice); false, with nothing added, when the write failed or the favourites could not be read.
    bool addStoreInfo(const Dictionary& item, std::int32_t type);
    bool addStoreInfo(const Dictionary& item);
    // Whether the item is a favourite; none when the favourites could not be read.
    std::optional<bool> isExistStoreInfo(const Dictionary& item, std::optional<std::int32_t> type);
    std::optional<bool> isExistStoreInfo(const Dictionary& item) {
        return isExistStoreInfo(item, std::nullopt);
    }
    bool deleteStoreInfo(const Dictionary& item, std::optional<std::int32_t> type);
    bool deleteStoreInfo(const Dictionary& item) { return deleteStoreInfo(item, std::nullopt); }
    // Newest first; a row's text with bytes that are no UTF-8 is read with each ill-formed sequence as
    // U+FFFD, and rows whose text is still not a non-empty JSON object are left out (logged). The lists
    // and pages are none when the favourites could not be read.
    std::optional<std::vector<Dictionary>> loadStoreListForType(std::optional<std::int32_t> type);
    // The same list a page at a time, for a screen that reads on as it scrolls: of the rows older than
    // the row `before` (kFromNewest: all), the next `count`, parsed and filtered as above, so a page may
    // hold fewer items than rows. A page costs the same however many favourites the member keeps.
    static constexpr std::int64_t kFromNewest = std::numeric_limits<std::int64_t>::max();
    struct StorePage {
        std::vector<Dictionary> items;
        std::optional<std::int64_t> next;  // the `before` of the following page; none after the oldest row
    };
    std::optional<StorePage> loadStorePageForType(std::optional<std::int32_t> type, std::int64_t before,
                                                  std::int64_t count);
    std::optional<std::vector<Dictionary>> loadStoreList();  // of every kind

    // Rows of every member; none when they could not be counted.
    std::optional<std::int64_t> getStoreInfoCount();
    std::optional<std::int64_t> getStoreInfoCountForType(std::optional<std::int32_t> type);
    static void clear();

  private:
    bool addUnlessKept(const Dictionary& item, std::optional<std::int32_t> type);
    static Dictionary currentMemberId();
    // The stored form of a kind: its decimal text, or NULL for none (compared with "IS").
    static Dictionary kindValue(std::optional<std::int32_t> type);
    static std::optional<std::vector<Dictionary>> parsedItems(const std::optional<Rows>& rows);
};

}  // namespace vorn
