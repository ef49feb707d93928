// A prepared statement of one connection. It keeps its connection alive, is finalized when the last
// owner lets it go, and is marked busy while a result set steps through it so that the statement cache
// never hands one statement to two users at once.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/Storage/Connection.h"

struct sqlite3_stmt;

namespace vorn::platform {

using SqlArguments = std::vector<Dictionary>;

class Statement {
  public:
    // None when the text does not compile; the connection then holds the error.
    static std::shared_ptr<Statement> prepare(const std::shared_ptr<Connection>& connection,
                                              std::string_view sql);

    Statement(std::shared_ptr<Connection> connection, sqlite3_stmt* handle);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* handle() const { return handle_; }
    Connection& connection() const { return *connection_; }

    // Whether the statement keeps its own copies of the texts and blobs bound to it (`copied`), or reads
    // the arguments' own bytes (`borrowed`): only for a statement stepped to its end and reset while the
    // arguments are alive.
    enum class Binding { copied, borrowed };

    // Binds the arguments to the placeholders in order; false (with the error recorded) when their
    // number differs from the placeholders' or a value cannot be bound.
    bool bind(const SqlArguments& arguments, Binding binding = Binding::copied);
    // Makes the statement ready for its next use: reset, bindings cleared, no longer busy.
    void reset();

    bool busy() const { return busy_; }
    void setBusy(bool busy) { busy_ = busy; }

  private:
    bool bindValue(int index, const Dictionary& value, Binding binding);

    std::shared_ptr<Connection> connection_;
    sqlite3_stmt* handle_;
    bool busy_ = false;
};

}  // namespace vorn::platform
