#include "Platform/Foundation/Dates.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn::platform {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// A strict format for `pattern` in the device's time zone, with the digits and calendar of no particular
// language; none (and logged) when the pattern does not compile.
std::unique_ptr<icu::SimpleDateFormat> dateFormat(std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto format =
        std::make_unique<icu::SimpleDateFormat>(toUnicode(pattern), icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status)) {
        logLine("date pattern does not compile: " + std::string(pattern));
        return nullptr;
    }
    format->adoptTimeZone(icu::TimeZone::createDefault());
    format->setLenient(false);
    return format;
}

// A pattern of the system's own kind: digit fields of fixed width (yyyy, MM, dd, HH, mm, ss) between
// characters that are no letters and no quotes. Those are formatted and parsed with the C library's local
// time; the date library (whose calendar and time zone data cost megabytes of memory and milliseconds on
// first use) is loaded only for other patterns.
struct NumericField {
    char letter;
    int width;
    int std::tm::*member;
    int offset;  // what the field shows more than the member holds
};
constexpr NumericField kNumericFields[] = {{'y', 4, &std::tm::tm_year, 1900}, {'M', 2, &std::tm::tm_mon, 1},
                                           {'d', 2, &std::tm::tm_mday, 0},    {'H', 2, &std::tm::tm_hour, 0},
                                           {'m', 2, &std::tm::tm_min, 0},     {'s', 2, &std::tm::tm_sec, 0}};

// The field a run of `length` letters `letter` is, when it is one of them.
const NumericField* numericField(char letter, std::size_t length) {
    for (const NumericField& field : kNumericFields) {
        if (field.letter == letter && static_cast<std::size_t>(field.width) == length) {
            return &field;
        }
    }
    return nullptr;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The pattern as fields and literal characters; none when it is not of the numeric kind.
struct PatternPart {
    const NumericField* field = nullptr;  // none: the literal character
    char literal = 0;
};
std::optional<std::vector<PatternPart>> numericPattern(std::string_view pattern) {
    std::vector<PatternPart> parts;
    for (std::size_t at = 0; at < pattern.size();) {
        const char c = pattern[at];
        if (c == '\'') {
            return std::nullopt;
        }
        if (!isLetter(c)) {
            parts.push_back({nullptr, c});
            ++at;
            continue;
        }
        std::size_t length = 1;
        while (at + length < pattern.size() && pattern[at + length] == c) {
            ++length;
        }
        const NumericField* field = numericField(c, length);
        if (field == nullptr) {
            return std::nullopt;
        }
        parts.push_back({field, 0});
        at += length;
    }
    return parts;
}

std::optional<std::string> formatNumeric(std::chrono::system_clock::time_point moment,
                                         const std::vector<PatternPart>& parts) {
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(moment));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr || local.tm_year + 1900 < 0 || local.tm_year + 1900 > 9999) {
        return std::nullopt;
    }
    std::string text;
    for (const PatternPart& part : parts) {
        if (part.field == nullptr) {
            text += part.literal;
            continue;
        }
        const std::string digits = std::to_string(local.*(part.field->member) + part.field->offset);
        const auto width = static_cast<std::size_t>(part.field->width);
        text.append(width > digits.size() ? width - digits.size() : 0, '0');
        text += digits;
    }
    return text;
}

// Whether a moment this many seconds from the epoch is one the clock's time point holds: it counts
// nanoseconds in 64 bits, which wrap a little beyond 1677 and 2262.
bool holdsSeconds(double seconds) {
    using Clock = std::chrono::system_clock;
    const auto earliest = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::min());
    const auto latest = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max());
    return seconds >= static_cast<double>(earliest.count()) && seconds <= static_cast<double>(latest.count());
}

// Strict: every field its full width of digits, every literal in place, the whole text, a real local time
// (a day that does not exist, or a time a clock change skips, is not taken here) that the time point holds.
std::optional<std::chrono::system_clock::time_point> parseNumeric(std::string_view text,
                                                                  const std::vector<PatternPart>& parts) {
    std::tm wanted{};
    wanted.tm_year = 70;
    wanted.tm_mday = 1;
    std::size_t at = 0;
    for (const PatternPart& part : parts) {
        if (part.field == nullptr) {
            if (at >= text.size() || text[at] != part.literal) {
                return std::nullopt;
            }
            ++at;
            continue;
        }
        int value = 0;
        for (int digit = 0; digit < part.field->width; ++digit, ++at) {
            if (at >= text.size() || text[at] < '0' || text[at] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (text[at] - '0');
        }
        wanted.*(part.field->member) = value - part.field->offset;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    std::tm normalised = wanted;
    normalised.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&normalised);
    if (seconds == static_cast<std::time_t>(-1) || normalised.tm_year != wanted.tm_year ||
        normalised.tm_mon != wanted.tm_mon || normalised.tm_mday != wanted.tm_mday ||
        normalised.tm_hour != wanted.tm_hour || normalised.tm_min != wanted.tm_min ||
        normalised.tm_sec != wanted.tm_sec) {
        return std::nullopt;
    }
    if (!holdsSeconds(static_cast<long long>(seconds))) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace

std::string formatDate(std::chrono::system_clock::time_point moment, std::string_view pattern) {
    if (const auto parts = numericPattern(pattern)) {
        if (auto text = formatNumeric(moment, *parts)) {
            return std::move(*text);
        }
    }
    const auto format = dateFormat(pattern);
    if (!format) {
        return {};
    }
    icu::UnicodeString text;
    format->format(std::chrono::duration_cast<Milliseconds>(moment.time_since_epoch()).count(), text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::optional<std::chrono::system_clock::time_point> parseDate(std::string_view text,
                                                               std::string_view pattern) {
    if (const auto parts = numericPattern(pattern)) {
        if (const auto moment = parseNumeric(text, *parts)) {
            return moment;
        }
    }
    const auto format = dateFormat(pattern);
    if (!format) {
        return std::nullopt;
    }
    const icu::UnicodeString unicodeText = toUnicode(text);
    icu::ParsePosition position(0);
    const UDate milliseconds = format->parse(unicodeText, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicodeText.length() ||
        !holdsSeconds(milliseconds / 1000)) {
        return std::nullopt;  // not the pattern, more after it, or a moment the time point cannot hold
    }
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(Milliseconds(milliseconds)));
}

std::string currentDateText(std::string_view pattern) {
    return formatDate(RunLoop::main().clock().wallNow(), pattern);
}

}  // namespace vorn::platform
