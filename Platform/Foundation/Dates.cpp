#include "Platform/Foundation/Dates.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

#include "Platform/Foundation/BackgroundQueue.h"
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

}  // namespace

std::string formatDate(std::chrono::system_clock::time_point moment, std::string_view pattern) {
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
    const auto format = dateFormat(pattern);
    if (!format) {
        return std::nullopt;
    }
    const icu::UnicodeString unicodeText = toUnicode(text);
    icu::ParsePosition position(0);
    const UDate milliseconds = format->parse(unicodeText, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicodeText.length()) {
        return std::nullopt;  // not the pattern, or more after it
    }
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(Milliseconds(milliseconds)));
}

std::string currentDateText(std::string_view pattern) {
    return formatDate(RunLoop::main().clock().wallNow(), pattern);
}

void prepareDateFormattingInBackground() {
    // The library keeps the data it loads for every later format, whichever thread makes it.
    BackgroundQueue::global().async([] { (void)formatDate(std::chrono::system_clock::now()); });
}

}  // namespace vorn::platform
