// One open SQLite connection and the last error it reported. Statements and result sets share it, so
// the connection stays valid until the last of them is gone, whatever order they are released in.
#pragma once

#include <string>

struct sqlite3;

namespace vorn::platform {

class Connection {
  public:
    explicit Connection(sqlite3* handle) : handle_(handle) {}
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

  private:
    sqlite3* handle_;
    int lastErrorCode_ = 0;
    std::string lastErrorMessage_ = "not an error";
};

}  // namespace vorn::platform
