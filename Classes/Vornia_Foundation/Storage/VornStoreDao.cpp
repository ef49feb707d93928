/*
 * Keeps favourites in one table, a row holding the item's whole JSON beside its id, its member and
 * its kind as separate columns to search by. An add goes through addUnlessKept, which asks
 * isExistStoreInfo first and inserts only on a clear no. The list reads pass their rows to
 * parsedItems, which turns the JSON back into dictionaries and hands on a failed read as none, so
 * a caller can tell it from an empty list. The member is asked for anew for every statement that
 * names one, so results follow whoever is current at the time of the call.
 */
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"

#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Utf8.h"

namespace vorn {

VornStoreDao& VornStoreDao::sharedDao() {
    return sharedInstanceOfEnvironment<VornStoreDao>();
}

std::vector<std::string> VornStoreDao::tableStatements() {
    // The insert gives no id, so the database assigns one above the largest in the table; that is
    // why "ORDER BY id DESC" lists the newest first. The statement declares nothing unique but the
    // id: one row per item rests on addUnlessKept.
    return BaseDao::tableStatements(
        "CREATE TABLE IF NOT EXISTS %@(id integer primary key,json text,storeInfoId text,memberid "
        "text,storeType "
        "text)",
        kTable, {"memberid,storeType", "storeInfoId"});
}

void VornStoreDao::initDao() {
    createTables(tableStatements());
}

Dictionary VornStoreDao::currentMemberId() {
    return valueOfText(VornSessionCenter::defaultCenter().getCurrentMemberId());
}

Dictionary VornStoreDao::kindValue(std::optional<std::int32_t> type) {
    return type ? Dictionary(platform::format("%d", *type)) : Dictionary();
}

namespace {

// A stored item as the lists show it. A text holding bytes that are no UTF-8 (another program's write, a
// damaged page) is read as every stored text shows, each ill-formed sequence as U+FFFD, so a kept
// favourite is listed rather than lost; one that still holds no item is left out, with a log line.
std::optional<Dictionary> storedItem(const Dictionary& row) {
    const std::string json = platform::stringForKey(row, "json");
    Dictionary item = platform::parseJson(json);
    // The repaired text is tried only when parsing failed and the bytes are ill-formed;
    // well-formed text that is not JSON goes straight to being left out.
    if (platform::isAbsent(item) && !platform::isValidUtf8(json)) {
        item = platform::parseJson(platform::validUtf8(json));
        // The same test as the one that returns the item, so a row is never logged both as listed
        // and as left out.
        if (item.is_object() && !item.empty()) {
            platform::logFormat(
                "favourites: the stored item of row %@ holds bytes that are no UTF-8; listed "
                "with them replaced",
                platform::integerForKey(row, "id"));
        }
    }
    if (item.is_object() && !item.empty()) {
        return item;
    }
    platform::logFormat("favourites: the stored text of row %@ holds no item; it is left out of the list",
                        platform::integerForKey(row, "id"));
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<Dictionary>> VornStoreDao::parsedItems(const std::optional<Rows>& rows) {
    if (!rows) {
        return std::nullopt;
    }
    std::vector<Dictionary> items;
    for (const Dictionary& row : *rows) {
        if (auto item = storedItem(row)) {
            items.push_back(std::move(*item));
        }
    }
    return items;
}

bool VornStoreDao::addStoreInfo(const Dictionary& item, std::int32_t type) {
    return addUnlessKept(item, type);
}

bool VornStoreDao::addStoreInfo(const Dictionary& item) {
    return addUnlessKept(item, std::nullopt);
}

// A screen may hold an older view of the favourites (another screen changed them, or its own lookup
// failed): the table is asked again, so an item is kept once however often it is added.
bool VornStoreDao::addUnlessKept(const Dictionary& item, std::optional<std::int32_t> type) {
    const std::optional<bool> kept = isExistStoreInfo(item, type);
    if (!kept) {
        return false;
    }
    // Counts as success without touching the row: the stored JSON stays as it was first kept, even
    // if the item's other fields have changed since.
    if (*kept) {
        return true;
    }
    // storeInfoId, memberid and storeType are built by the same calls that the lookup and the
    // delete bind, so a row written here is found by them again.
    return insert(Dictionary{{"json", filterValue(item.dump())},
                             {"storeInfoId", platform::valueForKey(item, "id")},
                             {"storeType", kindValue(type)},
                             {"memberid", currentMemberId()}},
                  kTable);
}

std::optional<bool> VornStoreDao::isExistStoreInfo(const Dictionary& item, std::optional<std::int32_t> type) {
    // "IS" rather than "=" for the kind: a favourite without a kind has NULL there, and "= NULL"
    // matches no row in SQL.
    return anyRow("SELECT id FROM tb_store_Data WHERE storeInfoId = ? AND memberid = ? AND storeType IS ?",
                  {platform::valueForKey(item, "id"), currentMemberId(), kindValue(type)});
}

bool VornStoreDao::deleteStoreInfo(const Dictionary& item, std::optional<std::int32_t> type) {
    // The kind must be the one used when adding: an item kept as kind 4 is not removed by a call
    // without a kind, nor the other way round.
    return executeOnShortConnection(
        "DELETE FROM tb_store_Data WHERE storeInfoId = ? AND memberid = ? AND storeType IS ?",
        {platform::valueForKey(item, "id"), currentMemberId(), kindValue(type)});
}

std::optional<std::vector<Dictionary>> VornStoreDao::loadStoreListForType(std::optional<std::int32_t> type) {
    return parsedItems(
        lookUp("SELECT * FROM tb_store_Data WHERE memberid = ? AND storeType IS ? ORDER BY id DESC",
               {currentMemberId(), kindValue(type)}));
}

std::optional<VornStoreDao::StorePage> VornStoreDao::loadStorePageForType(std::optional<std::int32_t> type,
                                                                          std::int64_t before,
                                                                          std::int64_t count) {
    if (count <= 0) {
        // Handing `before` back keeps the caller's place, so asking for no rows is not mistaken
        // for the end of the list.
        return StorePage{{}, before};
    }
    // Reading on from the last seen id instead of skipping a number of rows means favourites added
    // meanwhile, which get higher ids, neither shift nor repeat the following pages.
    const auto rows = lookUp(
        "SELECT id, json FROM tb_store_Data WHERE memberid = ? AND storeType IS ? AND id < ? ORDER BY id "
        "DESC LIMIT ?",
        {currentMemberId(), kindValue(type), before, count});
    if (!rows) {
        return std::nullopt;
    }
    // parsedItems answers none only for absent rows, which the check above has ruled out.
    StorePage page{*parsedItems(rows), std::nullopt};
    // Fullness is judged by rows, not by items, since unreadable rows are dropped from the items.
    // With count 20, 20 rows ending at id 57 give next 57, while 12 rows give none. If exactly 20
    // were left, the next page comes back empty and ends the reading.
    if (static_cast<std::int64_t>(rows->size()) == count) {
        page.next = platform::integerForKey(rows->back(), "id");
    }
    return page;
}

std::optional<std::vector<Dictionary>> VornStoreDao::loadStoreList() {
    return parsedItems(
        lookUp("SELECT * FROM tb_store_Data WHERE memberid = ? ORDER BY id DESC", {currentMemberId()}));
}

std::optional<std::int64_t> VornStoreDao::getStoreInfoCount() {
    return lookUpCount("SELECT count(*) FROM tb_store_Data");
}

std::optional<std::int64_t> VornStoreDao::getStoreInfoCountForType(std::optional<std::int32_t> type) {
    return lookUpCount("SELECT count(*) FROM tb_store_Data WHERE storeType IS ?", {kindValue(type)});
}

// Removes the rows of every member, not only the current one's; initDao then creates the table
// should it be missing, and leaves an existing one as it is.
void VornStoreDao::clear() {
    executeOnShortConnection(SQL("DELETE FROM %@", kTable));
    initDao();
}

}  // namespace vorn
