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
    void clearError();
    int lastErrorCode() const { return lastErrorCode_; }
    const std::string& lastErrorMessage() const { return lastErrorMessage_; }
    // Whether any statement of this connection was told the file is damaged (not an I/O error).
    bool sawDamage() const { return sawDamage_; }

  private:
    sqlite3* handle_;
    std::string path_;
    bool sawDamage_ = false;
    int lastErrorCode_ = 0;
    std::string lastErrorMessage_ = "not an error";
};

}  // namespace vorn::platform
