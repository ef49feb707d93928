// The shopping cart: one row per product and variant. The cart is the device's, not the member's.
#pragma once

#include <optional>

#include "Classes/Vornia_Foundation/Storage/BaseDao.h"
#include "Classes/Vornia_Foundation/Storage/Records/VornCartItem.h"

namespace vorn {

// What putting a product in the cart came to. NotStored: nothing was kept, since the cart could not be
// written (no database, or the write failed) or could not be read to find a line like it.
enum class CartAddition { Stored, AlreadyInCart, NotStored };

class VornCartDao : public BaseDao {
  public:
    static constexpr std::string_view kTable = "tb_cart";

    static VornCartDao& sharedDao();
    // The table and the indexes of its lookups.
    static std::vector<std::string> tableStatements();
    static void initDao();
    static Dictionary filterValue(const Dictionary& value) { return singleBlankFilteredValue(value); }

    // Stores the item unless the cart holds a line of the same product and, where the item's colour or
    // size is not blank, the same colour and size. When that lookup cannot be read, nothing is stored.
    CartAddition saveItem(const VornCartItem& item);
    // The lines in the order they were put in the cart.
    std::vector<VornCartItem> loadAllItems();
    // At most `count` lines from the `first`-th on (counting from 0), in the same order: what a screen
    // shows, without reading the whole cart.
    std::vector<VornCartItem> loadItems(std::int64_t first, std::int64_t count);
    std::int64_t itemCount();
    // Every line's unit price rounded to the cent, times its quantity, summed in cents by the database;
    // a line priced below zero or with no price (not for sale) counts nothing. None when the sum cannot
    // be counted in cents, or a line's price cannot (past 9×10¹⁴, or infinite).
    std::optional<std::int64_t> totalCents();
    // Each write answers whether it was made; false without a database.
    bool deleteItemById(std::int64_t id);
    bool updateItemAmountById(std::int64_t id, std::int64_t amount);
    bool updatePriceByID(std::string_view productId, double price);  // every variant of the product
    std::vector<VornCartItem> clearAllItems();                       // answers the now empty cart

  private:
    // None when the cart could not be read.
    std::optional<bool> hasLineLike(const VornCartItem& item);
};

}  // namespace vorn
