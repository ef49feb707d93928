// One entity of an object model and the table that holds its records. Its attributes are the table's
// own columns, read from the table itself, each under its record key ("zbody" is "body"); a record key
// that names none of them never reaches a statement.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

struct EntityDescription {
    std::string name;
    std::string table;
    std::string identityKey;  // the integer that identifies a record, "coreid"
    std::map<std::string, std::string, std::less<>> columnsByKey;

    std::optional<std::string> columnOf(std::string_view key) const {
        const auto found = columnsByKey.find(key);
        return found == columnsByKey.end() ? std::nullopt : std::optional(found->second);
    }
};

}  // namespace vorn
