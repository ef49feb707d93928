// The form's field views, built from description records as the form screens build them.
#include <gtest/gtest.h>

#include "Classes/Modules/FlexiForm/FlexiFormFields.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormCameraView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormCheckBoxView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormDateView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormGroupView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormRadioView.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormTextViews.h"
#include "Classes/Modules/FlexiForm/VornFlexiFormTitleView.h"
#include "Classes/Screens/PlainText.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/Modules/ModuleScreenTest.h"

namespace vorn::testing {
namespace {

using namespace vorn::form;

// Records what the views tell their form screen.
struct RecordingDelegate final : VornFlexiFormDelegate {
    // Radio and check box taps add to one counter, so a test that presses both kinds reads their
    // sum.
    void vornFlexiFormRadioViewAction() override { ++choiceTaps; }
    void vornFlexiFormCheckBoxViewAction() override { ++choiceTaps; }
    // Only keeps the sheet handed over. A second press replaces the pointer, so a test that
    // compares two sheets has to copy the first one before it.
    void vornFlexiFormDateView(VornFlexiFormDateView& /*view*/,
                               const std::shared_ptr<VornDatePicker>& sheet) override {
        shownSheet = sheet;
    }
    void excuteTakePhotoAction(VornFlexiFormCameraView& /*view*/) override { photoAsks.emplace_back("take"); }
    void excuteUploadPhotoAction(VornFlexiFormCameraView& /*view*/) override {
        photoAsks.emplace_back("album");
    }
    void appFlexiFormGroupViewAction(const Dictionary& record) override { openedRows.push_back(record); }

    int choiceTaps = 0;
    std::shared_ptr<VornDatePicker> shownSheet;
    std::vector<std::string> photoAsks;
    std::vector<Dictionary> openedRows;
};

// Builds a description record like the server's. The extra keys are merged last and so win over
// the three basic ones; an extra that is no object, as when the argument is left out, is skipped.
Dictionary field(std::string_view type, std::string_view label, int required = 0, Dictionary extra = {}) {
    Dictionary record = {{"inputType", type}, {"inputLabel", label}, {"inputRequired", required}};
    if (extra.is_object()) {
        record.update(extra);
    }
    return record;
}

// Fires the control's action directly, with no touch passing through a window, so a view can be
// pressed without being laid out on a screen.
void press(platform::Control& control) {
    control.sendActions(platform::ControlEvent::TouchUpInside);
}

class FieldViewsTest : public ModuleScreenTest {
  protected:
    void SetUp() override {
        ModuleScreenTest::SetUp();
        window_ = std::make_shared<platform::Window>();
        window_->makeKeyAndVisible();
    }
    // The "%@" stands for the field's title: a bad value in "邮箱" reads "邮箱格式错误".
    Dictionary languageTexts() const override {
        Dictionary texts = ModuleScreenTest::languageTexts();
        texts["FLEXIFORM_CHECK_WRONGFMT"] = "%@格式错误";
        texts["DONE_STRING"] = "完成";
        return texts;
    }

    // Takes the same path as a form: the record's type picks the kind, and the kind picks the view
    // class. The one position goes to both members of the layout, so a test need not know which of
    // them its kind reads. The record has to be of a known kind.
    std::shared_ptr<VornFlexiFormBaseView> make(const Dictionary& record,
                                                std::int32_t position = kTitleLeft) {
        const auto kind = fieldKindOf(record);
        EXPECT_TRUE(kind.has_value());
        return makeFieldView(record, *kind, FieldLayout{position, position}, &delegate_);
    }
    // Gives null when the record's kind builds another class, so the type in the record and the
    // template argument have to agree.
    template <typename View>
    std::shared_ptr<View> makeAs(const Dictionary& record, std::int32_t position = kTitleLeft) {
        return std::dynamic_pointer_cast<View>(make(record, position));
    }

