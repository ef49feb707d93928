// A read of the database that fails for the moment, on every connection opened while it stands: the
// n-th query prepared from then on (each SELECT, a statement's sub-queries too) is refused, as a read
// that meets an I/O error is, and so are the `times - 1` queries after it; every other statement runs.
// Installed through SQLite's authorizer on each new connection.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vorn::testing {

class FailingRead {
  public:
    explicit FailingRead(int nth, int times = 1) {
        countdown_ = nth;
        failing_ = times;
        EXPECT_EQ(sqlite3_auto_extension(reinterpret_cast<void (*)()>(&install)), SQLITE_OK);
    }
    ~FailingRead() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&install));
        countdown_ = 0;
        failing_ = 0;
    }
    FailingRead(const FailingRead&) = delete;
    FailingRead& operator=(const FailingRead&) = delete;

  private:
    static int install(sqlite3* connection, const char** /*error*/, const sqlite3_api_routines* /*api*/) {
        return sqlite3_set_authorizer(connection, &authorize, nullptr);
    }
    static int authorize(void* /*data*/, int action, const char* /*a*/, const char* /*b*/, const char* /*c*/,
                         const char* /*d*/) {
        if (action != SQLITE_SELECT || countdown_ == 0 || --countdown_ > 0) {
            return SQLITE_OK;
        }
        if (--failing_ > 0) {
            countdown_ = 1;  // the next query fails as well
        }
        return SQLITE_DENY;
    }

    static inline int countdown_ = 0;
    static inline int failing_ = 0;
};

}  // namespace vorn::testing
