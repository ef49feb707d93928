/*
 * Checks how alerts and action sheets number their buttons, report a tap, hold back touches meant
 * for what lies below, and stack over the window. A test puts a view controller in the key window,
 * shows an alert or a sheet, then taps a button by its title or dismisses by index. Delegate
 * reports land in one list, so a single comparison covers both what was reported and in which
 * order. The delegate is passed by address and has to outlive the reports.
 */
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/MoviePlayerController.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewDump.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::platform {
namespace {

// Acts as delegate for an alert and a sheet at once. The two clickedButtonAtIndex overloads differ
// only in the type of their first parameter, so the prefix in the recorded text tells which one
// ran. The tag goes into the alert's click event to show that the alert handed over is the one
// that was set up.
class Answers final : public AlertViewDelegate, public ActionSheetDelegate {
  public:
    void clickedButtonAtIndex(AlertView& alert, int index) override {
        events.push_back("alert clicked " + std::to_string(index) + " tag " + std::to_string(alert.tag()));
    }
    void didDismissWithButtonIndex(AlertView&, int index) override {
        events.push_back("alert dismissed " + std::to_string(index));
    }
    void clickedButtonAtIndex(ActionSheet&, int index) override {
        events.push_back("sheet clicked " + std::to_string(index));
    }

    std::vector<std::string> events;
};

using AlertTest = testing::UiTest;

TEST_F(AlertTest, TheDelegateIsToldTheTappedIndex) {
    const auto window = showInKeyWindow(std::make_shared<ViewController>());
    Answers answers;
    // The cancel title is numbered first: "取消" is 0, "查看" is 1 and "Later" is 2, so the tap on
    // "查看" below has to report 1.
    auto alert = std::make_shared<AlertView>("温馨提示", "你收到了推送信息，是否即刻查看", &answers, "取消",
                                             std::vector<std::string>{"查看", "Later"});
    alert->setTag(7);
    alert->show();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(2), "Later");
    EXPECT_NE(dumpKeyWindow().find("AlertView"), std::string::npos);

    ASSERT_TRUE(tapText(*window, "查看"));
    // The click is reported before the dismissal, and both carry the same index.
    EXPECT_EQ(answers.events, (std::vector<std::string>{"alert clicked 1 tag 7", "alert dismissed 1"}));
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(dumpKeyWindow().find("AlertView"), std::string::npos);
    // A second tap finds nothing: the alert has gone.
    EXPECT_FALSE(tapText(*window, "查看"));
}

TEST_F(AlertTest, AnAlertCoversWhatLiesBelowAndAnswersAHandlerToo) {
    auto root = std::make_shared<ViewController>();
    auto button = std::make_shared<Button>(Rect(0, 0, 320, 480));
    int pressed = 0;
    button->addTarget(this, ControlEvent::TouchUpInside, [&](Control&) { ++pressed; });
    root->view()->addSubview(button);
    const auto window = showInKeyWindow(root);

    // Starts at -1, which is no button's index, so the 0 expected below proves that the handler
    // ran.
    int handled = -1;
    auto alert = std::make_shared<AlertView>("", "Saved", nullptr, "", std::vector<std::string>{"OK"});
    alert->setHandler([&](AlertView&, int index) { handled = index; });
    alert->show();
    // The finger does not reach the button while the alert is up; the same tap counts once the
    // alert is dismissed.
    EXPECT_FALSE(tap(*button));
    EXPECT_EQ(pressed, 0);
    alert->dismissWithClickedButtonIndex(0);
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(tap(*button));
    EXPECT_EQ(pressed, 1);
}

// Whatever comes over the window after an alert (a player turned full screen, a view laid over it and
// brought forward), the alert and the sheet stay on top, under the keyboard only, in the order they came,
// and a finger reaches their buttons.
TEST_F(AlertTest, AlertsAndSheetsStayAboveWhateverIsLaidOverTheWindowAfterThem) {
    auto root = std::make_shared<ViewController>();
    auto field = std::make_shared<TextField>(Rect(10, 10, 200, 30));
    root->view()->addSubview(field);
    const auto window = showInKeyWindow(root);
    Answers answers;
    auto alert =
        std::make_shared<AlertView>("", "视频播放失败", &answers, "确定", std::vector<std::string>{});
    alert->show();
    auto sheet = std::make_shared<ActionSheet>("", &answers, "取消", "", std::vector<std::string>{"分享"});
    sheet->showInView(window.get());

    MoviePlayerController player("http://127.0.0.1/tea.mp4");
    root->view()->addSubview(player.view());
    player.setFullscreen(true, false);
    // Added last and then brought forward, this view would cover the alert and the sheet if the
    // window ordered its subviews by arrival alone.
    auto cover = std::make_shared<View>(window->bounds());
    window->addSubview(cover);
    window->bringSubviewToFront(*cover);
    field->becomeFirstResponder();

    // Front to back: the keyboard (which stands over everything, as the phone's does), the sheet, the
    // alert, then what came after them.
    std::vector<const View*> order;
    // The window lists its subviews from back to front, so inserting at the start turns them
    // round: back, middle, front becomes front, middle, back.
    for (const auto& subview : window->subviews()) {
        order.insert(order.begin(), subview.get());
    }
    // Ends the test here when views are missing, since the checks below index into the list.
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order[0], static_cast<const View*>(window->keyboard()));
    EXPECT_EQ(order[1], sheet.get());
    EXPECT_EQ(order[2], alert.get());
    // The keyboard has to go first: while it stands in front, the alert could not be the last
    // subview once the sheet has closed.
    window->endEditing();
    ASSERT_TRUE(tapText(*window, "取消"));
    EXPECT_EQ(window->subviews().back(), alert);
    ASSERT_TRUE(tapText(*window, "确定"));
    // In the sheet "分享" is 0 and "取消" is 1, while "确定" is the alert's button 0. No tag was set, so
    // it reads 0.
    EXPECT_EQ(answers.events,
              (std::vector<std::string>{"sheet clicked 1", "alert clicked 0 tag 0", "alert dismissed 0"}));
}

TEST_F(AlertTest, ActionSheetIndicesRunDestructiveOthersCancel) {
    const auto window = showInKeyWindow(std::make_shared<ViewController>());
    Answers answers;
    auto sheet = std::make_shared<ActionSheet>("Share", &answers, "Cancel", "Delete",
                                               std::vector<std::string>{"Mail", "SMS"});
    // "Delete" is 0, "Mail" 1, "SMS" 2 and "Cancel" 3: the cancel button comes last here, whereas
    // in an alert it comes first.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->numberOfButtons(), 4);
    sheet->showInView(window.get());
    ASSERT_TRUE(sheet->tapButton("SMS"));
    sheet->dismissWithClickedButtonIndex(3);  // already gone: nothing more
    EXPECT_EQ(answers.events, std::vector<std::string>{"sheet clicked 2"});
}

}  // namespace
}  // namespace vorn::platform