    // The views get its bare address. As a member of the fixture it outlives the views, which are
    // locals of the test bodies.
    RecordingDelegate delegate_;
};

TEST_F(FieldViewsTest, EveryKindHasItsHeightBesideAndBelowItsTitle) {
    // Putting the title above adds 30 points to each kind but the camera, which grows by 33, from
    // 52 to 85. Three check box options fill two rows of 40, hence 80 beside the title and 110
    // below it. The radio has the same height with three options as with five, though five are
    // chosen in a sheet.
    struct Case {
        Dictionary record;
        double beside;
        double above;
    };
    const Dictionary options = {{"inputValue", "A_B_C"}};
    const std::vector<Case> cases = {
        {field("text", "姓名"), 40, 70},
        {field("email", "邮箱"), 40, 70},
        {field("numeral", "数量"), 40, 70},
        {field("textarea", "说明"), 100, 130},
        {field("radio", "性别", 0, options), 40, 70},
        {field("radio", "城市", 0, {{"inputValue", "a_b_c_d_e"}}), 40, 70},
        {field("checkbox", "爱好", 0, options), 80, 110},
        {field("date", "日期"), 40, 70},
        {field("time", "时间"), 40, 70},
        {field("camera", "照片"), 52, 85},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.record.dump());
        EXPECT_EQ(make(each.record, kTitleLeft)->frame().height(), each.beside);
        EXPECT_EQ(make(each.record, kTitleAbove)->frame().height(), each.above);
    }
    // An unknown type gives no kind instead of a default one, which lets a form leave the record
    // out.
    EXPECT_FALSE(fieldKindOf(field("video", "x")).has_value());
    EXPECT_EQ(fieldKindOf(field("intro_button", "x")), kIntroButton);
}

// The title counts 14 points a character and the star stands 10 points after it: two characters
// give 28 + 10 = 38. Eight characters would give 122, so beside the input the star stops at 72 and
// the title is cut to 62, keeping the same gap of 10.
TEST_F(FieldViewsTest, RequiredTitleHasARedStarClampedAt72Points) {
    const auto shortTitle = make(field("text", "姓名", 1));
    ASSERT_NE(shortTitle->starLabel(), nullptr);
    EXPECT_EQ(shortTitle->starLabel()->text(), "*");
    EXPECT_EQ(shortTitle->starLabel()->frame().x(), 28 + 10);
    EXPECT_EQ(shortTitle->titleLable().frame().width(), 70);

    const auto longTitle = make(field("text", "很长的联系人姓名", 1));
    EXPECT_EQ(longTitle->starLabel()->frame().x(), 72);
    EXPECT_EQ(longTitle->titleLable().frame().width(), 62);

    // Above the input there is room, so nothing is clamped: the star stands at 8 * 14 + 10 = 122.
    const auto above = make(field("textarea", "很长的联系人姓名", 1), kTitleAbove);
    EXPECT_EQ(above->starLabel()->frame().x(), 8 * 14 + 10);
    EXPECT_EQ(above->titleLable().frame().width(), 8 * 14);
    EXPECT_EQ(above->starLabel()->frame().y(), 0);

    EXPECT_EQ(make(field("text", "备注"))->starLabel(), nullptr);
}

TEST_F(FieldViewsTest, InlineRadioStartsOnItsFirstOptionAndKeepsOneChoice) {
    const auto radio = makeAs<VornFlexiFormRadioView>(field("radio", "性别", 1, {{"inputValue", "A_B_C"}}));
    ASSERT_FALSE(radio->isListForm());
    // Without a tap the first option already counts as chosen, so a required inline radio passes
    // its check from the start.
    EXPECT_EQ(radio->sendValue(), "A");
    press(*radio->optionButtons()[2]);
    EXPECT_EQ(radio->sendValue(), "C");
    EXPECT_TRUE(radio->optionButtons()[2]->isSelected());
    EXPECT_FALSE(radio->optionButtons()[0]->isSelected());
    // A tap on the chosen option does not clear it, unlike in a check box, but the delegate still
    // hears of it: two presses, two calls.
    press(*radio->optionButtons()[2]);
    EXPECT_EQ(radio->sendValue(), "C");
    EXPECT_EQ(delegate_.choiceTaps, 2);
    // A reset goes back to the first option, not to no choice, so the required check still passes
    // afterwards.
    radio->resetView();
    EXPECT_EQ(radio->sendValue(), "A");
    EXPECT_EQ(radio->isValidateChoseValue(), "");
}

TEST_F(FieldViewsTest, RadioOfFourOrMoreOptionsChoosesInASheet) {
    const auto radio =
        makeAs<VornFlexiFormRadioView>(field("radio", "城市", 1, {{"inputValue", "北京_上海_北京_广州"}}));
    // Three options stand inline, four make a list. The list form starts with nothing chosen, so
    // here the required check does fail.
    ASSERT_TRUE(radio->isListForm());
    EXPECT_FALSE(radio->sendValue().has_value());
    EXPECT_EQ(radio->isValidateChoseValue(), "城市不能为空");

    press(*radio->selectButton());
    ASSERT_NE(radio->sheet(), nullptr);
    EXPECT_EQ(radio->sheet()->title(), "城市");
    // The cancel button takes index 0, so an option's button index is its place in the list plus
    // one.
    EXPECT_EQ(radio->sheet()->buttonTitleAtIndex(0), "取消");
    radio->sheet()->dismissWithClickedButtonIndex(3);  // the second "北京"
    EXPECT_EQ(radio->sendValue(), "北京");
    EXPECT_EQ(radio->selectButton()->currentTitle(), "北京");

    // Cancelling leaves the earlier choice as it was.
    press(*radio->selectButton());
    radio->sheet()->dismissWithClickedButtonIndex(0);
    EXPECT_EQ(radio->sendValue(), "北京");

    // The list form has no first option to fall back on: its value goes back to none and its
    // button loses the title.
    radio->resetView();
    EXPECT_FALSE(radio->sendValue().has_value());
    EXPECT_EQ(radio->selectButton()->currentTitle(), "");

    // Far more options than tags could tell apart.
    std::string many;
    // Only the first entry goes without a leading underscore, giving "o0_o1_o2" and so on up to
    // "o119".
    for (int index = 0; index < 120; ++index) {
        many += (index ? "_o" : "o") + std::to_string(index);
    }
    auto large = makeAs<VornFlexiFormRadioView>(field("radio", "编号", 0, {{"inputValue", many}}));
    press(*large->selectButton());
    // Button 101 is the option at place 100, as button 0 cancels.
    large->sheet()->dismissWithClickedButtonIndex(101);
    EXPECT_EQ(large->sendValue(), "o100");

    // A field that goes while its sheet shows is no longer told of the choice.
    press(*large->selectButton());
    // The sheet's address is taken while the field can still hand it out. The sheet has to outlive
    // the field, and the dismissal after it has to return without reaching the field that is gone;
    // no value is left to compare.
    platform::ActionSheet* const left = large->sheet();
    large.reset();
    left->dismissWithClickedButtonIndex(1);
}

TEST_F(FieldViewsTest, CheckBoxSendsItsChoicesInTheOrderChosen) {
    const auto box =
        makeAs<VornFlexiFormCheckBoxView>(field("checkbox", "爱好", 1, {{"inputValue", "A_B_C_A"}}));
    // This refers into the box, so the later checks read the current buttons and not a copy.
    const auto& options = box->options();
    ASSERT_EQ(options.size(), 4U);
    // Two options share a row of 40 points: the second starts where the first one ends, and the
    // third opens the next row.
    EXPECT_EQ(options[1].button->frame().x(), options[0].button->frame().width());
    EXPECT_EQ(options[2].button->frame().y(), 40);
    EXPECT_FALSE(box->sendValue().has_value());

    press(*options[2].button);
    press(*options[0].button);
    press(*options[1].button);
    EXPECT_EQ(box->sendValue(), "C_A_B");
    EXPECT_TRUE(options[0].button->isSelected());
    // A second tap takes the option out from the middle and the others keep their order: "C_A_B"
    // becomes "C_B".
    press(*options[0].button);
    EXPECT_EQ(box->sendValue(), "C_B");
    // The second "A" is an option of its own.
    press(*options[3].button);
    EXPECT_EQ(box->sendValue(), "C_B_A");
    // Choices are told apart by option, not by text: the first "A" stays off while the last one is
    // on.
    EXPECT_FALSE(options[0].button->isSelected());
    // Chosen at this point are the options 2, 1 and 3, so one more tap on each empties the list,
    // and the value becomes none instead of an empty string.
    for (std::size_t index : {2, 1, 3}) {
        press(*options[index].button);
    }
    EXPECT_FALSE(box->sendValue().has_value());
    EXPECT_EQ(box->isValidateChoseValue(), "爱好不能为空");
    press(*options[1].button);
    box->resetView();
    EXPECT_FALSE(box->sendValue().has_value());
    EXPECT_FALSE(options[1].button->isSelected());
    // Taps that clear an option count too: 3 + 1 + 1 + 3 + 1 = 9. The reset adds none.
    EXPECT_EQ(delegate_.choiceTaps, 9);
}

TEST_F(FieldViewsTest, DateAndTimeSheetsOpenOnTheValueShown) {
    const auto date = makeAs<VornFlexiFormDateView>(field("date", "日期", 1));
    EXPECT_EQ(date->isRequiredNullValue(), "日期不能为空");
    // Writing the label stands in for a date picked earlier; the sheet is to open on the label's
    // text.
    date->dateLabel().setText("2024-03-05");
    press(date->pickButton());
    ASSERT_NE(delegate_.shownSheet, nullptr);
    EXPECT_EQ(delegate_.shownSheet->timePicker().date(), *platform::parseDate("2024-03-05", "yyyy-MM-dd"));
    // Holding the first sheet keeps it alive, so the second one cannot reuse its address and pass
    // for the same.
    const auto first = delegate_.shownSheet;
    press(date->pickButton());
    EXPECT_NE(delegate_.shownSheet, first);  // a new sheet every time
    // Copies the label's text into the value to send. After the reset that value is an empty
    // string, not none as with the choice fields.
    date->configureSendValue();
    EXPECT_EQ(date->sendValue(), "2024-03-05");
    EXPECT_EQ(date->isRequiredNullValue(), "");
    date->resetView();
    EXPECT_EQ(date->sendValue(), "");

    const auto time = makeAs<VornFlexiFormDateView>(field("time", "时间"));
    EXPECT_EQ(time->pickMode(), 0);
    press(time->pickButton());
    ASSERT_NE(dynamic_cast<VornTimePicker*>(delegate_.shownSheet.get()), nullptr);
    // With no time shown the sheet opens on the present moment. The comparison is exact, so the
    // run loop's clock must stand still between the press and this line.
    EXPECT_EQ(delegate_.shownSheet->timePicker().date(), platform::RunLoop::main().clock().wallNow());
    time->dateLabel().setText("08:30");
    press(time->pickButton());
    // "08:30" names no day, so only the hour and minute are compared.
    EXPECT_EQ(platform::formatDate(delegate_.shownSheet->timePicker().date(), "HH:mm"), "08:30");
}

TEST_F(FieldViewsTest, PhotoFieldAsksTheScreenAndSendsOneBlankAfterAReset) {
    const auto camera = makeAs<VornFlexiFormCameraView>(field("camera", "照片", 1));
    // A photo field never touched has no value, while one that was reset holds a single blank.
    // Code that looks for a missing photo has to know both.
    EXPECT_FALSE(camera->sendValue().has_value());
    EXPECT_EQ(camera->takeButton().currentTitle(), "拍照");
    press(camera->takeButton());
    press(camera->uploadButton());
    EXPECT_EQ(delegate_.photoAsks, (std::vector<std::string>{"take", "album"}));
    // Sets the address directly, as if an upload had ended, so that the reset has something to
    // clear.
    camera->setSendValue("http://host/p.jpg");
    camera->resetView();
    EXPECT_EQ(camera->sendValue(), " ");
}

TEST_F(FieldViewsTest, TextValidationAndSendValues) {
    // One row for each rule. An optional text or email field left empty sends two blanks, and so
    // does an email of only blanks, while a text area keeps the three blanks typed. A required
    // field sends what it holds, and a numeral never edited has no value at all. An email needs a
    // dot somewhere, not necessarily after the "@": "a.b@c" passes and "ab@c" does not.
    struct Case {
        Dictionary record;
        std::optional<std::string> typed;  // none: never edited
        std::string message;
        std::optional<std::string> sent;
    };
    // The limit counts wide characters: a limit of 10 allows 20 units, where a Chinese character
    // takes two and a Latin letter one. Ten Chinese characters fit exactly, and one more "a" makes
    // 21 and is refused.
    const Dictionary limit10 = {{"inputLimitLen", 10}};
    const std::vector<Case> cases = {
        {field("text", "备注"), std::nullopt, "", "  "},
        {field("email", "邮箱"), "   ", "", "  "},
        {field("textarea", "说明"), "", "", "  "},
        {field("textarea", "说明"), "   ", "", "   "},
        {field("text", "姓名", 1), "", "姓名不能为空", ""},
        {field("text", "姓名", 1), "  ", "", "  "},
        {field("numeral", "数量", 1), "  ", "数量格式错误", "  "},
        {field("numeral", "数量", 1), std::nullopt, "数量不能为空", std::nullopt},
        {field("numeral", "数量", 1), "007", "", "007"},
        {field("numeral", "数量", 0), "-7", "数量格式错误", "-7"},
        {field("numeral", "数量", 0), "1.5", "数量格式错误", "1.5"},
        {field("numeral", "数量", 0), "1 5", "数量格式错误", "1 5"},
        {field("email", "邮箱", 1), "a.b@c", "", "a.b@c"},
        {field("email", "邮箱", 1), "ab@c", "邮箱格式错误", "ab@c"},
        {field("email", "邮箱", 1), "a..b@c.d", "邮箱格式错误", "a..b@c.d"},
        {field("email", "邮箱", 1), "a@.c", "邮箱格式错误", "a@.c"},
        {field("email", "邮箱", 1), "a@b@c.d", "邮箱格式错误", "a@b@c.d"},
        {field("email", "邮箱", 1), "a+b@c.d", "邮箱格式错误", "a+b@c.d"},
        {field("email", "邮箱", 1), "张三@例子.中国", "", "张三@例子.中国"},
        {field("text", "姓名", 1, limit10), "一二三四五六七八九十", "", "一二三四五六七八九十"},
        {field("text", "姓名", 1, limit10), std::string(20, 'a'), "", std::string(20, 'a')},
        {field("text", "姓名", 1, limit10), std::string(21, 'a'), "姓名不能超过20个字符",
         std::string(21, 'a')},
        {field("textarea", "说明", 0, limit10), "一二三四五六七八九十a", "说明不能超过20个字符",
         "一二三四五六七八九十a"},
        // Without a limit, any length passes.
        {field("text", "姓名", 1), std::string(500, 'a'), "", std::string(500, 'a')},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.record.dump() + " typed " + each.typed.value_or("(never)"));
        const auto view = std::dynamic_pointer_cast<VornFlexiFormTextInputView>(make(each.record));
        ASSERT_NE(view, nullptr);
        // A field never edited skips both steps, which sets it apart from one where an empty text
        // was typed.
        if (each.typed) {
            view->input().setText(*each.typed);
            view->configureSendValue();
        }
        EXPECT_EQ(view->isValidateValue(), each.message);
        // A refused value is still handed out, "-7" for example, so the caller has to run the
        // check before it sends.
        EXPECT_EQ(view->sendValue(), each.sent);
    }
}

