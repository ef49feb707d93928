/*
 * Caches server replies as rows of one SQLite table, filed under a key and an action, within
 * limits on a reply's size, the number of rows and their total bytes. A save turns away an
 * oversized reply; otherwise it deletes the former rows when replacing, inserts the new one and
 * trims the oldest, in one transaction. Triggers record each reply's size and the totals as rows
 * come and go, so trimming reads numbers and not the texts. Loads use the same sizes to hold back
 * an oversized text, and then remove its row.
 */
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"

#include <algorithm>

#include "Classes/Vornia_Foundation/Storage/SharedInstance.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

// The column `tabid` holds the key and `url` the action, so arguments are bound key first, the
// reverse of the order in which the methods take them.
constexpr std::string_view kDeleteOfActionAndKey = "DELETE FROM tb_cachedData WHERE tabid = ? AND url = ?";
constexpr std::string_view kInsertRow =
    "INSERT INTO tb_cachedData (json,tabid,url,currentpage) VALUES (?,?,?,?)";

// The rows of a key (and action) with their replies, each read only when its stored size is within the
// bound (the first argument); one over it (or of no known size) comes back without its text.
constexpr std::string_view kLoadOfActionAndKey =
    "SELECT c.id AS id, c.url AS url, c.tabid AS tabid, CASE WHEN s.bytes <= ? THEN c.json END AS json, "
    "c.currentpage AS currentpage FROM tb_cachedData c LEFT JOIN tb_cachedDataSizes s ON s.id = c.id "
    "WHERE c.tabid = ? AND c.url = ? ORDER BY c.currentpage ASC, c.id ASC";
constexpr std::string_view kLoadOfKey =
    "SELECT c.id AS id, c.url AS url, c.tabid AS tabid, CASE WHEN s.bytes <= ? THEN c.json END AS json, "
    "c.currentpage AS currentpage FROM tb_cachedData c LEFT JOIN tb_cachedDataSizes s ON s.id = c.id "
    "WHERE c.tabid = ? ORDER BY c.currentpage ASC, c.id ASC";

// A reply's bytes, as the triggers count them (a text's UTF-8 bytes, not its characters).
constexpr std::string_view kReplyBytes = "coalesce(length(CAST(%@.json AS BLOB)), 0)";

// Whether the totals disagree with the rows or the sizes: then both are counted again from the rows.
constexpr std::string_view kTotalsDisagree =
    "((SELECT count(*) FROM tb_cachedData) != (SELECT entries FROM tb_cachedDataTotals) OR "
    "(SELECT count(*) FROM tb_cachedDataSizes) != (SELECT entries FROM tb_cachedDataTotals))";

