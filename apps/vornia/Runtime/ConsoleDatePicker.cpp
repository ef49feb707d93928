// The console's finger on a date picker: `date VALUE` turns the wheels of the picker on display to a
// date, a time or both, as the picker shows them, within its earliest and latest dates.
#include <string>
#include <string_view>

#include "Platform/Foundation/Dates.h"
#include "Platform/UI/DatePicker.h"
#include "Platform/UI/ViewDump.h"
#include "apps/vornia/Runtime/Console.h"

namespace vorn::runtime {
namespace {

using platform::DatePicker;
using platform::DatePickerMode;

// What the wheels of a picker of each mode show, how they are named, and how `date` writes a value.
struct Wheels {
    std::string_view name;
    std::string_view takes;
    std::string_view format;
    std::string_view usage;
};

Wheels wheelsOf(DatePickerMode mode) {
    switch (mode) {
        case DatePickerMode::Date:
            return {"date picker", "a date", "yyyy-MM-dd", "date YYYY-MM-DD"};
        case DatePickerMode::Time:
            return {"time picker", "a time", "HH:mm", "date HH:MM"};
        case DatePickerMode::DateAndTime:
            break;
    }
    return {"date and time picker", "a date and a time", "yyyy-MM-dd HH:mm", "date YYYY-MM-DD HH:MM"};
}

// Limits are weighed in what the wheels turn: whole days for a date picker, minutes of a day otherwise
// (a time picker's day is the one it shows).
std::string_view weighedFormat(DatePickerMode mode) {
    return mode == DatePickerMode::Date ? "yyyy-MM-dd" : "yyyy-MM-dd HH:mm";
}

// The date the picker holds once its wheels show `value`: the wheels it has no value for keep what they
// show (a date picker's time of day, a time picker's day). None when `value` is not written as the wheels
// show it.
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

// "from 2026-12-16 to 2027-12-16", "from 2026-12-16 on", "up to 2027-12-16"; "" without limits.
std::string limitsText(const DatePicker& picker, std::string_view format) {
    const auto& earliest = picker.minimumDate();
    const auto& latest = picker.maximumDate();
    if (earliest && latest) {
        return "from " + platform::formatDate(*earliest, format) + " to " +
               platform::formatDate(*latest, format);
    }
    if (earliest) {
        return "from " + platform::formatDate(*earliest, format) + " on";
    }
    return latest ? "up to " + platform::formatDate(*latest, format) : std::string();
}

bool withinLimits(const DatePicker& picker, DatePicker::Date date) {
    const std::string_view format = weighedFormat(picker.datePickerMode());
    const std::string weighed = platform::formatDate(date, format);
    const auto& earliest = picker.minimumDate();
    const auto& latest = picker.maximumDate();
    // The fixed-width digits of the format sort as the dates do.
    return (!earliest || platform::formatDate(*earliest, format) <= weighed) &&
           (!latest || weighed <= platform::formatDate(*latest, format));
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
    const auto turned = turnedTo(*picker, command.rest);
    if (!turned) {
        fail(takes + ", as " + std::string(wheels.usage) + ": \"" + command.rest + "\" is not one");
        return;
    }
    if (!withinLimits(*picker, *turned)) {
        fail(takes + " " + limitsText(*picker, weighedFormat(picker->datePickerMode())) + ": " +
             command.rest + " is outside");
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
