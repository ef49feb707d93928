// The shopping cart: one row per product and variant. The cart is the device's, not the member's.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Classes/Vornia_Foundation/Storage/BaseDao.h"
#include "Classes/Vornia_Foundation/Storage/OrderedCartLines.h"
#include "Classes/Vornia_Foundation/Storage/Records/VornCartItem.h"
#include "Platform/Foundation/WriteRetry.h"

namespace vorn {

// What putting a product in the cart came to. NotStored: nothing was kept, since the cart could not be
// written (no database, or the write failed) or could not be read to find a line like it.
enum class CartAddition { Stored, AlreadyInCart, NotStored };

// The sum of the cart's lines in cents; none where it cannot be counted in cents (see `totalCents`).
struct CartSum {
    std::optional<std::int64_t> cents;
};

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
    // The cart's reads are lookups (`BaseDao::lookUp`): a read that fails is made once more, and one that
    // fails again answers none, never an empty cart.
    // The lines in the order they were put in the cart.
    std::optional<std::vector<VornCartItem>> loadAllItems();
    // At most `count` lines from the `first`-th on (counting from 0), in the same order: what a screen
    // shows, without reading the whole cart.
    std::optional<std::vector<VornCartItem>> loadItems(std::int64_t first, std::int64_t count);
    std::optional<std::int64_t> itemCount();
    // Every line's unit price rounded to the cent, times its quantity, summed in cents by the database;
    // a line priced below zero or with no price (not for sale) counts nothing. The sum has no cents when
    // it cannot be counted in cents, or a line's price cannot (past 9×10¹⁴, or infinite).
    std::optional<CartSum> totalCents();
    // Each write answers whether it was made; false without a database.
    bool deleteItemById(std::int64_t id);
    bool updateItemAmountById(std::int64_t id, std::int64_t amount);
    bool updatePriceByID(std::string_view productId, double price);  // every variant of the product
    std::optional<std::vector<VornCartItem>> clearAllItems();        // answers the cart read after
    // Takes the lines of an order the shop has saved out of the cart, each only while its row still holds
    // it: the product, colour and size it had, put in the cart no later than the order. A line the person
    // removed meanwhile is done, and one stored since under its freed row id stays. A removal that fails
    // is kept beside the settings (`OrderedCartLines`) and made again on the main loop after a pause,
    // doubling, as the settings' writes are (WriteRetry.h), then as the run ends and at the next start;
    // `stillInCart` is called once, when the first try again fails too, or at once when the lines cannot
    // be noted for the next start either (a full disk): no later start would know them for ordered.
    // Lines without a row (bought at once from a product) are none of the cart's. Answers whether every
    // line left at once.
    bool removeOrderedLines(const std::vector<VornCartItem>& lines, std::function<void()> stillInCart);
    // The start: the ordered lines an earlier run could not take out of the cart are taken out now.
    // When they cannot be, or their note cannot be read for now, `stillInCart` is called at once and the
    // tries go on (reading the note again until it reads).
    void removeLinesOfEarlierOrders(const std::function<void()>& stillInCart);
    // The run's end: the removals still pending are made a last time; what stays is kept for the next
    // start, and the log says whether it could be.
    void removePendingLinesAtTheEnd();

  private:
    // None when the cart could not be read.
    std::optional<bool> hasLineLike(const VornCartItem& item);
    // Whether the row no longer holds the ordered line (taken out now, or before).
    bool removeOrderedLine(const OrderedCartLine& line);
    // The try again of the removals that failed; answers whether none is pending any more.
    bool removePendingRows();
    // Joins the lines an earlier run noted with the run's own, once their note reads; answers whether it
    // has been read.
    bool takeInEarlierLines();
    // Notes the pending removals for the next start; answers whether they are on disk.
    bool notePendingLines();
    void removePendingLines();
    // Opened at its first use: most runs never need it.
    OrderedCartLines& linesToRemove();

    std::vector<OrderedCartLine> pendingRemovals_;
    bool earlierLinesRead_ = false;
    std::unique_ptr<OrderedCartLines> linesToRemove_;
    std::vector<std::function<void()>> toldWhenStillInCart_;
    platform::WriteRetry removalRetry_{"lines of a saved order", [this] { removePendingLines(); },
                                       "not taken out of the cart"};
};

}  // namespace vorn
