// Text helpers of the platform: trimming, comparison, printf-style formatting with "%@", percent
// escaping, path pieces, regular expressions and HTML-to-plain text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Platform/Foundation/Value.h"

namespace vorn::platform {

// Blanks and line breaks at both ends removed.
std::string trim(std::string_view text);
// The same part of `text`, without a copy.
std::string_view trimmedView(std::string_view text);
// A value counts as empty when it is absent, null or only blanks and line breaks.
bool isBlank(std::string_view text);
bool isBlankValue(const Dictionary& value);

bool equalsIgnoringCase(std::string_view left, std::string_view right);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view part);
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
// The finite decimal number the whole text writes ("30.259", "-1e3"); none for anything else.
std::optional<double> parseFiniteNumber(std::string_view text);
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);

// One argument of `format`. "%@" prints the object's text; a missing object prints "(null)".
class FormatArg {
  public:
    FormatArg(std::nullptr_t) {}
    FormatArg(std::nullopt_t) {}
    FormatArg(bool value) : value_(static_cast<std::int64_t>(value)) {}
    FormatArg(int value) : value_(static_cast<std::int64_t>(value)) {}
    FormatArg(long value) : value_(static_cast<std::int64_t>(value)) {}
    FormatArg(long long value) : value_(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned value) : value_(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned long value) : value_(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned long long value) : value_(static_cast<std::int64_t>(value)) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const char* value) : value_(value ? std::optional<std::string>(value) : std::nullopt) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const std::string& value) : value_(value) {}
    FormatArg(const std::optional<std::string>& value) : value_(value) {}
    FormatArg(const Dictionary& value);

    std::string objectText() const;  // for "%@"
    std::int64_t integer() const;
    double number() const;

  private:
    std::variant<std::monostate, std::int64_t, double, std::optional<std::string>> value_;
};

std::string formatWithArgs(std::string_view format, const std::vector<FormatArg>& args);

template <typename... Args>
std::string format(std::string_view pattern, const Args&... args) {
    return formatWithArgs(pattern, std::vector<FormatArg>{FormatArg(args)...});
}

// Percent escaping. Every value a request carries goes through `escapeQueryValue` (everything but
// unreserved characters is escaped); whole addresses go through `escapeUrlString`, which keeps the
// characters that give an address its structure and existing escapes.
std::string escapeQueryValue(std::string_view value);
// `escapeQueryValue(value)` added to the end of `text`.
void appendEscapedQueryValue(std::string& text, std::string_view value);
std::string escapeUrlString(std::string_view url);
std::string unescapePercent(std::string_view text);

// Path pieces, as the platform's string paths answer them.
std::string lastPathComponent(std::string_view path);
std::string pathExtension(std::string_view path);
std::string deletingPathExtension(std::string_view path);
std::string deletingLastPathComponent(std::string_view path);
std::string appendingPathComponent(std::string_view path, std::string_view component);

// Regular expressions with ICU syntax (classes such as \p{Cntrl} work). A pattern that does not
// compile matches nothing and is logged.
bool regexMatches(std::string_view text, std::string_view pattern);  // the whole text matches
bool regexFind(std::string_view text, std::string_view pattern);     // some part matches
std::string regexReplace(std::string_view text, std::string_view pattern, std::string_view replacement);
std::vector<std::string> regexMatchesAll(std::string_view text, std::string_view pattern);

// Text that comes as HTML made plain: entities, tags, line-break tags and control characters removed.
std::string htmlToPlain(std::string_view html);

}  // namespace vorn::platform
