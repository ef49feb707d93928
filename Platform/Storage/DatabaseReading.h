// A reading of a database file that leaves it as it was found: the file is opened for reading only, its
// name never followed as a link, and nothing is checkpointed into it at the close, so the file and its
// write-ahead log stay byte for byte the same. The log and shared-memory files SQLite makes beside a file
// in WAL mode to read it are removed again at the close when the reading made them.
#pragma once

#include <string>
#include <vector>

#include "Platform/Storage/SqliteHandles.h"

namespace vorn::platform {

class DatabaseReading {
  public:
    explicit DatabaseReading(const std::string& path);
    ~DatabaseReading();
    DatabaseReading(const DatabaseReading&) = delete;
    DatabaseReading& operator=(const DatabaseReading&) = delete;

    // The connection; the reading failed to open when `openCode` is not SQLITE_OK (then it may be null).
    sqlite3* handle() const { return handle_.get(); }
    int openCode() const { return openCode_; }

  private:
    std::vector<std::string> added_;
    SqliteHandle handle_;
    int openCode_;
};

}  // namespace vorn::platform
