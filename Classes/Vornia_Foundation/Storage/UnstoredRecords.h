// Records the person was told of (pushes, received chat messages) whose table could not take them yet.
// The table holds them in memory and lists them; this store keeps them on disk as well, outside the
// database whose write is what failed, in a file of its own beside the settings (written atomically and
// synced, tried again as the settings are), so that neither the run's end nor a kill loses them. The
// next start hands them back to their tables, which write them and only then let the file forget them.
//
// Each table's records stand under its name. A file whose content is damaged is set aside (named in the
// log) and the store starts empty; one that cannot be read for now is left as it is and read again at
// each later ask, never written over before it has been read.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/UserDefaults.h"

namespace vorn {

class UnstoredRecords {
  public:
    // The store of the current data folder (Library/Preferences).
    static UnstoredRecords& shared();
    explicit UnstoredRecords(std::string path);

    // The records kept for `table` that the table has not taken yet, oldest first: an earlier run's, or
    // those found once a file that could not be read reads. Each is handed over once; from then on the
    // table keeps it with its own.
    std::vector<platform::Dictionary> takeEarlier(std::string_view table);
    // `records` (oldest first) are all that `table` holds unstored now; none once its rows took them.
    // Written at once; answers whether they are on disk (a write that fails is made again on the main
    // loop). A table takes its earlier records before it keeps its own.
    bool keep(std::string_view table, const std::vector<platform::Dictionary>& records);
    // The run's end: the last tries of a write still pending; answers whether the kept records are on disk.
    bool finishWrites() { return store_->finishWrites(); }
    const std::string& path() const { return store_->path(); }

    // The log of `count` records of a table (`what` they are) that wait for their rows, `onDisk` or in
    // memory only: as they are held, and as the run ends (after the last tries of a write of the file
    // still pending), when they are either kept for the next start or lost.
    void logHeld(std::string_view table, std::size_t count, std::string_view what, bool onDisk) const;
    void logHeldAtTheEnd(std::string_view table, std::size_t count, std::string_view what, bool onDisk);

  private:
    // A file that could not be read is read again; answers whether the store holds what it holds now.
    bool readAgainIfUnread();

    std::unique_ptr<platform::UserDefaults> store_;
    std::set<std::string, std::less<>> taken_;  // the tables that took what the file held for them
    bool written_ = true;                       // the last write reached the disk
};

}  // namespace vorn