// The same form with the wrong-format text taken out of the language table.
class FieldViewsWithoutFormatTextTest : public FieldViewsTest {
  protected:
    Dictionary languageTexts() const override {
        Dictionary texts = FieldViewsTest::languageTexts();
        texts.erase("FLEXIFORM_CHECK_WRONGFMT");
        return texts;
    }
};

TEST_F(FieldViewsWithoutFormatTextTest, StillRefusesABadValue) {
    const auto view = makeAs<VornFlexiFormFieldView>(field("email", "邮箱", 1));
    view->contentField().setText("nobody");
    view->configureSendValue();
    // The wording differs from the fixture's "格式错误", which shows that the message comes from the
    // view's own fallback.
    EXPECT_EQ(view->isValidateValue(), "邮箱格式不正确");
}

TEST_F(FieldViewsTest, TextAreaDoneKeepsTheKeyboardAboveItsLimit) {
    const auto area =
        makeAs<VornFlexiFormTextAreaView>(field("textarea", "说明", 0, {{"inputLimitLen", 10}}));
    EXPECT_EQ(area->doneButton().currentTitle(), "完成");
    // A limit of 10 allows 20 Latin letters, so 21 is the first length refused and 20, further
    // down, the last one accepted.
    area->contentView().setText(std::string(21, 'a'));
    press(area->doneButton());
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->title(), "提示");
    EXPECT_EQ(visibleAlert()->message(), "说明不能超过10个字符");
    // The alert has to go first; otherwise the last check would find this one and not the absence
    // of a new one.
    visibleAlert()->dismissWithClickedButtonIndex(0);
    area->contentView().setText(std::string(20, 'a'));
    press(area->doneButton());
    EXPECT_EQ(visibleAlert(), nullptr);
}