// The order matters: the size tables and the totals row come before the triggers that write to
// them, and the corrections come last. Those drop sizes without a row, add the missing ones and
// then sum them up. With 3 rows, no sizes and totals of 0, the first finds nothing, the second
// adds 3 sizes and the third sets the entries to 3. Running the list again is harmless, since it
// creates only what is absent and corrects only on a mismatch.
std::vector<std::string> sizeStatements() {
    const std::string newBytes = platform::format(kReplyBytes, "NEW");
    // The delete and update triggers correct the totals before they touch the size row, because
    // they subtract the old size read from it. A reply that goes from 100 to 40 bytes changes the
    // total by -100 + 40 = -60; with the steps swapped, the old 100 would already be gone.
    return {
        "CREATE TABLE IF NOT EXISTS tb_cachedDataSizes(id integer primary key, bytes integer not null)",
        "CREATE TABLE IF NOT EXISTS tb_cachedDataTotals(id integer primary key check (id = 1), entries "
        "integer not null, bytes integer not null)",
        "INSERT OR IGNORE INTO tb_cachedDataTotals VALUES (1, 0, 0)",
        platform::format("CREATE TRIGGER IF NOT EXISTS tb_cachedData_counted AFTER INSERT ON tb_cachedData "
                         "BEGIN INSERT INTO tb_cachedDataSizes VALUES (NEW.id, %@); UPDATE "
                         "tb_cachedDataTotals SET entries = entries + 1, bytes = bytes + %@; END",
                         newBytes, newBytes),
        "CREATE TRIGGER IF NOT EXISTS tb_cachedData_uncounted AFTER DELETE ON tb_cachedData BEGIN UPDATE "
        "tb_cachedDataTotals SET entries = entries - 1, bytes = bytes - coalesce((SELECT bytes FROM "
        "tb_cachedDataSizes WHERE id = OLD.id), 0); DELETE FROM tb_cachedDataSizes WHERE id = OLD.id; END",
        platform::format(
            "CREATE TRIGGER IF NOT EXISTS tb_cachedData_recounted AFTER UPDATE OF json ON tb_cachedData "
            "BEGIN UPDATE tb_cachedDataTotals SET bytes = bytes - coalesce((SELECT bytes FROM "
            "tb_cachedDataSizes WHERE id = OLD.id), 0) + %@; INSERT OR REPLACE INTO tb_cachedDataSizes "
            "VALUES (NEW.id, %@); END",
            newBytes, newBytes),
        // Sizes and totals brought in line with the rows: each start compares three counts; only a
        // database that disagrees (an older build's, or one salvaged without them) is counted again.
        platform::format(
            "DELETE FROM tb_cachedDataSizes WHERE %@ AND id NOT IN (SELECT id FROM tb_cachedData)",
            kTotalsDisagree),
        platform::format(
            "INSERT INTO tb_cachedDataSizes SELECT id, %@ FROM tb_cachedData WHERE %@ AND id NOT "
            "IN (SELECT id FROM tb_cachedDataSizes)",
            platform::format(kReplyBytes, "tb_cachedData"), kTotalsDisagree),
        platform::format(
            "UPDATE tb_cachedDataTotals SET entries = (SELECT count(*) FROM tb_cachedDataSizes), "
            "bytes = (SELECT coalesce(sum(bytes), 0) FROM tb_cachedDataSizes) WHERE %@",
            kTotalsDisagree),
    };
}

}  // namespace

VornCacheDao& VornCacheDao::sharedDao() {
    return sharedInstanceOfEnvironment<VornCacheDao>();
}

std::vector<std::string> VornCacheDao::tableStatements() {
    std::vector<std::string> statements = BaseDao::tableStatements(
        "CREATE TABLE IF NOT EXISTS %@(id integer primary key,url text,tabid text,json text,currentpage "
        "int,key1 "
        "text,key2 text,key3 text,key4 text,key5 text,key6 text,key7 text,key8 text,key9 text,key10 text)",
        kTable, {"tabid,url,currentpage"});
    // These follow the cache table's own statements because the triggers and corrections name that
    // table.
    std::vector<std::string> sizes = sizeStatements();
    statements.insert(statements.end(), sizes.begin(), sizes.end());
    return statements;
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
    if (static_cast<std::int64_t>(json.size()) > bound_.replyBytes) {
        platform::logFormat("reply of %@ for %@ not kept: %@ bytes, more than the %@ a stored reply may have",
                            action, key, static_cast<std::int64_t>(json.size()), bound_.replyBytes);
        // The former replies go even though the new one is refused, so a later load finds none
        // rather than an outdated one.
        if (replacing) {
            clearAll(action, key);
        }
        return false;
    }
    // The text is moved into its argument (a list of arguments built from braces would copy it): a long
    // reply is bound without a copy of ours.
    SqlArguments row;
    // The arguments stand in the order of the insert's columns: json, tabid (the key), url (the
    // action), currentpage. The delete below reuses the second and third. The page is 1 for every
    // row saved here, so the loads' ordering falls back on the id, which puts appended replies in
    // the order they were saved.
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
        keepWithinBound(db()->lastInsertRowId());
        return true;
    });
}

// Reads the one row the triggers maintain, so asking for the cache's size does not scan the
// replies.
VornCacheDao::Totals VornCacheDao::totals() {
    const Rows rows = queryByConfition("SELECT entries, bytes FROM tb_cachedDataTotals");
    if (rows.empty()) {
        return {};
    }
    return {platform::integerForKey(rows.front(), "entries"), platform::integerForKey(rows.front(), "bytes")};
}

