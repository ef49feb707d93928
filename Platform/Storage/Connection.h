// One open SQLite connection to a file and the last error it reported; damage SQLite reports on it is
// noted for the file (see DamagedDatabase.h), unless the system failed a read of the connection's files:
// that "damage" is an I/O error of the moment. Statements and result sets share it, so
// the connection stays valid until the last of them is gone, whatever order they are released in.
#pragma once

#include <string>

struct sqlite3;

namespace vorn::platform {

class Connection {
  public:
    Connection(sqlite3* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return handle_; }

    // Takes the connection's current error code and message as the last error.
    void recordError();
    void recordError(int code, std::string message);
    // A statement begins: no error yet, and whether the connection's files keep an error the system gave
    // them before it is looked at (`keepsSystemError`).
    void beginStatement();
    int lastErrorCode() const { return lastErrorCode_; }
    const std::string& lastErrorMessage() const { return lastErrorMessage_; }
    // Whether the last error reported damage of the file itself (not an I/O error).
    bool lastErrorIsDamage() const { return lastErrorIsDamage_; }
    // Whether any statement of this connection was told the file is damaged (not an I/O error).
    bool sawDamage() const { return sawDamage_; }
    // Whether the connection's files kept an error the system gave them when the statement under way
    // began. That error stays with them once set, so a failure of this statement that reports damage
    // cannot be told from a read the system failed: it is taken for an I/O error, and only a fresh
    // connection, whose files keep none, judges the file again.
    bool keepsSystemError() const { return keepsSystemError_; }

  private:
    sqlite3* handle_;
    std::string path_;
    bool sawDamage_ = false;
    bool lastErrorIsDamage_ = false;
    bool keepsSystemError_ = false;
    int lastErrorCode_ = 0;
    std::string lastErrorMessage_ = "not an error";
};

}  // namespace vorn::platform
