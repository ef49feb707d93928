// The words of a product record's codes: its unit ("份", "杯", ...) and its currency ("元", "港币", ...).
// Home pages, product screens and the mall show prices with them.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Foundation/Value.h"

namespace vorn {

// The word of a unit code (1 "份" to 9 "平方"); the empty text for any other code.
std::string unitWordOfCode(std::int64_t code);
// The word of a currency code (1 "元" to 4 "万元"); the empty text for any other code.
std::string currencyWordOfCode(std::int64_t code);

// The record's unit: the word of its "unit" code, or its "unit_text" when the code has no word (a text
// such as "other" reads as code 0).
std::string unitWord(const platform::Dictionary& product);
// The word of the record's "currency" code; the empty text when the code has none.
std::string currencyWord(const platform::Dictionary& product);

}  // namespace vorn
