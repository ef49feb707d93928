// Opens connections to the application's database file, Documents/model.sqlite. When Documents holds no
// such file, the prepared one that the application bundle ships is copied there first; without one, SQLite
// creates an empty file and the table accessors create their tables in it.
#pragma once

#include <memory>
#include <string>

#include "Platform/Storage/Database.h"

namespace vorn {

class DB {
  public:
    static std::string databasePath();

    // Opens a new connection (copying the bundle's file first when needed); true when it opened.
    bool initDatabase();
    // Opens a new connection and answers it, or none when opening failed.
    std::shared_ptr<platform::Database> getDatabase();
    void closeDatabase();

  private:
    static void copyDatabaseFromBundle(const std::string& target);

    std::shared_ptr<platform::Database> db_;
};

}  // namespace vorn
