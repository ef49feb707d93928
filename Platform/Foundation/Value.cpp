/*
 * Reads loosely typed values without failing: a lookup that finds nothing gives a shared absent or
 * empty value, and a conversion that makes no sense gives empty text, zero or false. The typed
 * lookups by key pass through valueForKey and then the converter for their type, which hands
 * strings on to the matching text parser. Those parsers use the leading part of the text and
 * ignore the rest. Lookups that return references point into the dictionary they were given or at
 * a static value, so a found result must not outlive its dictionary.
 */
#include "Platform/Foundation/Value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NestingLimit.h"

namespace vorn::platform {
namespace {

// Static, so that arrayForKey has something to refer to when there is no array.
const Dictionary& emptyArray() {
    static const Dictionary value = Dictionary::array();
    return value;
}

const Dictionary& emptyObject() {
    static const Dictionary value = Dictionary::object();
    return value;
}

std::size_t skipBlanks(std::string_view text, std::size_t position) {
    // The cast matters: isspace and isdigit are undefined for a negative char, which bytes above
    // 127 can be.
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) {
        ++position;
    }
    return position;
}

}  // namespace

Dictionary textDictionary(TextEntries entries, std::size_t spare) {
    Dictionary dictionary = Dictionary::object();
    auto& object = dictionary.get_ref<Dictionary::object_t&>();
    // spare asks for room for keys the caller adds afterwards.
    object.reserve(entries.size() + spare);
    for (const auto& [key, value] : entries) {
        object.emplace(std::string(key), Dictionary(value));
    }
    return dictionary;
}

// The discarded kind marks a missing entry and keeps it apart from a stored null.
const Dictionary& absentValue() {
    static const Dictionary value(Dictionary::value_t::discarded);
    return value;
}

bool isAbsent(const Dictionary& value) {
    return value.is_discarded();
}

bool isNull(const Dictionary& value) {
    return value.is_null();
}

// Takes blanks, one sign and digits, and stops at the first other character: " 42px" gives 42,
// "3.9" gives 3, and "abc" or empty text gives 0.
std::int64_t integerValueOfText(std::string_view text) {
    std::size_t position = skipBlanks(text, 0);
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+')) {
        negative = text[position] == '-';
        ++position;
    }
    std::int64_t result = 0;
    for (; position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])); ++position) {
        const int digit = text[position] - '0';
        // Tested before multiplying, as signed overflow is undefined. With result at
        // 922337203685477580, a digit 7 still fits and gives INT64_MAX, while an 8 saturates. For
        // a negative text that same 8 gives INT64_MIN, which is the exact value.
        if (result > (INT64_MAX - digit) / 10) {
            return negative ? INT64_MIN : INT64_MAX;  // saturates like the platform
        }
        result = result * 10 + digit;
    }
    return negative ? -result : result;
}

// Finds where the number ends first and gives strtod that piece alone, so forms strtod would
// accept by itself are not read: "0x10" stops at the x and gives 0, and "inf" has no digits and
// gives 0.
double doubleValueOfText(std::string_view text) {
    const std::size_t start = skipBlanks(text, 0);
    std::size_t end = start;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) {
        ++end;
    }
    bool digits = false;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
        ++end;
        digits = true;
    }
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
            ++end;
            digits = true;
        }
    }
    // Digits on either side of the point are enough, so ".5" and "5." are numbers, while "-" and
    // "." are not.
    if (!digits) {
        return 0;
    }
    // The exponent is taken only when a digit follows it: "2e3" gives 2000, but "2em" gives 2.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) {
            ++exponent;
        }
        if (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent]))) {
            end = exponent;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
                ++end;
            }
        }
    }
    // Copied because strtod needs a terminating zero, which a string_view does not promise.
    const std::string number(text.substr(start, end - start));
    return std::strtod(number.c_str(), nullptr);
}

// After blanks, one sign and leading zeros, the next character alone decides: "007", "-1" and
// "yes" are true, while "0", "no" and "0.5" are false, the last because a point follows the zero.
bool boolValueOfText(std::string_view text) {
    std::size_t position = skipBlanks(text, 0);
    if (position < text.size() && (text[position] == '-' || text[position] == '+')) {
        ++position;
    }
    while (position < text.size() && text[position] == '0') {
        ++position;
    }
    if (position >= text.size()) {
        return false;
    }
    const char first = text[position];
    return first == 'Y' || first == 'y' || first == 'T' || first == 't' || (first >= '1' && first <= '9');
}

std::string formatNumber(double number) {
    // Whole numbers below 1e15 print without point or exponent, so 3.0 gives "3", and the limit
    // keeps the cast well in range. From there on "%.15g" decides, and 1e15 gives "1e+15".
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15) {
        return std::to_string(static_cast<std::int64_t>(number));
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", number);
    return buffer;
}

