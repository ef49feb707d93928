#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"
#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

constexpr std::string_view kLinesInOrder = "SELECT * FROM tb_cart ORDER BY id";

// When a line was put in the cart: an ordered line is taken out only from a row stored no later than the
// order.
std::int64_t wallMilliseconds() {
    const auto now = platform::RunLoop::main().clock().wallNow();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

bool isBlank(const OptionalText& text) {
    return !text || platform::isBlank(*text);
}

VornCartItem itemFromRow(const Dictionary& row) {
    VornCartItem item;
    item.ID = platform::integerForKey(row, "id");
    item.rating = platform::integerForKey(row, "rating");
    item.amount = platform::integerForKey(row, "amount");
    item.price = numberForKey(row, "price");  // a line the shop gave no price keeps NULL
    item.recordId = textForKey(row, "recordid");
    item.imageUrl = textForKey(row, "imageurl");
    item.title = textForKey(row, "title");
    item.desc = textForKey(row, "desc");
    item.currency = textForKey(row, "currency");
    item.unit = textForKey(row, "unit");
    item.productCode = textForKey(row, "productCode");
    item.size = textForKey(row, "size");
    item.color = textForKey(row, "color");
    return item;
}

std::vector<VornCartItem> itemsOfRows(const Rows& rows) {
    std::vector<VornCartItem> items;
    items.reserve(rows.size());
    for (const Dictionary& row : rows) {
        items.push_back(itemFromRow(row));
    }
    return items;
}

}  // namespace

VornCartDao& VornCartDao::sharedDao() {
    return sharedInstanceOfEnvironment<VornCartDao>();
}

std::vector<std::string> VornCartDao::tableStatements() {
    return BaseDao::tableStatements(
        "CREATE TABLE IF NOT EXISTS %@(id integer primary key,recordid text,time text,amount int,price "
        "double,imageurl text,title text,desc text,currency text,unit text,rating int,productCode text,size "
        "text,color text)",
        kTable, {"recordid"});
}

void VornCartDao::initDao() {
    createTables(tableStatements());
}

std::optional<bool> VornCartDao::hasLineLike(const VornCartItem& item) {
    std::string sql = "SELECT id FROM tb_cart WHERE recordid = ?";
    SqlArguments arguments{valueOfText(item.recordId)};
    if (!isBlank(item.color)) {
        sql += " AND color = ?";
        arguments.push_back(*item.color);
    }
    if (!isBlank(item.size)) {
        sql += " AND size = ?";
        arguments.push_back(*item.size);
    }
    return anyRow(sql, arguments);
}

CartAddition VornCartDao::saveItem(const VornCartItem& item) {
    const std::optional<bool> inCart = hasLineLike(item);
    if (!inCart) {
        return CartAddition::NotStored;  // a line not known to be missing is not added a second time
    }
    if (*inCart) {
        return CartAddition::AlreadyInCart;
    }
    const bool stored = insert(Dictionary{{"time", wallMilliseconds()},
                                          {"amount", item.amount},
                                          {"rating", item.rating},
                                          {"price", item.price},
                                          {"recordid", valueOfText(item.recordId)},
                                          {"imageurl", valueOfText(item.imageUrl)},
                                          {"title", valueOfText(item.title)},
                                          {"desc", valueOfText(item.desc)},
                                          {"currency", valueOfText(item.currency)},
                                          {"unit", valueOfText(item.unit)},
                                          {"productCode", valueOfText(item.productCode)},
                                          {"size", valueOfText(item.size)},
                                          {"color", valueOfText(item.color)}},
                               kTable);
    return stored ? CartAddition::Stored : CartAddition::NotStored;
}

std::optional<std::vector<VornCartItem>> VornCartDao::loadAllItems() {
    const std::optional<Rows> rows = lookUp(kLinesInOrder);
    return rows ? std::optional(itemsOfRows(*rows)) : std::nullopt;
}

