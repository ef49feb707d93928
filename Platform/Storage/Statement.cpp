/*
 * Compiles SQL text into a statement, fills its placeholders from a list of values and readies it
 * for another round. One use runs bind, then stepping through handle(), then reset. When compiling
 * or binding fails, the caller gets a null pointer or false and the reason is left on the
 * connection.
 */
#include "Platform/Storage/Statement.h"

#include <sqlite3.h>

#include "Platform/Foundation/Strings.h"

namespace vorn::platform {

std::shared_ptr<Statement> Statement::prepare(const std::shared_ptr<Connection>& connection,
                                              std::string_view sql) {
    sqlite3_stmt* handle = nullptr;
    const int code =
        sqlite3_prepare_v2(connection->handle(), sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
    // Text holding just blanks or comments gives SQLITE_OK but no handle, so the code alone is not
    // enough to tell that there is something to step.
    if (code != SQLITE_OK || handle == nullptr) {
        connection->recordError();
        sqlite3_finalize(handle);
        return nullptr;
    }
    return std::make_shared<Statement>(connection, handle);
}

Statement::Statement(std::shared_ptr<Connection> connection, sqlite3_stmt* handle)
    : connection_(std::move(connection)), handle_(handle) {}

Statement::~Statement() {
    // Runs before connection_ is released, so the connection is still held while its statement is
    // finalized.
    sqlite3_finalize(handle_);
}

// The count SQLite answers is the highest placeholder number, not the number of marks: "a = ?1 OR
// b = ?1" takes one argument, "a = ? OR b = ?" takes two.
bool Statement::bind(const SqlArguments& arguments, Binding binding) {
    const int placeholders = sqlite3_bind_parameter_count(handle_);
    if (static_cast<std::size_t>(placeholders) != arguments.size()) {
        // SQLite has not been called with a bad value here and holds no error of its own, so the
        // code and the text are supplied.
        connection_->recordError(SQLITE_RANGE, format("%d arguments for %d placeholders",
                                                      static_cast<int>(arguments.size()), placeholders));
        return false;
    }
    for (int index = 0; index < placeholders; ++index) {
        // SQLite numbers placeholders from 1, the arguments from 0.
        if (!bindValue(index + 1, arguments[static_cast<std::size_t>(index)], binding)) {
            connection_->recordError();
            return false;
        }
    }
    return true;
}

bool Statement::bindValue(int index, const Dictionary& value, Binding binding) {
    // SQLITE_STATIC: SQLite reads the bytes where they are, until the bindings are cleared at the reset.
    const auto lifetime = binding == Binding::borrowed ? SQLITE_STATIC : SQLITE_TRANSIENT;
    int code = SQLITE_OK;
    if (value.is_discarded() || value.is_null()) {
        code = sqlite3_bind_null(handle_, index);
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        code = sqlite3_bind_text64(handle_, index, text.data(), text.size(), lifetime, SQLITE_UTF8);
    } else if (value.is_boolean()) {
        code = sqlite3_bind_int(handle_, index, value.get<bool>() ? 1 : 0);
    } else if (value.is_number_integer()) {
        code = sqlite3_bind_int64(handle_, index, value.get<std::int64_t>());
    } else if (value.is_number_float()) {
        code = sqlite3_bind_double(handle_, index, value.get<double>());
    } else if (value.is_binary()) {
        const auto& bytes = value.get_binary();
        code = sqlite3_bind_blob64(handle_, index, bytes.data(), bytes.size(), lifetime);
    } else {
        // Lists and dictionaries are stored as their JSON text.
        const std::string text = value.dump();
        // The text is a local that dies at the end of this branch, so SQLite must copy it even
        // when the binding is borrowed.
        code = sqlite3_bind_text64(handle_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    return code == SQLITE_OK;
}

void Statement::reset() {
    sqlite3_reset(handle_);
    // A reset alone keeps the bound values; clearing them drops pointers into borrowed arguments
    // before those go away.
    sqlite3_clear_bindings(handle_);
    busy_ = false;
}

}  // namespace vorn::platform
