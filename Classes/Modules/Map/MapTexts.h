// The language texts of the map screens.
#pragma once

#include <string>

namespace vorn {

// The text of the key in the application's language table.
std::string languageText(const char* key);

}  // namespace vorn
