/*
 * Turns rows of the chat message table into records, leaving out columns that have no record key.
 */
#include "Classes/Vornia_Foundation/Storage/ChatMessageTable.h"

#include "Platform/Foundation/Strings.h"

namespace vorn {

// Bookkeeping names are tested before the "z" is cut: "ZBODY" gives "body", "z_pk" gives "".
std::string ChatMessageTable::keyOfColumn(std::string_view column) {
    const std::string name = platform::toLower(column);
    if (name == "z_ent" || name == "z_opt" || name == "z_pk") {
        return {};
    }
    return platform::startsWith(name, "z") ? name.substr(1) : name;
}

platform::Dictionary ChatMessageTable::recordFromRow(const platform::Dictionary& row) {
    platform::Dictionary record = platform::Dictionary::object();
    for (const auto& [column, value] : row.items()) {
        if (const std::string key = keyOfColumn(column); !key.empty()) {
            record[key] = value;
        }
    }
    return record;
}

}  // namespace vorn
