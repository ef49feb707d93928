// Loose reading of server records and boxed values.
//
// Server records stay JSON values exactly as the server sends them. The platform reads them with loose
// conversions: a number or a numeric text both answer an integer, a missing key answers "", 0, false, an
// empty list or an empty dictionary. None of these helpers ever throws on a value of the wrong type.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Foundation/JsonObject.h"
#include "Platform/Foundation/NestingLimit.h"

namespace vorn::platform {

using Dictionary = OrderedJson;

// Entries of texts written as a braced list: {{"customizeTabId", tabId}, {"current", "1"}}.
using TextEntries = std::initializer_list<std::pair<std::string_view, std::string_view>>;
// A dictionary of texts made in one pass, with room for `spare` entries more; of equal keys the first
// counts, as in a braced dictionary. (A braced dictionary is made the long way: each entry first as a
// list of two values, then taken apart again, which costs about three times as much.)
Dictionary textDictionary(TextEntries entries, std::size_t spare = 0);

// A JSON value that is not there at all, as opposed to JSON null. `valueForKey` answers a reference to
// it for a missing key; it is "discarded" so that it never equals a real null.
const Dictionary& absentValue();
bool isAbsent(const Dictionary& value);
bool isNull(const Dictionary& value);  // JSON null, present

// Text conversions of the platform.
std::int64_t integerValueOfText(std::string_view text);  // leading integer: "12abc" is 12, "abc" is 0
double doubleValueOfText(std::string_view text);         // leading number: "19.9kg" is 19.9
bool boolValueOfText(std::string_view text);             // Y, y, T, t or 1-9 after blanks, signs, zeros

// How a boxed number prints: "12", "19.9", "-0.5".
std::string formatNumber(double number);

// Conversions of one value.
std::string stringValue(const Dictionary& value);  // texts as they are, numbers printed, else ""
std::int64_t integerValue(const Dictionary& value);
// The integer part of a number, saturated at the integer's range (a reply's 1e300 is no undefined cast);
// NaN reads as 0, like a text that is no number.
std::int64_t integerOfNumber(double number);
double doubleValue(const Dictionary& value);
bool boolValue(const Dictionary& value);

// Lookups in a dictionary. A value that is not a dictionary has no keys.
bool hasKey(const Dictionary& dictionary, std::string_view key);
const Dictionary& valueForKey(const Dictionary& dictionary, std::string_view key);
std::string stringForKey(const Dictionary& dictionary, std::string_view key);
std::int64_t integerForKey(const Dictionary& dictionary, std::string_view key);
double doubleForKey(const Dictionary& dictionary, std::string_view key);
bool boolForKey(const Dictionary& dictionary, std::string_view key);
const Dictionary& arrayForKey(const Dictionary& dictionary, std::string_view key);       // [] unless a list
const Dictionary& dictionaryForKey(const Dictionary& dictionary, std::string_view key);  // {} unless one

// Positional lookup in a list; out of range or not a list answers the absent value.
const Dictionary& valueAtIndex(const Dictionary& list, std::size_t index);

// Parses JSON text; text that is not JSON (UTF-8 checked), or nests deeper than `nestingLimit` arrays
// and objects (with a log line), answers the absent value instead of throwing.
Dictionary parseJson(std::string_view text, std::size_t nestingLimit = kMaxJsonNestingDepth);

}  // namespace vorn::platform
