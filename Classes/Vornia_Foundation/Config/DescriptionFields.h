// Reading the values of a project description. Every value the description gives as text is kept as
// text; a value of another JSON type is treated as absent (numbers and flags are kept as their text) and
// logged, so a malformed description never stops the parse.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

Text descriptionText(const platform::Dictionary& object, std::string_view key);
// The elements of a list, each as its text; a missing or malformed list gives none.
std::vector<std::string> descriptionTextList(const platform::Dictionary& object, std::string_view key);
// The entry's object value; an absent or malformed one gives none (malformed ones are logged).
const platform::Dictionary* descriptionObject(const platform::Dictionary& object, std::string_view key);
const platform::Dictionary* descriptionList(const platform::Dictionary& object, std::string_view key);

}  // namespace vorn