// Runs inside the save's transaction, after the insert. `newestId` is the saved reply's id
// although the insert trigger adds a row elsewhere, because SQLite restores the last insert id
// when a trigger ends. A new row gets an id above the highest present, so a lower id means an
// older reply.
bool VornCacheDao::keepWithinBound(std::int64_t newestId) {
    const Totals held = totals();
    std::int64_t excessEntries = held.entries - bound_.entries;
    std::int64_t excessBytes = held.bytes - bound_.bytes;
    if (excessEntries <= 0 && excessBytes <= 0) {
        return true;
    }
    // The oldest rows, by their sizes alone, up to what a save may drop; the newest always stays.
    const Rows oldest =
        queryByConfition("SELECT id, bytes FROM tb_cachedDataSizes WHERE id < ? ORDER BY id LIMIT ?",
                         {newestId, kMostDroppedPerSave});
    std::int64_t lastDropped = 0;
    // Walks from the oldest row until both excesses are gone. With 2 entries and 500 bytes too
    // many and rows of 300, 100 and 250 bytes, two rows leave 0 entries and 100 bytes over, so the
    // third goes as well. If the rows read run out first, the rest of the excess is left to later
    // saves.
    for (const Dictionary& row : oldest) {
        if (excessEntries <= 0 && excessBytes <= 0) {
            break;
        }
        lastDropped = platform::integerForKey(row, "id");
        --excessEntries;
        excessBytes -= platform::integerForKey(row, "bytes");
    }
    // The walk went up from the lowest id, so one delete up to the last id covers the rows it
    // counted, and the delete trigger lowers the totals. A 0 means that there was no older row to
    // drop.
    return lastDropped == 0 || executeUpdate("DELETE FROM tb_cachedData WHERE id <= ?", {lastDropped});
}

// Serves both load statements. Their placeholders are the size bound, the key and, only in the one
// that filters by action, the action; the argument list must match the statement passed in.
Rows VornCacheDao::loadSized(std::string_view statement, std::string_view key,
                             std::optional<std::string_view> action) {
    if (key.empty()) {
        return {};
    }
    // Built in place: each text is copied once, into its argument.
    SqlArguments arguments;
    arguments.reserve(3);
    arguments.emplace_back(bound_.replyBytes);
    arguments.emplace_back(key);
    if (action) {
        arguments.emplace_back(*action);
    }
    Rows rows = queryByConfition(statement, arguments);
    // The statement gives no text for a reply over the bound or without a recorded size, and such
    // a row is known here by its missing "json".
    const auto isRefused = [](const Dictionary& row) {
        return !platform::hasKey(row, "json");
    };
    if (std::none_of(rows.begin(), rows.end(), isRefused)) {
        return rows;
    }
    // A load can therefore write to the database. The refused rows are deleted there first, while
    // their ids are still in the list, and only then dropped from the result.
    for (const Dictionary& row : rows) {
        if (isRefused(row)) {
            platform::logFormat("stored reply of %@ for %@ refused as damaged: longer than %@ bytes; removed",
                                platform::stringForKey(row, "url"), platform::stringForKey(row, "tabid"),
                                bound_.replyBytes);
            executeUpdate("DELETE FROM tb_cachedData WHERE id = ?", {platform::integerForKey(row, "id")});
        }
    }
    rows.erase(std::remove_if(rows.begin(), rows.end(), isRefused), rows.end());
    return rows;
}

Rows VornCacheDao::load(std::string_view action, std::string_view key) {
    return loadSized(kLoadOfActionAndKey, key, action);
}

Rows VornCacheDao::load(std::string_view key) {
    return loadSized(kLoadOfKey, key, std::nullopt);
}

// Also called by a save whose replacement was too large, before any transaction of that save
// begins.
void VornCacheDao::clearAll(std::string_view action, std::string_view key) {
    executeUpdate(kDeleteOfActionAndKey, {std::string(key), std::string(action)});
}

void VornCacheDao::clearAll(std::string_view key) {
    executeUpdate("DELETE FROM tb_cachedData WHERE tabid = ?", {std::string(key)});
}

// Setting up again after the delete restores a missing table, trigger or totals row and corrects
// the counts if they disagree with the emptied table.
void VornCacheDao::clear() {
    executeOnShortConnection(SQL("DELETE FROM %@", kTable));
    initDao();
}

}  // namespace vorn
