#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"

#include <algorithm>

#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

constexpr std::string_view kDeleteOfActionAndKey = "DELETE FROM tb_cachedData WHERE tabid = ? AND url = ?";
constexpr std::string_view kInsertRow =
    "INSERT INTO tb_cachedData (json,tabid,url,currentpage) VALUES (?,?,?,?)";

}  // namespace

VornCacheDao& VornCacheDao::sharedDao() {
    return sharedInstanceOfEnvironment<VornCacheDao>();
}

std::vector<std::string> VornCacheDao::tableStatements() {
    return BaseDao::tableStatements(
        "CREATE TABLE IF NOT EXISTS %@(id integer primary key,url text,tabid text,json text,currentpage "
        "int,key1 "
        "text,key2 text,key3 text,key4 text,key5 text,key6 text,key7 text,key8 text,key9 text,key10 text)",
        kTable, {"tabid,url,currentpage"});
}

void VornCacheDao::initDao() {
    createTables(tableStatements());
}

bool VornCacheDao::replace(std::string_view action, std::string_view key, std::string json) {
    return store(action, key, std::move(json), true);
}

bool VornCacheDao::append(std::string_view action, std::string_view key, std::string json) {
    return store(action, key, std::move(json), false);
}

bool VornCacheDao::store(std::string_view action, std::string_view key, std::string json, bool replacing) {
    if (key.empty()) {
        return false;
    }
    // The text is moved into its argument (a list of arguments built from braces would copy it): a long
    // reply is bound without a copy of ours.
    SqlArguments row;
    row.reserve(4);
    row.emplace_back(platform::isBlank(json) ? std::string() : std::move(json));
    row.push_back(filterValue(std::string(key)));
    row.push_back(filterValue(std::string(action)));
    row.emplace_back(1);
    return inTransaction([&] {
        if (replacing && !executeUpdate(kDeleteOfActionAndKey, {row[1], row[2]})) {
            return false;
        }
        if (!executeUpdate(kInsertRow, row)) {
            return false;
        }
        // A trim that fails (logged) leaves the cache longer, never the save undone.
        if (db()->lastInsertRowId() % kTrimEvery == 0) {
            trim(bound_.entries, bound_.bytes);
        }
        return true;
    });
}

bool VornCacheDao::trim(std::int64_t maxEntries, std::int64_t maxBytes) {
    // Counting runs over the smallest index, and the bytes in use come from the file's page counts:
    // neither reads the stored replies.
    const std::int64_t kept = std::max<std::int64_t>(maxEntries, 1);
    std::int64_t entries = countOf("SELECT count(*) FROM tb_cachedData");
    if (entries > kept) {
        if (!dropOldest(entries - kept)) {
            return false;
        }
        entries = kept;
    }
    while (entries > 1 && bytesInUse() > maxBytes) {
        const std::int64_t dropped = std::max<std::int64_t>(entries / 4, 1);
        if (!dropOldest(dropped)) {
            return false;
        }
        entries -= dropped;
    }
    return true;
}

bool VornCacheDao::dropOldest(std::int64_t count) {
    return executeUpdate(
        "DELETE FROM tb_cachedData WHERE id IN (SELECT id FROM tb_cachedData ORDER BY id LIMIT ?)", {count});
}

std::int64_t VornCacheDao::bytesInUse() {
    const auto pragma = [this](const char* name) {
        const Rows rows = queryByConfition(std::string("PRAGMA ") + name);
        return rows.empty() ? 0 : platform::integerForKey(rows.front(), name);
    };
    return (pragma("page_count") - pragma("freelist_count")) * pragma("page_size");
}

Rows VornCacheDao::load(std::string_view action, std::string_view key) {
    if (key.empty()) {
        return {};
    }
    return queryByConfition(
        "SELECT * FROM tb_cachedData WHERE tabid = ? AND url = ? ORDER BY currentpage ASC, id ASC",
        {std::string(key), std::string(action)});
}

Rows VornCacheDao::load(std::string_view key) {
    if (key.empty()) {
        return {};
    }
    return queryByConfition("SELECT * FROM tb_cachedData WHERE tabid = ? ORDER BY currentpage ASC, id ASC",
                            {std::string(key)});
}

void VornCacheDao::clearAll(std::string_view action, std::string_view key) {
    executeUpdate(kDeleteOfActionAndKey, {std::string(key), std::string(action)});
}

void VornCacheDao::clearAll(std::string_view key) {
    executeUpdate("DELETE FROM tb_cachedData WHERE tabid = ?", {std::string(key)});
}

void VornCacheDao::clear() {
    executeOnShortConnection(SQL("DELETE FROM %@", kTable));
    initDao();
}

}  // namespace vorn
