/*
 * Keeps cart lines as one array in a settings-like store of its own, where a missing text has no
 * key. Reading turns the array back into lines; writing replaces the whole array, so a caller that
 * wants the earlier lines kept joins them in first. While the store is in memory only, a read
 * tries the file again and swaps in a store that opens.
 */
#include "Classes/Vornia_Foundation/Storage/OrderedCartLines.h"

#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"

namespace vorn {
namespace {

constexpr std::string_view kLinesKey = "lines";

std::string storePath() {
    return platform::FileManager::defaultManager().libraryDirectory() + "/Preferences/" +
           std::string(platform::kOrderedCartLinesFile);
}

platform::Dictionary entryOf(const OrderedCartLine& line) {
    platform::Dictionary entry = {{"row", line.row}, {"orderedAt", line.orderedAt}};
    setTextForKey(entry, "product", line.recordId);
    setTextForKey(entry, "color", line.color);
    setTextForKey(entry, "size", line.size);
    return entry;
}

// The row id is the one part an entry cannot do without, since it names the cart row to take out.
// An entry with only row 7 reads as a line without product, colour or size, while a row of "7" as
// a text is refused.
std::optional<OrderedCartLine> lineOf(const platform::Dictionary& entry) {
    if (!entry.is_object() || !entry.contains("row") || !entry["row"].is_number_integer()) {
        return std::nullopt;
    }
    return OrderedCartLine{.row = entry["row"].get<std::int64_t>(),
                           .recordId = textForKey(entry, "product"),
                           .color = textForKey(entry, "color"),
                           .size = textForKey(entry, "size"),
                           .orderedAt = platform::integerForKey(entry, "orderedAt")};
}

}  // namespace

OrderedCartLines::OrderedCartLines() : store_(std::make_unique<platform::UserDefaults>(storePath())) {}

std::optional<std::vector<OrderedCartLine>> OrderedCartLines::lines() {
    if (store_->isInMemoryOnly()) {
        // Read again: a store that reads now replaces the one that held this run's lines in memory,
        // which the caller keeps again, joined with the file's.
        auto again = std::make_unique<platform::UserDefaults>(storePath());
        // Still unreadable: the old store stays, with the lines this run has put in it.
        if (again->isInMemoryOnly()) {
            return std::nullopt;
        }
        platform::logLine("the lines of saved orders to take out of the cart read again");
        store_ = std::move(again);
    }
    std::vector<OrderedCartLine> lines;
    const platform::Dictionary entries = store_->objectForKey(kLinesKey);
    // An empty list, not none: none is the answer for a file that cannot be read.
    if (!entries.is_array()) {
        return lines;
    }
    for (const platform::Dictionary& entry : entries) {
        if (const auto line = lineOf(entry)) {
            lines.push_back(*line);
        } else {
            platform::logFormat("an ordered cart line that cannot be read is left out: %@", entry.dump());
        }
    }
    return lines;
}

bool OrderedCartLines::keep(const std::vector<OrderedCartLine>& lines) {
    platform::Dictionary entries = platform::Dictionary::array();
    for (const OrderedCartLine& line : lines) {
        entries.push_back(entryOf(line));
    }
    store_->setObject(kLinesKey, entries);
    return store_->synchronize();
}

}  // namespace vorn