std::string stringValue(const Dictionary& value) {
    switch (value.type()) {
        case Dictionary::value_t::string:
            return value.get_ref<const std::string&>();
        case Dictionary::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case Dictionary::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case Dictionary::value_t::number_float:
            return formatNumber(value.get<double>());
        case Dictionary::value_t::boolean:
            return value.get<bool>() ? "1" : "0";
        // Null, absent, array and object values have no text.
        default:
            return {};
    }
}

// Truncates toward zero (-2.7 gives -2) and clamps first, since casting a double outside the range
// is undefined.
std::int64_t integerOfNumber(double number) {
    constexpr double kBeyondRange = 9223372036854775808.0;  // 2^63, the first double past the range
    if (std::isnan(number)) {
        return 0;
    }
    if (number >= kBeyondRange) {
        return std::numeric_limits<std::int64_t>::max();
    }
    // Strictly less, unlike the upper test: -2^63 is itself a valid result, while 2^63 is one too
    // many.
    if (number < -kBeyondRange) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(number);
}

std::int64_t integerValue(const Dictionary& value) {
    switch (value.type()) {
        case Dictionary::value_t::string:
            return integerValueOfText(value.get_ref<const std::string&>());
        case Dictionary::value_t::number_integer:
            return value.get<std::int64_t>();
        case Dictionary::value_t::number_unsigned:
            // Capped before the cast, so a large unsigned value gives the maximum and not a
            // negative number.
            return static_cast<std::int64_t>(std::min<std::uint64_t>(
                value.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
        case Dictionary::value_t::number_float:
            return integerOfNumber(value.get<double>());
        case Dictionary::value_t::boolean:
            return value.get<bool>() ? 1 : 0;
        default:
            return 0;
    }
}

double doubleValue(const Dictionary& value) {
    switch (value.type()) {
        case Dictionary::value_t::string:
            return doubleValueOfText(value.get_ref<const std::string&>());
        case Dictionary::value_t::number_integer:
        case Dictionary::value_t::number_unsigned:
        case Dictionary::value_t::number_float:
            // Integers beyond 2^53 may be rounded here, as a double cannot hold each of them.
            return value.get<double>();
        case Dictionary::value_t::boolean:
            return value.get<bool>() ? 1 : 0;
        default:
            return 0;
    }
}

bool boolValue(const Dictionary& value) {
    switch (value.type()) {
        case Dictionary::value_t::string:
            return boolValueOfText(value.get_ref<const std::string&>());
        case Dictionary::value_t::boolean:
            return value.get<bool>();
        case Dictionary::value_t::number_integer:
        case Dictionary::value_t::number_unsigned:
        case Dictionary::value_t::number_float:
            // Any nonzero number is true, so the number 0.5 is true although the text "0.5" is
            // false.
            return value.get<double>() != 0;
        default:
            return false;
    }
}

// True for a key that holds null as well; it tells presence, not a usable value.
bool hasKey(const Dictionary& dictionary, std::string_view key) {
    return dictionary.is_object() && dictionary.find(key) != dictionary.end();
}

const Dictionary& valueForKey(const Dictionary& dictionary, std::string_view key) {
    if (!dictionary.is_object()) {
        return absentValue();
    }
    // Uses find because operator[] on a const dictionary must not be given a missing key.
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? absentValue() : *found;
}

std::string stringForKey(const Dictionary& dictionary, std::string_view key) {
    return stringValue(valueForKey(dictionary, key));
}

std::int64_t integerForKey(const Dictionary& dictionary, std::string_view key) {
    return integerValue(valueForKey(dictionary, key));
}

double doubleForKey(const Dictionary& dictionary, std::string_view key) {
    return doubleValue(valueForKey(dictionary, key));
}

bool boolForKey(const Dictionary& dictionary, std::string_view key) {
    return boolValue(valueForKey(dictionary, key));
}

// A value of another kind also gives the empty array, so callers can loop over the result without
// checking it.
const Dictionary& arrayForKey(const Dictionary& dictionary, std::string_view key) {
    const Dictionary& value = valueForKey(dictionary, key);
    return value.is_array() ? value : emptyArray();
}

const Dictionary& dictionaryForKey(const Dictionary& dictionary, std::string_view key) {
    const Dictionary& value = valueForKey(dictionary, key);
    return value.is_object() ? value : emptyObject();
}

const Dictionary& valueAtIndex(const Dictionary& list, std::size_t index) {
    // The kind is tested first, since an object has a size too but no positions to index.
    if (!list.is_array() || index >= list.size()) {
        return absentValue();
    }
    return list[index];
}

}  // namespace vorn::platform
