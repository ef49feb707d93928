#include "Platform/Storage/Connection.h"

#include <sqlite3.h>

#include "Platform/Storage/DamagedDatabase.h"

namespace vorn::platform {

Connection::~Connection() {
    // Every statement of this connection has been finalized by now: they keep the connection alive.
    sqlite3_close_v2(handle_);
}

void Connection::recordError() {
    recordError(sqlite3_extended_errcode(handle_), sqlite3_errmsg(handle_));
}

void Connection::recordError(int code, std::string message) {
    lastErrorIsDamage_ = reportsDamage(handle_, code);
    if (lastErrorIsDamage_) {
        sawDamage_ = true;
        noteDamage(path_, message);
    }
    lastErrorCode_ = code;
    lastErrorMessage_ = std::move(message);
}

void Connection::beginStatement() {
    keepsSystemError_ = metSystemError(handle_);
    lastErrorIsDamage_ = false;
    lastErrorCode_ = SQLITE_OK;
    lastErrorMessage_ = "not an error";
}

}  // namespace vorn::platform