std::optional<std::vector<VornCartItem>> VornCartDao::loadItems(std::int64_t first, std::int64_t count) {
    const std::optional<Rows> rows =
        lookUp(std::string(kLinesInOrder) + " LIMIT ? OFFSET ?",
               {std::max<std::int64_t>(count, 0), std::max<std::int64_t>(first, 0)});
    return rows ? std::optional(itemsOfRows(*rows)) : std::nullopt;
}

std::optional<std::int64_t> VornCartDao::itemCount() {
    return lookUpCount("SELECT count(*) FROM tb_cart");
}

std::optional<CartSum> VornCartDao::totalCents() {
    // As the mall counts money: the price rounded to the cent (half away from zero) before it is
    // multiplied, so the sum is the sum of the lines' totals. The sum is taken in floating point, which
    // cannot overflow, and is a count of cents only while it and every line stay within the integers a
    // double holds exactly; past that (a product SQLite's integers would have wrapped into a real, or a
    // sum its sum() would have refused) there is no total. A price too large to count in cents (or an
    // infinite one) leaves no total either, never a free line; a price below zero, or none at all (NULL,
    // which no comparison passes), is a product not for sale and counts in no total.
    const std::optional<Rows> rows = lookUp(
        "SELECT total(round(price * 100) * amount) AS total, "
        "ifnull(max(abs(round(price * 100) * amount)), 0) AS largest, "
        "(SELECT count(*) FROM tb_cart WHERE price > 9.0e14) AS uncounted FROM tb_cart "
        "WHERE abs(price) * 100 <= 9.0e16 AND round(price * 100) >= 0");
    if (!rows) {
        return std::nullopt;
    }
    if (rows->empty()) {
        return CartSum{0};  // no database this run: nothing is stored to count
    }
    constexpr double kLargestExactInteger = 9007199254740992.0;  // 2^53
    const double total = platform::doubleForKey(rows->front(), "total");
    const double largest = platform::doubleForKey(rows->front(), "largest");
    if (platform::integerForKey(rows->front(), "uncounted") != 0 ||
        !(std::abs(total) <= kLargestExactInteger && largest <= kLargestExactInteger)) {
        return CartSum{};
    }
    return CartSum{static_cast<std::int64_t>(total)};
}

bool VornCartDao::deleteItemById(std::int64_t id) {
    return remove("id", id, kTable);
}

bool VornCartDao::updateItemAmountById(std::int64_t id, std::int64_t amount) {
    return update(Dictionary{{"amount", amount}}, "id", id, kTable);
}

bool VornCartDao::updatePriceByID(std::string_view productId, double price) {
    return update(Dictionary{{"price", price}}, "recordid", std::string(productId), kTable);
}

std::optional<std::vector<VornCartItem>> VornCartDao::clearAllItems() {
    executeUpdate(SQL("DELETE FROM %@", kTable));
    return loadAllItems();
}

bool VornCartDao::removeOrderedLine(const OrderedCartLine& line) {
    // A row stored before this column was written has no time: it was there before any order.
    return executeUpdate(
        "DELETE FROM tb_cart WHERE id = ? AND recordid IS ? AND color IS ? AND size IS ? AND "
        "ifnull(CAST(time AS INTEGER), 0) <= ?",
        {line.row, valueOfText(line.recordId), valueOfText(line.color), valueOfText(line.size),
         line.orderedAt});
}

bool VornCartDao::removeOrderedLines(const std::vector<VornCartItem>& lines,
                                     std::function<void()> stillInCart) {
    const std::int64_t orderedAt = wallMilliseconds();
    bool allRemoved = true;
    for (const VornCartItem& item : lines) {
        const OrderedCartLine line{item.ID, item.recordId, item.color, item.size, orderedAt};
        if (item.ID != 0 && !removeOrderedLine(line)) {
            pendingRemovals_.push_back(line);
            allRemoved = false;
        }
    }
    if (allRemoved) {
        return true;
    }
    // Noted before anything else: the run may end, or be ended, before the next try.
    if (!notePendingLines()) {
        if (stillInCart) {
            stillInCart();  // told now: the next start would show them as lines never ordered
        }
    } else if (stillInCart) {
        toldWhenStillInCart_.push_back(std::move(stillInCart));
    }
    removalRetry_.failed();
    return false;
}

