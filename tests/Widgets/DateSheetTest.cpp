/*
 * Opens the date and time sheets in a window and answers them by tapping their segments, then does
 * the same for the full-screen date picker. The choices reach one recorder as text, so a test
 * compares plain strings. A sheet slides in, answers, slides out and leaves the window, and the
 * tests step the clock through these stages to look at it halfway. A key window has to exist
 * before a sheet is shown, which the fixture takes care of.
 */
#include "Classes/Widgets/PickerForDate.h"
#include "Classes/Widgets/VornDatePicker.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/UI/Window.h"
#include "tests/Widgets/WidgetTest.h"

namespace vorn {
namespace {

using platform::Rect;
using testing::WidgetTest;

Date day(const char* text) {
    // The text must be a valid date, because the parsed result is used without a check.
    return *platform::parseDate(text, "yyyy-MM-dd");
}

class Answers final : public VornDatePickerDelegate,
                      public VornTimePickerDelegate,
                      public PickerForDateDelegate {
  public:
    // The mode of the picker decides the format, so a time sheet records just hours and minutes
    // and a date sheet just the day.
    void didSelected(platform::DatePicker& picker, Date date) override {
        dates.push_back(platform::formatDate(
            date, picker.datePickerMode() == platform::DatePickerMode::Time ? "HH:mm" : "yyyy-MM-dd"));
    }
    void PickerForDateSureEvent() override { dates.push_back("sure"); }
    std::vector<std::string> dates;
};

class DateSheetTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        window_ = std::make_shared<platform::Window>();
        window_->makeKeyAndVisible();
    }
    std::shared_ptr<platform::Window> window_;
    Answers answers_;
};

TEST_F(DateSheetTest, SheetSlidesUpAndChooseAnswersThePresetDate) {
    auto sheet = std::make_shared<VornDatePicker>(day("2026-05-04"), std::nullopt);
    sheet->setDatePickerDelegate(&answers_);
    sheet->show();
    EXPECT_EQ(sheet->superview(), window_.get());
    EXPECT_EQ(sheet->frame(), window_->bounds());
    // The panel starts one panel height below the bottom edge of the window: 480 + 220 = 700.
    EXPECT_EQ(sheet->contentView().presentedFrame().y(), 480 + 220);
    advance(0.15);
    // The slide takes 0.3 seconds, so at 0.15 the panel is halfway between 700 and 260, at 480.
    EXPECT_NEAR(sheet->contentView().presentedFrame().y(), (700 + 260) / 2.0, 1e-6);
    advance(0.15);
    EXPECT_EQ(sheet->contentView().frame(), Rect(0, 260, 320, 220));
    EXPECT_NEAR(sheet->contentView().presentedFrame().y(), 260, 1e-6);

    sheet->chooseControl().tapSegment(0);
    advance(0.1);
    sheet->chooseControl().tapSegment(0);  // again while it slides out: still one answer
    EXPECT_EQ(answers_.dates, std::vector<std::string>{"2026-05-04"});
    advance(0.2);
    settle();
    // The sheet stays in the window while it slides out; the remaining 0.2 seconds complete the
    // 0.3 and let it be removed.
    EXPECT_EQ(sheet->superview(), nullptr);  // gone once the panel has slid down
}

TEST_F(DateSheetTest, CancelAnswersNothingAndAMinimumLaterThanThePresetWins) {
    auto cancelled = std::make_shared<VornDatePicker>(day("2026-05-04"), std::nullopt);
    cancelled->setDatePickerDelegate(&answers_);
    cancelled->show();
    cancelled->cancelControl().tapSegment(0);
    advance(0.5);
    settle();
    EXPECT_TRUE(answers_.dates.empty());
    EXPECT_EQ(cancelled->superview(), nullptr);

    // The preset of 4 May lies before the minimum of 1 June, so the sheet must answer with the
    // minimum.
    auto later = std::make_shared<VornDatePicker>(day("2026-05-04"), day("2026-06-01"));
    later->setDatePickerDelegate(&answers_);
    later->show();
    later->chooseControl().tapSegment(0);
    EXPECT_EQ(answers_.dates, std::vector<std::string>{"2026-06-01"});

    auto time = std::make_shared<VornTimePicker>(*platform::parseDate("2026-05-04 08:30", "yyyy-MM-dd HH:mm"),
                                                 std::nullopt);
    time->setTimePickerDelegate(&answers_);
    time->setDatePickerDelegate(&answers_);  // not used by the time sheet
    time->show();
    time->chooseControl().tapSegment(0);
    EXPECT_EQ(answers_.dates.back(), "08:30");
    // The cancelled sheet added nothing, so the two answers are the date of the second sheet and
    // the time of the third.
    EXPECT_EQ(answers_.dates.size(), 2u);
    advance(0.5);
    settle();
}

TEST_F(DateSheetTest, ScreenPickerAllowsTwoYearsOf360DaysAndShowsThePickedValue) {
    PickerForDate picker;
    picker.setMaxYears(2);
    picker.setDelegate(&answers_);
    picker.view();
    const auto now = platform::RunLoop::main().clock().wallNow();
    ASSERT_TRUE(picker.pickerDate().maximumDate());
    // A year counts as 360 days here, so two years allow 2 × 360 = 720 days from now.
    EXPECT_EQ(
        std::chrono::duration_cast<std::chrono::hours>(*picker.pickerDate().maximumDate() - now).count(),
        720 * 24);
    // A thousand days exceeds the 720 allowed, so the picker falls back to its maximum and the
    // label must show that day rather than the one asked for.
    picker.pickerDate().pick(now + std::chrono::hours(24 * 1000));  // kept within the limit
    EXPECT_EQ(picker.labelTop().text(),
              platform::formatDate(*picker.pickerDate().maximumDate(), "yyyy-MM-dd"));
    picker.btnSure().sendActions(platform::ControlEvent::TouchUpInside);
    EXPECT_EQ(answers_.dates, std::vector<std::string>{"sure"});
}

}  // namespace
}  // namespace vorn
