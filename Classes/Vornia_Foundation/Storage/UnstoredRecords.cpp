/*
 * Keeps, under each table's name, the records still waiting for their rows, in one settings file
 * shared by the tables. A table first takes what the file holds for it, which marks it as taken,
 * and only then may it write its own full list. Both steps begin by trying again a file that could
 * not be read, and a successful try clears the marks so that each table takes anew. The logging at
 * the run's end makes a last try at writing before it calls records lost.
 */
#include "Classes/Vornia_Foundation/Storage/UnstoredRecords.h"

#include "Platform/Foundation/DataFolder.h"
#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"

namespace vorn {

using platform::Dictionary;

UnstoredRecords& UnstoredRecords::shared() {
    return platform::instanceForEnvironment<UnstoredRecords>([] {
        return std::make_unique<UnstoredRecords>(platform::FileManager::defaultManager().libraryDirectory() +
                                                 "/Preferences/" +
                                                 std::string(platform::kUnstoredRecordsFile));
    });
}

UnstoredRecords::UnstoredRecords(std::string path)
    : store_(std::make_unique<platform::UserDefaults>(std::move(path))) {}

bool UnstoredRecords::readAgainIfUnread() {
    if (!store_->isInMemoryOnly()) {
        return true;
    }
    // A second store is opened beside the old one and takes its place only when the file could be
    // read, so a failed try changes nothing.
    auto again = std::make_unique<platform::UserDefaults>(store_->path());
    if (again->isInMemoryOnly()) {
        return false;
    }
    platform::logFormat("the records kept for tables that could not take them read again: %@", again->path());
    // Nothing was taken from a file that could not be read: every table takes what it holds for it now.
    store_ = std::move(again);
    taken_.clear();
    written_ = true;
    return true;
}

std::vector<Dictionary> UnstoredRecords::takeEarlier(std::string_view table) {
    // While the file is unread the table is not marked, so a later call can still hand its records
    // over.
    if (!readAgainIfUnread() || taken_.contains(table)) {
        return {};
    }
    // Marked even when the file holds nothing for the table; otherwise `keep` would refuse its
    // writes.
    taken_.emplace(table);
    std::vector<Dictionary> records;
    // Taking only reads. The file goes on holding the records until `keep` replaces them, so a run
    // that ends in between does not lose them.
    const Dictionary kept = store_->objectForKey(table);
    if (!kept.is_array()) {
        return records;
    }
    for (const Dictionary& record : kept) {
        if (record.is_object()) {
            records.push_back(record);
        } else {
            platform::logFormat("%@: a kept record that cannot be read is left out: %@", table,
                                record.dump());
        }
    }
    if (!records.empty()) {
        platform::logFormat("%@: %@ records an earlier run could not store are taken back from %@", table,
                            records.size(), store_->path());
    }
    return records;
}

bool UnstoredRecords::keep(std::string_view table, const std::vector<Dictionary>& records) {
    if (!readAgainIfUnread() || !taken_.contains(table)) {
        return false;  // never written over what the file holds and no table has taken
    }
    // An absent value never equals another: "none kept before, none now" is told apart on its own.
    const Dictionary before = store_->objectForKey(table);
    const bool unchanged = records.empty() ? platform::isAbsent(before) : before == Dictionary(records);
    // An unchanged list is skipped only if the last write succeeded. That flag covers the whole
    // file, so after one table's failed write the next `keep` of another table writes again too.
    if (written_ && unchanged) {
        return true;
    }
    store_->setObject(table, records.empty() ? platform::absentValue() : Dictionary(records));
    written_ = store_->synchronize();
    return written_;
}

void UnstoredRecords::logHeld(std::string_view table, std::size_t count, std::string_view what,
                              bool onDisk) const {
    platform::logFormat("%@: %@ %@ held and listed (%@); stored when the table takes a write again", table,
                        count, what,
                        onDisk ? "kept in " + path() + " meanwhile"
                               : std::string("in memory only: their file cannot be written"));
}

void UnstoredRecords::logHeldAtTheEnd(std::string_view table, std::size_t count, std::string_view what,
                                      bool onDisk) {
    if (onDisk || finishWrites()) {
        platform::logFormat(
            "%@: %@ %@ shown this run could not be stored; kept in %@, the next start stores them", table,
            count, what, path());
        return;
    }
    platform::logFormat("%@: %@ %@ shown this run could not be stored and are lost with it", table, count,
                        what);
}

}  // namespace vorn
