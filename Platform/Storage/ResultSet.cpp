/*
 * Walks the rows of one SQLite statement and turns the current one into a dictionary. The set
 * shares ownership of the statement, marks it busy on construction and resets it on close. A null
 * statement stands for closed, failed or moved-from, so `next` then answers false and
 * `rowDictionary` an empty dictionary. Call `rowDictionary` only after `next` has answered true.
 */
#include "Platform/Storage/ResultSet.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

namespace vorn::platform {
namespace {

Dictionary columnValue(sqlite3_stmt* handle, int column) {
    switch (sqlite3_column_type(handle, column)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(handle, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(handle, column);
        case SQLITE_TEXT: {
            // The text is fetched before its length, since the fetch may convert the value and
            // change its byte count. The explicit length keeps embedded zero bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle, column));
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(handle, column)));
        }
        case SQLITE_BLOB: {
            // SQLite gives a null pointer for an empty blob; with size 0 the range is empty and so
            // is the binary value.
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(handle, column));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(handle, column));
            return Dictionary::binary(std::vector<std::uint8_t>(bytes, bytes + size));
        }
        default:
            return absentValue();
    }
}

}  // namespace

// The statement must not be null here: it is used at once.
ResultSet::ResultSet(std::shared_ptr<Statement> statement) : statement_(std::move(statement)) {
    statement_->setBusy(true);
}

ResultSet::~ResultSet() {
    close();
}

// The source is left null, so its destructor does not reset the statement now read here.
ResultSet::ResultSet(ResultSet&& other) noexcept : statement_(std::move(other.statement_)) {}

ResultSet& ResultSet::operator=(ResultSet&& other) noexcept {
    // Without this check a self-move would close the set and lose its rows.
    if (this != &other) {
        close();
        statement_ = std::move(other.statement_);
    }
    return *this;
}

bool ResultSet::next() {
    if (!statement_) {
        return false;
    }
    const int code = sqlite3_step(statement_->handle());
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code != SQLITE_DONE) {
        // Recorded before `close`, which drops the statement that leads to the connection.
        statement_->connection().recordError();
    }
    close();
    return false;
}

Dictionary ResultSet::rowDictionary() const {
    Dictionary::object_t columns;
    if (!statement_) {
        return Dictionary(std::move(columns));
    }
    sqlite3_stmt* handle = statement_->handle();
    const int count = sqlite3_column_count(handle);
    columns.reserve(static_cast<std::size_t>(count));
    for (int column = 0; column < count; ++column) {
        Dictionary value = columnValue(handle, column);
        // A NULL never overwrites an earlier column of the same name: `SELECT 1 AS a, NULL AS a`
        // yields a = 1.
        if (value.is_discarded()) {
            continue;
        }
        // Each name is made once, straight into its entry; a name the statement yields twice keeps its
        // first place and takes the later column's value.
        const std::string_view name = sqlite3_column_name(handle, column);
        const auto same = columns.find(name);
        if (same != columns.end()) {
            same->second = std::move(value);
        } else {
            columns.emplace(std::string(name), std::move(value));
        }
    }
    return Dictionary(std::move(columns));
}

void ResultSet::close() {
    if (statement_) {
        statement_->reset();
        statement_.reset();
    }
}

}  // namespace vorn::platform