void VornCartDao::removeLinesOfEarlierOrders(const std::function<void()>& stillInCart) {
    if (takeInEarlierLines() && removePendingRows()) {
        return;
    }
    removalRetry_.failed();
    if (stillInCart) {
        stillInCart();  // the earlier run's tries failed already, or its lines cannot be read now
    }
}

bool VornCartDao::takeInEarlierLines() {
    if (earlierLinesRead_) {
        return true;
    }
    const auto earlier = linesToRemove().lines();
    if (!earlier) {
        platform::logLine(
            "the lines of saved orders an earlier run left in the cart cannot be read for now: they are "
            "read again at the next try");
        return false;
    }
    earlierLinesRead_ = true;
    const std::size_t pending = pendingRemovals_.size();
    for (const OrderedCartLine& line : *earlier) {
        if (std::ranges::find(pendingRemovals_, line) == pendingRemovals_.end()) {
            pendingRemovals_.push_back(line);
        }
    }
    if (pending > 0) {
        notePendingLines();  // the run's own, held while the note could not be read, join the earlier ones
    }
    return true;
}

bool VornCartDao::notePendingLines() {
    if (linesToRemove().keep(pendingRemovals_)) {
        return true;
    }
    platform::logFormat(
        "%@ lines of saved orders still in the cart could not be noted for the next start (tried again "
        "while the run lasts)",
        pendingRemovals_.size());
    return false;
}

bool VornCartDao::removePendingRows() {
    const std::size_t pending = pendingRemovals_.size();
    std::erase_if(pendingRemovals_, [this](const OrderedCartLine& line) { return removeOrderedLine(line); });
    if (pendingRemovals_.size() != pending) {
        notePendingLines();
    }
    return pendingRemovals_.empty();
}

void VornCartDao::removePendingLines() {
    if (takeInEarlierLines() && removePendingRows()) {
        removalRetry_.succeeded();
        toldWhenStillInCart_.clear();
        return;
    }
    removalRetry_.failed();
    for (const std::function<void()>& tell : std::exchange(toldWhenStillInCart_, {})) {
        tell();
    }
}

void VornCartDao::removePendingLinesAtTheEnd() {
    const bool earlierRead = takeInEarlierLines();
    const bool removed =
        pendingRemovals_.empty() || platform::tryBeforeTheRunEnds([this] { return removePendingRows(); });
    const bool noted = !linesToRemove_ || linesToRemove_->finishWrites();
    if (!removed) {
        platform::logFormat(
            noted ? "%@ lines of saved orders are still in the cart as the run ends (the last try "
                    "failed); the next start takes them out"
                  : "%@ lines of saved orders are still in the cart as the run ends (the last try "
                    "failed), and could not be noted for the next start: it shows them as "
                    "lines never ordered",
            pendingRemovals_.size());
    } else if (!noted && earlierRead) {
        // Unread, the note was never more than memory: the line below says what happened to it.
        platform::logLine(
            "the lines of saved orders taken out of the cart could not be noted as taken out: the next start "
            "tries them again, and takes out only lines stored before their order");
    }
    if (!earlierRead) {
        platform::logLine(
            "the lines of saved orders an earlier run left in the cart could not be read this run: the next "
            "start reads them again");
    }
}

OrderedCartLines& VornCartDao::linesToRemove() {
    if (!linesToRemove_) {
        linesToRemove_ = std::make_unique<OrderedCartLines>();
    }
    return *linesToRemove_;
}

}  // namespace vorn
