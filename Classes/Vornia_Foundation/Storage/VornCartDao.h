// The shopping cart: one row per product and variant. The cart is the device's, not the member's.
#pragma once

#include "Classes/Vornia_Foundation/Storage/BaseDao.h"
#include "Classes/Vornia_Foundation/Storage/Records/VornCartItem.h"

namespace vorn {

class VornCartDao : public BaseDao {
  public:
    static constexpr std::string_view kTable = "tb_cart";

    static VornCartDao& sharedDao();
    // The table and the indexes of its lookups.
    static std::vector<std::string> tableStatements();
    static void initDao();
    static Dictionary filterValue(const Dictionary& value) { return singleBlankFilteredValue(value); }

    // Stores the item unless the cart holds a line of the same product and, where the item's colour or
    // size is not blank, the same colour and size; answers whether it stored it.
    bool saveItem(const VornCartItem& item);
    std::vector<VornCartItem> loadAllItems();
    bool deleteItemById(std::int64_t id);
    void updateItemAmountById(std::int64_t id, std::int64_t amount);
    void updatePriceByID(std::string_view productId, double price);  // every variant of the product
    std::vector<VornCartItem> clearAllItems();                       // answers the now empty cart

  private:
    bool hasLineLike(const VornCartItem& item);
};

}  // namespace vorn