TEST_F(FieldViewsTest, OptionListsSplitAndJoinAtUnderscores) {
    const auto radio = makeAs<VornFlexiFormRadioView>(field("radio", "x", 0, {{"inputValue", "A__B"}}));
    // Two underscores in a row enclose an empty option, which keeps its place.
    EXPECT_EQ(radio->valueList(), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_EQ(VornFlexiFormBaseView::pareseValueList({"a", "b", "c"}), "a_b_c");
    // Joining is not the exact reverse of splitting: a leading empty entry leaves no underscore
    // behind.
    EXPECT_EQ(VornFlexiFormBaseView::pareseValueList({"", "b"}), "b");
    EXPECT_FALSE(VornFlexiFormBaseView::pareseValueList({}).has_value());
    // A radio whose record has no options builds no buttons and has no first option to start on.
    const auto none = makeAs<VornFlexiFormRadioView>(field("radio", "x"));
    EXPECT_TRUE(none->optionButtons().empty());
    EXPECT_FALSE(none->sendValue().has_value());
}

TEST_F(FieldViewsTest, GroupRowsStandTogetherAndOpenTheirRecord) {
    VornFlexiFormGroupView group({0, 10, 320, 0}, field("intro_button", "须知"));
    // Built directly and not through makeFieldView, the group has to be given its delegate by
    // hand.
    group.setDelegate(&delegate_);
    group.addRow(field("intro_button", "流程"));
    group.addRow(field("intro_button", "费用"));
    EXPECT_EQ(group.valueCount(), 3);
    // The first row takes 45 points and each further one 46, its separator included: 45 + 92 =
    // 137. The separators therefore stand at 45 and at 45 + 46 = 91.
    EXPECT_EQ(group.frame().height(), 45 + 46 * 2);
    ASSERT_EQ(group.separators().size(), 2U);
    EXPECT_EQ(group.separators()[0]->frame().y(), 45);
    EXPECT_EQ(group.separators()[1]->frame().y(), 91);
    // Row 2 is the last one added. Its own record has to reach the delegate, not that of the row
    // which opened the group.
    press(*group.rowButtons()[2]);
    ASSERT_EQ(delegate_.openedRows.size(), 1U);
    EXPECT_EQ(platform::stringForKey(delegate_.openedRows[0], "inputLabel"), "费用");
}

TEST_F(FieldViewsTest, TextBlockDecodesEntitiesOnceEachInOrder) {
    // "&amp;" is decoded before "&lt;" and "&gt;", so text escaped twice comes out as plain
    // brackets: "&amp;lt;" to "&lt;" to "<".
    EXPECT_EQ(screens::decodeCommonEntities("&amp;lt;b&amp;gt;"), "<b>");
    EXPECT_EQ(screens::decodeCommonEntities(
                  "&quot;a&quot;&nbsp;&middot;&hellip;&ldquo;&rdquo;&lsquo;&rsquo;&apos;"),
              "\"a\"·……“”‘’'");
    // "&quot;" has had its turn before "&amp;" is decoded, so the one that appears then stays as
    // it is. A changed order would change this result.
    EXPECT_EQ(screens::decodeCommonEntities("&amp;quot;"), "&quot;");
    VornFlexiFormTitleView block(
        {0, 0, 320, 0}, field("intro_form", "", 0, {{"formDesc", "说明&amp;lt;script&amp;gt;"}}), false);
    // The tag is shown as text: the label reads no markup but its colour runs.
    EXPECT_EQ(block.valueLable().displayedText(), "说明<script>");
    EXPECT_GT(block.frame().height(), 0);
    // The block has no height of its own: it takes that of the label once the decoded text is laid
    // out.
    EXPECT_EQ(block.frame().height(), block.valueLable().frame().height());
}

}  // namespace
}  // namespace vorn::testing
