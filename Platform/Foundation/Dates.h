// Dates as the system writes them ("yyyy-MM-dd HH:mm:ss", local time).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::platform {

inline constexpr std::string_view kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

// Patterns are ICU's (yyyy, MM, dd, HH, mm, ss; letters are fields, text in quotes is copied). Parsing is
// strict: the whole text, a real date; fields the pattern lacks are those of 1970-01-01 00:00:00. Patterns
// of those six fields alone between other characters need no date library and cost nothing to start.
std::string formatDate(std::chrono::system_clock::time_point moment,
                       std::string_view pattern = kDateTimeFormat);
std::optional<std::chrono::system_clock::time_point> parseDate(std::string_view text,
                                                               std::string_view pattern = kDateTimeFormat);
// The main run loop's wall-clock time, formatted (tests drive it with the manual clock).
std::string currentDateText(std::string_view pattern = kDateTimeFormat);

}  // namespace vorn::platform
