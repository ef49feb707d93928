// `date VALUE`: a finger turns the wheels of the date or time picker on display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Widgets/VornDatePicker.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/DatePicker.h"
#include "Platform/UI/NavigationController.h"
#include "tests/Runtime/ConsoleFixture.h"

namespace vorn::runtime {
namespace {

using namespace vorn::platform;

DatePicker::Date moment(const char* text) {
    return *parseDate(text, "yyyy-MM-dd HH:mm");
}

// A form with a picker of the mode a case asks for, set to 2026-12-20 09:15, between 2026-12-16 12:00
// and 2027-12-16 12:00; each value change it sends is counted.
class DatePickerConsoleTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        form_ = std::make_shared<ViewController>();
        showInKeyWindow(std::make_shared<NavigationController>(form_));
    }

    DatePicker& showPicker(DatePickerMode mode) {
        picker_ = std::make_shared<DatePicker>(Rect(0, 100, 320, 0));
        picker_->setDatePickerMode(mode);
        picker_->setDate(moment("2026-12-20 09:15"));
        picker_->setMinimumDate(moment("2026-12-16 12:00"));
        picker_->setMaximumDate(moment("2027-12-16 12:00"));
        picker_->addTarget(this, ControlEvent::ValueChanged, [this](Control&) { ++changes_; });
        form_->view()->addSubview(picker_);
        return *picker_;
    }

    std::shared_ptr<ViewController> form_;
    std::shared_ptr<DatePicker> picker_;
    int changes_ = 0;
};

