/*
 * Checks the form for claiming a prize: first the plain functions that judge a name and a mobile
 * number, then the dialog that uses such rules. The fixture is the dialog's delegate and records
 * what is confirmed or cancelled. A dialog test opens the dialog on a bare window, fills the
 * fields, taps a button, and lets time pass so that animations end before it looks at the dialog
 * again.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Lottery/ClaimForm.h"
#include "Classes/Modules/Lottery/SubmitAlertView.h"
#include "Platform/UI/Touch.h"
#include "tests/Modules/Lottery/LotteryTest.h"

namespace vorn::testing {
namespace {

// Joins copies of a whole piece, so a character of several bytes stays intact: 张 takes three bytes
// in UTF-8, and 16 copies are 48 bytes but 16 characters.
std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(ClaimFormTest, NamesCountWholeUnitsForCjkAndHalvesForAsciiAndBlanks) {
    struct Case {
        std::string name;
        int units;
        bool accepted;
    };
    // A CJK character counts 1 and an ASCII character or blank counts a half, rounded up, with 16
    // as the limit. 33 letters make 16.5, so 17, and are refused. "张 a" is 1 + 0.5 + 0.5 = 2.
    const Case cases[] = {
        {"张三", 2, true},
        {repeated("张", 16), 16, true},
        {repeated("张", 17), 17, false},
        {repeated("a", 32), 16, true},
        {repeated("a", 33), 17, false},
        {"ab c", 2, true},
        {"张 a", 2, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lottery::nameUnits(c.name), c.units) << c.name;
        EXPECT_EQ(lottery::claimFormError(c.name, "13800000000").has_value(), !c.accepted) << c.name;
    }
    // A name of blanks alone is reported as missing, not as badly formed.
    EXPECT_EQ(lottery::claimFormError(" \t\n", "13800000000"), "请输入姓名");
    EXPECT_EQ(lottery::claimFormError(repeated("张", 17), "13800000000"), "姓名格式不正确");
}

TEST(ClaimFormTest, MobileNumbersOfTheAcceptedRangesAndElevenDigitsPass) {
    for (const std::string number :
         {"13812345678", "15912345678", "14712345678", "18012345678", "18612345678", "18912345678"}) {
        EXPECT_TRUE(lottery::isMobileNumber(number)) << number;
    }
    // Eleven digits are not enough: the first five have the right length but a refused prefix. The
    // others are one digit short, one too long, of a refused prefix, and ended by a letter.
    for (const std::string number : {"14012345678", "18312345678", "18412345678", "18512345678", "1381234567",
                                     "138123456789", "12812345678", "1381234567a"}) {
        EXPECT_FALSE(lottery::isMobileNumber(number)) << number;
    }
    EXPECT_EQ(lottery::claimFormError("张三", "  "), "请输入手机号码");
}

class ClaimDialogTest : public LotteryTest, public SubmitAlertViewDelegate {
  protected:
    // The base class goes first, as it opens the local tables. The window is made key here because
    // these tests show no screen that would bring one.
    void SetUp() override {
        LotteryTest::SetUp();
        window_ = std::make_shared<platform::Window>();
        window_->makeKeyAndVisible();
    }
    void submitAlertViewConfirm(SubmitAlertView& /*alertView*/, const Dictionary& info) override {
        confirmed_.push_back(info);
    }
    void submitAlertViewCancel(SubmitAlertView& /*alertView*/) override { ++cancelled_; }

    std::shared_ptr<SubmitAlertView> open() {
        auto dialog = SubmitAlertView::create(std::string("填写以下信息,以便客服联系您!"),
                                              std::string("恭喜你！中了【茶具】"), this);
        dialog->show();
        advance(0.5);
        settle();
        return dialog;
    }
    static void fill(SubmitAlertView& dialog, const std::string& name, const std::string& mobile) {
        dialog.nameField().setText(name);
        dialog.mobileField().setText(mobile);
    }
    // A closed dialog has left the window, but the test's shared pointer keeps the object alive,
    // so it can still be asked after closing.
    bool isOnWindow(const SubmitAlertView& dialog) const { return dialog.superview() == window_.get(); }

    std::vector<Dictionary> confirmed_;
    int cancelled_ = 0;
};

