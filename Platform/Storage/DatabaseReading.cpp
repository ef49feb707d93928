#include "Platform/Storage/DatabaseReading.h"

#include "Platform/Foundation/FileManager.h"

namespace vorn::platform {
namespace {

// How long a reading waits for a lock another process holds on the file before it reports it busy.
constexpr int kBusyTimeoutMilliseconds = 500;

}  // namespace

DatabaseReading::DatabaseReading(const std::string& path) {
    const FileManager& files = FileManager::defaultManager();
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!files.fileExists(path + suffix)) {
            added_.push_back(path + suffix);
        }
    }
    sqlite3* raw = nullptr;
    openCode_ = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    handle_.reset(raw);
    if (openCode_ == SQLITE_OK) {
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    }
}

DatabaseReading::~DatabaseReading() {
    handle_.reset();  // closed before what it made beside the file goes
    for (const std::string& path : added_) {
        FileManager::defaultManager().removeItem(path);
    }
}

}  // namespace vorn::platform