// Each mode takes its own value, within the limits weighed in what its wheels show; the wheels it has
// no value for keep what they show. A refusal names what the picker takes and turns nothing.
TEST_F(DatePickerConsoleTest, TheWheelsTurnToAValueOfThePickersModeWithinItsLimits) {
    struct Case {
        DatePickerMode mode;
        const char* value;
        const char* answer;
        const char* holds;  // the picker's date afterwards, "yyyy-MM-dd HH:mm"
    };
    const std::vector<Case> cases = {
        {DatePickerMode::Date, "2026-12-24", "turned the date picker to 2026-12-24\n", "2026-12-24 09:15"},
        // The earliest day, at a time of day before the earliest moment: the picker shows the limit.
        {DatePickerMode::Date, "2026-12-16", "turned the date picker to 2026-12-16\n", "2026-12-16 12:00"},
        {DatePickerMode::Date, "2026-12-15",
         "error: the date picker takes a date from 2026-12-16 to 2027-12-16: 2026-12-15 is outside\n",
         "2026-12-20 09:15"},
        {DatePickerMode::Date, "15:30",
         "error: the date picker takes a date, as date YYYY-MM-DD: \"15:30\" is not one\n",
         "2026-12-20 09:15"},
        {DatePickerMode::Date, "2026-02-30",
         "error: the date picker takes a date, as date YYYY-MM-DD: \"2026-02-30\" is not one\n",
         "2026-12-20 09:15"},
        {DatePickerMode::Date, "", "error: the date picker takes a date: date YYYY-MM-DD\n",
         "2026-12-20 09:15"},
        {DatePickerMode::Time, "15:30", "turned the time picker to 15:30\n", "2026-12-20 15:30"},
        {DatePickerMode::Time, "2026-12-24",
         "error: the time picker takes a time, as date HH:MM: \"2026-12-24\" is not one\n",
         "2026-12-20 09:15"},
        {DatePickerMode::Time, "24:10",
         "error: the time picker takes a time, as date HH:MM: \"24:10\" is not one\n", "2026-12-20 09:15"},
        {DatePickerMode::DateAndTime, "2026-12-24 15:30",
         "turned the date and time picker to 2026-12-24 15:30\n", "2026-12-24 15:30"},
        {DatePickerMode::DateAndTime, "2027-12-16 12:01",
         "error: the date and time picker takes a date and a time from 2026-12-16 12:00 to 2027-12-16 12:00: "
         "2027-12-16 12:01 is outside\n",
         "2026-12-20 09:15"},
        {DatePickerMode::DateAndTime, "2026-12-24",
         "error: the date and time picker takes a date and a time, as date YYYY-MM-DD HH:MM: \"2026-12-24\" "
         "is "
         "not one\n",
         "2026-12-20 09:15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        const DatePicker& picker = showPicker(c.mode);
        changes_ = 0;
        EXPECT_EQ(run(std::string("date ") + c.value), c.answer);
        EXPECT_EQ(formatDate(picker.date(), "yyyy-MM-dd HH:mm"), c.holds);
        EXPECT_EQ(changes_, std::string(c.answer).starts_with("turned") ? 1 : 0);
        picker_->removeFromSuperview();
    }
}

// The device's time zone for one test: the ends of what a date holds are written as local dates.
class TimeZoneForTest {
  public:
    explicit TimeZoneForTest(const char* zone) {
        if (const char* before = std::getenv("TZ")) {
            before_ = before;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneForTest() {
        before_ ? setenv("TZ", before_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    TimeZoneForTest(const TimeZoneForTest&) = delete;
    TimeZoneForTest& operator=(const TimeZoneForTest&) = delete;

  private:
    std::optional<std::string> before_;
};

// A picker the form gives no earliest or latest date (the booking form's) turns to any date its date
// type holds, and only to those: a date outside, or a year of five digits, is refused with the span, as
// the form's own limits are, and the picker keeps its date and gains no limit.
TEST_F(DatePickerConsoleTest, APickerWithoutLimitsTakesTheDatesItsDateTypeHolds) {
    const TimeZoneForTest utc("UTC");
    struct Case {
        DatePickerMode mode;
        bool latestOnly;  // the form gives the picker a latest date and no earliest
        const char* value;
        const char* answer;
    };
    const char* const dates = "error: the date picker takes a date from 1677-09-22 to 2262-04-10: ";
    const std::vector<Case> cases = {
        {DatePickerMode::Date, false, "1900-01-01", "turned the date picker to 1900-01-01\n"},
        {DatePickerMode::Date, false, "1677-09-22", "turned the date picker to 1677-09-22\n"},
        {DatePickerMode::Date, false, "2262-04-10", "turned the date picker to 2262-04-10\n"},
        {DatePickerMode::Date, false, "2262-04-11", "2262-04-11 is outside\n"},
        {DatePickerMode::Date, false, "2999-01-01", "2999-01-01 is outside\n"},
        {DatePickerMode::Date, false, "9999-12-31", "9999-12-31 is outside\n"},
        {DatePickerMode::Date, false, "0001-01-01", "0001-01-01 is outside\n"},
        {DatePickerMode::Date, false, "1677-09-21", "1677-09-21 is outside\n"},
        {DatePickerMode::Date, false, "12026-01-01", "12026-01-01 is outside\n"},
        {DatePickerMode::Date, false, "02026-01-01", "02026-01-01 is outside\n"},
        {DatePickerMode::Date, false, "2999-02-30",
         "error: the date picker takes a date, as date YYYY-MM-DD: \"2999-02-30\" is not one\n"},
        {DatePickerMode::Date, false, "1900-02-29",
         "error: the date picker takes a date, as date YYYY-MM-DD: \"1900-02-29\" is not one\n"},
        {DatePickerMode::Date, false, "2000-02-29", "turned the date picker to 2000-02-29\n"},
        {DatePickerMode::Date, true, "1900-01-01", "turned the date picker to 1900-01-01\n"},
        {DatePickerMode::Date, true, "1600-01-01",
         "error: the date picker takes a date from 1677-09-22 to 2027-12-16: 1600-01-01 is outside\n"},
        {DatePickerMode::DateAndTime, false, "2262-04-12 00:00",
         "error: the date and time picker takes a date and a time from 1677-09-21 00:13 to 2262-04-11 23:46: "
         "2262-04-12 00:00 is outside\n"},
        {DatePickerMode::DateAndTime, false, "2262-04-11 23:46",
         "turned the date and time picker to 2262-04-11 23:46\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        picker_ = std::make_shared<DatePicker>(Rect(0, 100, 320, 0));
        picker_->setDatePickerMode(c.mode);
        picker_->setDate(moment("2026-12-20 09:15"));
        picker_->setMaximumDate(c.latestOnly ? std::optional(moment("2027-12-16 12:00")) : std::nullopt);
        form_->view()->addSubview(picker_);
        const std::string answer = run(std::string("date ") + c.value);
        const bool turned = std::string_view(c.answer).starts_with("turned");
        EXPECT_EQ(answer, turned || std::string_view(c.answer).starts_with("error")
                              ? std::string(c.answer)
                              : dates + std::string(c.answer));
        if (turned) {
            EXPECT_EQ(formatDate(picker_->date(), "yyyy-MM-dd HH:mm").substr(0, std::strlen(c.value)),
                      c.value);
        } else {
            EXPECT_EQ(formatDate(picker_->date(), "yyyy-MM-dd HH:mm"), "2026-12-20 09:15");
        }
        EXPECT_FALSE(picker_->minimumDate());
        picker_->removeFromSuperview();
    }
}

TEST_F(DatePickerConsoleTest, OnlyAPickerAFingerReachesTurns) {
    EXPECT_EQ(run("date 2026-12-24"), "error: no date or time picker is showing\n");
    showPicker(DatePickerMode::Date);
    picker_->setHidden(true);
    EXPECT_EQ(run("date 2026-12-24"), "error: no date or time picker is showing\n");
    picker_->setHidden(false);
    auto alert = std::make_shared<AlertView>("提示", "请稍候", nullptr, "确定");
    alert->show();
    EXPECT_EQ(run("date 2026-12-24").rfind("the date picker is covered by ", 0), 0u);
    EXPECT_EQ(changes_, 0);
    EXPECT_NE(run("help").find("date YYYY-MM-DD | date HH:MM"), std::string::npos);
}

class Chosen final : public VornDatePickerDelegate {
  public:
    void didSelected(DatePicker& /*picker*/, Date date) override {
        days.push_back(formatDate(date, "yyyy-MM-dd"));
    }
    std::vector<std::string> days;
};

// The sheet a date field opens: the turned date is the one its choose control reports.
TEST_F(DatePickerConsoleTest, TheSheetChoosesTheDateTheWheelsWereTurnedTo) {
    Chosen chosen;
    auto sheet = std::make_shared<VornDatePicker>(moment("2026-12-20 09:15"), std::nullopt);
    sheet->setDatePickerDelegate(&chosen);
    sheet->show();
    EXPECT_EQ(run("date 2026-12-24"), "turned the date picker to 2026-12-24\n");
    sheet->chooseControl().tapSegment(0);
    EXPECT_EQ(chosen.days, std::vector<std::string>{"2026-12-24"});
    sheet->setDatePickerDelegate(nullptr);
}

}  // namespace
}  // namespace vorn::runtime
