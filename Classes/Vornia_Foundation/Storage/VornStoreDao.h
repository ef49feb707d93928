// The member's favourites: whole item dictionaries stored as JSON text per member and per kind of item.
// A favourite is one item id of one kind: a forum topic and a product with the same id are two.
#pragma once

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

    // Each works on the current member's favourites.
    void addStoreInfo(const Dictionary& item, std::int32_t type);
    void addStoreInfo(const Dictionary& item);  // without a kind
    bool isExistStoreInfo(const Dictionary& item, std::int32_t type);
    void deleteStoreInfo(const Dictionary& item, std::int32_t type);
    // Newest first; rows whose text is not a non-empty JSON object are left out.
    std::vector<Dictionary> loadStoreListForType(std::int32_t type);
    std::vector<Dictionary> loadStoreList();

    // Rows of every member.
    std::int64_t getStoreInfoCount();
    std::int64_t getStoreInfoCountForType(std::int32_t type);
    static void clear();

  private:
    static Dictionary currentMemberId();
    static std::vector<Dictionary> parsedItems(const Rows& rows);
};

}  // namespace vorn