TEST_F(ClaimDialogTest, HandsOverGoodFieldsAsTypedAndBouncesOut) {
    const auto dialog = open();
    ASSERT_TRUE(isOnWindow(*dialog));
    EXPECT_EQ(dialog->messageLabel()->text(), "恭喜你！中了【茶具】");
    EXPECT_EQ(dialog->titleLabel()->text(), "填写以下信息,以便客服联系您!");
    EXPECT_DOUBLE_EQ(dialog->containerView().frame().height(), dialog->preferredHeight());
    // The two fixed buttons are made from their records, confirm first.
    const std::array<SubmitAlertItem, 2>& items = dialog->items();
    EXPECT_EQ(items[0].title, dialog->confirmButton().currentTitle());
    EXPECT_EQ(items[1].title, dialog->cancelButton().currentTitle());
    EXPECT_FALSE(items[0].title.empty());

    // The blanks around the name pass the check, 0.5 + 2 + 0.5 = 3 units, and must reach the
    // delegate untrimmed.
    fill(*dialog, " 张三 ", "13812345678");
    ASSERT_TRUE(platform::tap(dialog->confirmButton()));
    ASSERT_EQ(confirmed_.size(), 1U);
    EXPECT_EQ(confirmed_[0], (Dictionary{{"name", " 张三 "}, {"mobile", "13812345678"}}));
    // The delegate is told at once, while the dialog leaves the window only after its closing
    // animation.
    advance(0.35);
    settle();
    EXPECT_FALSE(isOnWindow(*dialog));
}

TEST_F(ClaimDialogTest, BadFieldsShowWhyAndKeepTheDialogOpen) {
    const auto dialog = open();
    // Eleven digits with a refused prefix, so the name passes and the number is what stops the
    // claim.
    fill(*dialog, "张三", "18412345678");
    platform::tap(dialog->confirmButton());
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->title(), "提示");
    EXPECT_EQ(alertMessage(), "手机号码格式不正确");
    closeAlert();
    EXPECT_TRUE(confirmed_.empty());
    EXPECT_TRUE(isOnWindow(*dialog));
    EXPECT_EQ(dialog->nameField().text(), "张三");
}

TEST_F(ClaimDialogTest, GivingUpAsksFirstAndOnlyTheConfirmationCloses) {
    const auto dialog = open();
    // An unfinished number on purpose: giving up does not check the fields, and declining the
    // question leaves them as they were.
    fill(*dialog, "张三", "138");
    platform::tap(dialog->cancelButton());
    ASSERT_EQ(alertMessage(), "确定放弃领取奖品");
    visibleAlert()->tapButton("取消");
    settle();
    EXPECT_EQ(cancelled_, 0);
    EXPECT_TRUE(isOnWindow(*dialog));
    EXPECT_EQ(dialog->mobileField().text(), "138");

    platform::tap(dialog->cancelButton());
    visibleAlert()->tapButton("确定");
    settle();
    EXPECT_EQ(cancelled_, 1);
    advance(0.35);
    settle();
    EXPECT_FALSE(isOnWindow(*dialog));
}

TEST_F(ClaimDialogTest, EditingLiftsThePanelOnceAndConfirmLowersItOnce) {
    const auto dialog = open();
    const double rest = dialog->containerView().center().y;
    dialog->nameField().becomeFirstResponder();
    // Moving from one field to the other must not lift the panel again. Its centre is expected
    // exactly one lift above the resting place, not two.
    dialog->mobileField().becomeFirstResponder();
    advance(0.1);
    settle();
    EXPECT_DOUBLE_EQ(dialog->containerView().center().y, rest - SubmitAlertView::kKeyboardLift);
    ASSERT_TRUE(platform::tap(dialog->doneButton()));
    advance(0.1);
    settle();
    EXPECT_DOUBLE_EQ(dialog->containerView().center().y, rest);
    // The done button also ends editing, so no field keeps the focus.
    EXPECT_EQ(window_->firstResponder(), nullptr);
}

}  // namespace
}  // namespace vorn::testing
