// The console's finger on a date picker: `date VALUE` turns the wheels of the picker on display to a
// date, a time or both, as the picker shows them, within its earliest and latest dates.
#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/LogEscape.h"
#include "Platform/UI/DatePicker.h"
#include "Platform/UI/ViewDump.h"
#include "apps/vornia/Runtime/Console.h"

namespace vorn::runtime {
namespace {

using platform::DatePicker;
using platform::DatePickerMode;

// What the wheels of a picker of each mode show, how they are named, how `date` writes a value, and the
// shape of that value ('#' a digit).
struct Wheels {
    std::string_view name;
    std::string_view takes;
    std::string_view format;
    std::string_view usage;
    std::string_view shape;
};

Wheels wheelsOf(DatePickerMode mode) {
    switch (mode) {
        case DatePickerMode::Date:
            return {"date picker", "a date", "yyyy-MM-dd", "date YYYY-MM-DD", "####-##-##"};
        case DatePickerMode::Time:
            return {"time picker", "a time", "HH:mm", "date HH:MM", "##:##"};
        case DatePickerMode::DateAndTime:
            break;
    }
    return {"date and time picker", "a date and a time", "yyyy-MM-dd HH:mm", "date YYYY-MM-DD HH:MM",
            "####-##-## ##:##"};
}

// Limits are weighed in what the wheels turn: whole days for a date picker, minutes of a day otherwise
// (a time picker's day is the one it shows).
std::string_view weighedFormat(DatePickerMode mode) {
    return mode == DatePickerMode::Date ? "yyyy-MM-dd" : "yyyy-MM-dd HH:mm";
}

// The span the wheels turn over, written in the weighed format: the picker's own limits and, where it has
// none, what its date type holds (a 64-bit count of nanoseconds, which wraps outside about 1677 to 2262).
// A wheel's unit is kept inside each end of the type, so that every moment of the first and the last day
// (or minute) is held.
struct Span {
    std::string earliest;
    std::string latest;
};

Span spanOf(const DatePicker& picker) {
    const DatePickerMode mode = picker.datePickerMode();
    const DatePicker::Date::duration unit = mode == DatePickerMode::Date
                                                ? std::chrono::hours(24)
                                                : DatePicker::Date::duration(std::chrono::minutes(1));
    const std::string_view format = weighedFormat(mode);
    return {platform::formatDate(picker.minimumDate().value_or(DatePicker::Date::min() + unit), format),
            platform::formatDate(picker.maximumDate().value_or(DatePicker::Date::max() - unit), format)};
}

std::size_t leadingDigits(std::string_view text) {
    const auto digit = std::ranges::find_if_not(text, [](char c) { return c >= '0' && c <= '9'; });
    return static_cast<std::size_t>(digit - text.begin());
}

// The value as the weighed format writes it, when it has the shape of the wheels' values (a year may have
// more digits than four; whether it is a real date is not asked here).
std::optional<std::string> weighedText(const DatePicker& picker, std::string_view value,
                                       const Wheels& wheels) {
    const std::size_t longerYear =
        wheels.shape.starts_with("####") && leadingDigits(value) > 4 ? leadingDigits(value) - 4 : 0;
    const std::string_view shaped = value.substr(longerYear);
    if (shaped.size() != wheels.shape.size()) {
        return std::nullopt;
    }
    for (std::size_t at = 0; at < shaped.size(); ++at) {
        const bool fits =
            wheels.shape[at] == '#' ? shaped[at] >= '0' && shaped[at] <= '9' : shaped[at] == wheels.shape[at];
        if (!fits) {
            return std::nullopt;
        }
    }
    if (picker.datePickerMode() == DatePickerMode::Time) {
        return platform::formatDate(picker.date(), "yyyy-MM-dd") + " " + std::string(value);
    }
    return std::string(value);
}

// Whether the day and time the weighed text writes are on the calendar and the clock (a time a clock
// change skips is found when the value is read). Leap years repeat every 400 years, so the last four
// digits of a year tell.
bool onTheCalendar(std::string_view weighed) {
    const std::size_t dash = leadingDigits(weighed);
    const auto field = [weighed](std::size_t at, std::size_t width) {
        int value = 0;
        for (const char digit : weighed.substr(at, width)) {
            value = value * 10 + (digit - '0');
        }
        return value;
    };
    const std::chrono::year_month_day day{std::chrono::year(field(dash - 4, 4)),
                                          std::chrono::month(static_cast<unsigned>(field(dash + 1, 2))),
                                          std::chrono::day(static_cast<unsigned>(field(dash + 4, 2)))};
    const bool hasTime = weighed.size() > dash + 6;
    return day.ok() && (!hasTime || (field(dash + 7, 2) < 24 && field(dash + 10, 2) < 60));
}

bool within(const Span& span, const std::string& weighed) {
    // The fixed-width digits of the format sort as the dates do; a year of five digits or more lies
    // outside whatever the span.
    return leadingDigits(weighed) == 4 && span.earliest <= weighed && weighed <= span.latest;
}

// The date the picker holds once its wheels show `value`: the wheels it has no value for keep what they
// show (a date picker's time of day, a time picker's day). None when `value` is no real date or time.
std::optional<DatePicker::Date> turnedTo(const DatePicker& picker, std::string_view value) {
    const std::string text(value);
    switch (picker.datePickerMode()) {
        case DatePickerMode::Date:
            if (!platform::parseDate(text, "yyyy-MM-dd")) {
                return std::nullopt;
            }
            return platform::parseDate(text + " " + platform::formatDate(picker.date(), "HH:mm:ss"),
                                       "yyyy-MM-dd HH:mm:ss");
        case DatePickerMode::Time:
            if (!platform::parseDate(text, "HH:mm")) {
                return std::nullopt;
            }
            return platform::parseDate(platform::formatDate(picker.date(), "yyyy-MM-dd") + " " + text,
                                       "yyyy-MM-dd HH:mm");
        case DatePickerMode::DateAndTime:
            break;
    }
    return platform::parseDate(text, "yyyy-MM-dd HH:mm");
}

// The front-most date picker in sight.
DatePicker* shownPicker(platform::Window& window) {
    const auto pickers = platform::findViews(window, [&window](const platform::View& view) {
        return dynamic_cast<const DatePicker*>(&view) != nullptr && view.isVisibleInTree() &&
               !reachablePart(window, view).shown.isEmpty();
    });
    return pickers.empty() ? nullptr : static_cast<DatePicker*>(pickers.back());
}

}  // namespace

void Console::date(const ConsoleCommand& command) {
    platform::Window* window = shownWindow();
    DatePicker* picker = window ? shownPicker(*window) : nullptr;
    if (window && !picker) {
        fail("no date or time picker is showing");
    }
    if (!picker) {
        return;
    }
    const Wheels wheels = wheelsOf(picker->datePickerMode());
    const std::string takes = "the " + std::string(wheels.name) + " takes " + std::string(wheels.takes);
    if (command.rest.empty()) {
        fail(takes + ": " + std::string(wheels.usage));
        return;
    }
    const std::string notOne = takes + ", as " + std::string(wheels.usage) + ": " +
                               platform::quotedText(command.rest) + " is not one";
    const auto weighed = weighedText(*picker, command.rest, wheels);
    if (!weighed || !onTheCalendar(*weighed)) {
        fail(notOne);
        return;
    }
    // The span is weighed before the value is read as a date, which outside the span would wrap.
    const Span span = spanOf(*picker);
    if (!within(span, *weighed)) {
        fail(takes + " from " + span.earliest + " to " + span.latest + ": " + command.rest + " is outside");
        return;
    }
    const auto turned = turnedTo(*picker, command.rest);
    if (!turned) {
        fail(notOne);
        return;
    }
    const Landing landing = landOn(*window, *picker);
    if (!landing.reachesNamed()) {
        say("the " + std::string(wheels.name) + " is covered by " +
            (landing.hit ? nameCover(*landing.hit, *picker) : std::string("nothing that shows")) +
            ": nothing turned");
        return;
    }
    picker->pick(*turned);
    say("turned the " + std::string(wheels.name) + " to " + picker->displayedText());
}

}  // namespace vorn::runtime
