/*
 * Opens connections to the application's database file, first putting the bundled copy in place
 * when there is no file yet. Each getDatabase call opens a new connection and keeps only the
 * latest for closeDatabase.
 */
#include "Classes/Vornia_Foundation/Storage/DB.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Log.h"

namespace vorn {

using platform::FileManager;

std::string DB::databasePath() {
    return platform::appendingPathComponent(FileManager::defaultManager().documentsDirectory(),
                                            "model.sqlite");
}

void DB::copyDatabaseFromBundle(const std::string& target) {
    // Most bundles ship no database: SQLite then creates an empty file and the accessors their tables.
    const auto source = platform::Bundle::mainBundle().pathForResource("model", "sqlite");
    if (!source) {
        return;
    }
    // A failed copy is only logged; opening goes on without the bundled data.
    if (!FileManager::defaultManager().copyItem(*source, target)) {
        platform::logFormat("error: %@", "model.sqlite could not be copied from the application bundle");
    }
}

bool DB::initDatabase() {
    const std::string path = databasePath();
    // This must come before open(), which creates the file: afterwards the copy would never be
    // made. An existing file is left as it is.
    if (!FileManager::defaultManager().fileExists(path)) {
        copyDatabaseFromBundle(path);
    }
    db_ = std::make_shared<platform::Database>(path);
    if (!db_->open()) {
        platform::logLine("Failed to open database.");
        return false;
    }
    db_->setShouldCacheStatements(true);
    return true;
}

std::shared_ptr<platform::Database> DB::getDatabase() {
    if (!initDatabase()) {
        return nullptr;
    }
    return db_;
}

// Closes the connection for everyone who still shares the pointer.
void DB::closeDatabase() {
    if (db_) {
        db_->close();
    }
}

}  // namespace vorn
