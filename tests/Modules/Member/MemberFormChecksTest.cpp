// The checks of the member forms, each screen's variant of the weighted length, and the e-mail rule.
#include <gtest/gtest.h>

#include "Classes/Modules/Member/MemberFormChecks.h"
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "tests/Modules/Member/MemberTest.h"

namespace vorn::testing {
namespace {

using member::FormProblem;

// Runs tables of inputs through the weighted length, the e-mail rule and the checks of the login,
// registration, retrieval and password-change forms, without showing a screen. A form check
// answers with the first problem it meets or with nothing, so the order of its checks is part of
// what is tested. The length and e-mail rules need no set-up and are plain tests. The form checks
// use the member fixture, where a language text equals its key, so an expected problem can be
// written as that key.
class MemberFormChecksTest : public MemberTest {
  protected:
    // For problems whose text comes from the language table. Those with a fixed text are written
    // out as a FormProblem instead.
    static std::optional<FormProblem> keyed(const char* key) { return FormProblem{key, "确定"}; }
};

TEST(WeightedLengthTest, AsciiCountsHalfOthersOneAndBlankTextsAsTheVariantSays) {
    // The two expected values differ only for a text made up of blanks alone; beside other
    // characters a blank counts half a unit in both variants.
    struct Case {
        std::string text;
        std::int64_t blanksCountZero;
        std::int64_t blanksCount;
    };
    const std::string chinese10 = "一二三四五六七八九十";
    // The halves are added up first and rounded up once at the end: 21 letters give 10.5 and so
    // 11. Three blanks and a tab give 4 halves, which is 2, or 0 where blank texts count nothing.
    // Two blanks and one wide character give 1 + 1 = 2.
    const std::vector<Case> cases = {
        {"", 0, 0},
        {"   \t", 0, 2},
        {std::string(20, 'a'), 10, 10},
        {std::string(21, 'a'), 11, 11},
        {chinese10, 10, 10},
        {chinese10 + "十", 11, 11},
        {"一二三四五六七八九abc", 11, 11},  // nine wide units, then three halves rounded up
        {"  茶", 2, 2},                     // blanks count beside other text
        {"😀", 2, 2},                        // a surrogate pair is two wide units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(weightedLength(c.text, BlankText::CountsZero), c.blanksCountZero);
        EXPECT_EQ(weightedLength(c.text, BlankText::CountsBlanks), c.blanksCount);
    }
}

TEST(EmailRuleTest, PiecesAroundTheFirstAtAreLettersDigitsUnderscoresAndDashes) {
    struct Case {
        const char* text;
        bool passes;
    };
    const Case cases[] = {
        {"demo@tea.example.com", true},
        {"first.last@host", true},  // the dot may stand before the "@" only
        {"茶友@茶馆.中国", true},
        {"a_b-c@d-e.f_g", true},
        {"a@b", false},
        {"ab.com", false},
        {"a..b@c.d", false},
        {"@c.d", false},
        {"a@.d", false},
        {"a@c.", false},
        {"a+b@c.d", false},
        {"a b@c.d", false},
        {" a@c.d", false},
        {"a@c.d ", false},
        {"a@b@c.d", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(member::isEmailAddress(c.text), c.passes);
    }
}

TEST_F(MemberFormChecksTest, LoginChecksAccountThenPasswordThenItsLength) {
    struct Case {
        std::string account, password;
        std::optional<FormProblem> problem;
    };
    // Blank texts count as empty, and emptiness is tested before length. The length may be 6 to 16
    // with both ends allowed, hence the rows with 5, 6, 16 and 17 characters. With both fields
    // empty only the account is reported.
    const std::vector<Case> cases = {
        {"", "", keyed("CIRCLE_LOGIN_ACCOUNT_INPUT_TIPS")},
        {" \n", "secret1", keyed("CIRCLE_LOGIN_ACCOUNT_INPUT_TIPS")},
        {"demo", "", keyed("CIRCLE_LOGIN_PASSWORD_EMPTY_TIPS")},
        {"demo", "      ", keyed("CIRCLE_LOGIN_PASSWORD_EMPTY_TIPS")},  // six blanks: empty, not too short
        {"demo", "12345", keyed("CIRCLR_LOGIN_PASSWORD_LENGTH_TIPS")},
        {"demo", "123456", std::nullopt},
        {"demo", std::string(16, 'x'), std::nullopt},
        {"demo", std::string(17, 'x'), keyed("CIRCLR_LOGIN_PASSWORD_LENGTH_TIPS")},
        {" demo ", "123456", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account + "|" + c.password);
        EXPECT_EQ(member::checkLoginForm(c.account, c.password), c.problem);
    }
}

TEST_F(MemberFormChecksTest, RegistrationIsCheckedFieldByFieldInOrder) {
    // Passes each check; the rows below depart from it, so it has to stay valid when a rule
    // changes.
    const member::Registration valid{"13800001234", "茶友", "a@b.cn", "secret1", "secret1", true};
    // Applies the change to a copy, so the rows do not affect each other and a reported problem
    // can be put down to the field that was changed.
    const auto with = [&valid](auto change) {
        member::Registration form = valid;
        change(form);
        return form;
    };
    // The mobile number has two kinds of problem. A plus sign or a blank is a matter of format;
    // digits alone in the wrong shape, such as ten of them or a 0 in second place, get this text.
    const FormProblem wrongMobile{"请输入正确的电话号码", "确定"};
    struct Case {
        const char* what;
        member::Registration form;
        std::optional<FormProblem> problem;
    };
    // A nickname may weigh 10 at most: nine Chinese characters and "abc" make 9 + 1.5, rounded up
    // to 11, and are refused. For the e-mail, 26 letters plus the six characters of "@b.com" make
    // 32 and pass, while 27 letters make 33 and fail. The 16-character row sets both password
    // fields, because a confirmation left at "secret1" would be reported as a mismatch.
    const std::vector<Case> cases = {
        {"valid", valid, std::nullopt},
        {"all empty", member::Registration{}, keyed("CIRCLE_REGISTER_TEL_EMPTY_TIPS")},
        {"plus sign", with([](auto& f) { f.mobile = "+8613800001234"; }),
         keyed("CIRCLE_REGISTER_TEL_FORMAT_TIPS")},
        {"blank inside", with([](auto& f) { f.mobile = "138 0000 1234"; }),
         keyed("CIRCLE_REGISTER_TEL_FORMAT_TIPS")},
        {"second digit 0", with([](auto& f) { f.mobile = "10800001234"; }), wrongMobile},
        {"ten digits", with([](auto& f) { f.mobile = "1380000123"; }), wrongMobile},
        {"no nickname", with([](auto& f) { f.nickname = " "; }),
         keyed("CIRCLE_REGISTER_USERNAME_EMPTY_TIPS")},
        {"10 Chinese", with([](auto& f) { f.nickname = "一二三四五六七八九十"; }), std::nullopt},
        {"20 ASCII", with([](auto& f) { f.nickname = std::string(20, 'a'); }), std::nullopt},
        {"11 Chinese", with([](auto& f) { f.nickname = "一二三四五六七八九十一"; }),
         keyed("CIRCLE_REGISTER_USERNAME_LENGTH_TIPS")},
        {"21 ASCII", with([](auto& f) { f.nickname = std::string(21, 'a'); }),
         keyed("CIRCLE_REGISTER_USERNAME_LENGTH_TIPS")},
        {"9 Chinese 3 ASCII", with([](auto& f) { f.nickname = "一二三四五六七八九abc"; }),
         keyed("CIRCLE_REGISTER_USERNAME_LENGTH_TIPS")},
        {"no e-mail", with([](auto& f) { f.email = ""; }), keyed("CIRCLE_REGISTER_EMAIL_EMPTY_TIPS")},
        {"32 ASCII e-mail", with([](auto& f) { f.email = std::string(26, 'a') + "@b.com"; }), std::nullopt},
        {"33 ASCII e-mail", with([](auto& f) { f.email = std::string(27, 'a') + "@b.com"; }),
         keyed("CIRCLE_REGISTER_EMAIL_LENGTH_TIPS")},
        {"bad e-mail", with([](auto& f) { f.email = "a..b@c.d"; }),
         keyed("CIRCLE_REGISTER_EMAIL_FORMAT_TIPS")},
        {"no password", with([](auto& f) { f.password = ""; }), keyed("CIRCLE_REGISTER_PASSWORD_EMPTY_TIPS")},
        {"5 characters", with([](auto& f) { f.password = f.confirmation = "12345"; }),
         keyed("CIRCLR_REGISTER_PASSWORD_LENGTH_TIPS")},
        {"16 characters", with([](auto& f) { f.password = f.confirmation = std::string(16, 'p'); }),
         std::nullopt},
        {"17 characters", with([](auto& f) { f.password = f.confirmation = std::string(17, 'p'); }),
         keyed("CIRCLR_REGISTER_PASSWORD_LENGTH_TIPS")},
        {"no confirmation", with([](auto& f) { f.confirmation = ""; }),
         keyed("CIRCLE_REGISTER_CONFIRM_PASSWORD_EMPTY_TIPS")},
        {"case differs", with([](auto& f) { f.confirmation = "Secret1"; }),
         keyed("CIRCLE_REGISTER_UNMATCH_PASSWORD_TIPS")},
        {"not agreed", with([](auto& f) { f.agreed = false; }),
         FormProblem{"请阅读注册协议并同意后方可进行注册", "确定"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares the whole problem, so the button's text is checked along with the message.
        EXPECT_EQ(member::checkRegistrationForm(c.form), c.problem);
    }
}

TEST_F(MemberFormChecksTest, RetrievalAndPasswordChangeCheckInOrder) {
    EXPECT_EQ(member::checkRetrievalForm("  "), keyed("CIRCLE_FORGOT_PASSWORD_INPUT_EMAIL_TIPS"));
    // The leading blank is not trimmed, so this is a wrong format, whereas blanks alone count as
    // empty.
    EXPECT_EQ(member::checkRetrievalForm(" a@b.cn"), keyed("CIRCLE_REGISTER_EMAIL_FORMAT_TIPS"));
    EXPECT_EQ(member::checkRetrievalForm("a.b@cn"), std::nullopt);

    struct Case {
        const char *oldPassword, *newPassword, *confirmation;
        std::optional<FormProblem> problem;
    };
    // The fields are tested for emptiness in order, then the two new entries against each other,
    // then the new password's length. The comparison is exact, so a trailing blank is a mismatch;
    // "n" twice agrees and fails on its length alone. A new password equal to the old one is
    // accepted.
    const Case cases[] = {
        {"", "", "", keyed("CIRCLE_CHANGE_PASSWORD_OLD_EMPTY_TIPS")},
        {"old123", " ", "x", keyed("CIRCLE_CHANGE_PASSWORD_NEW_EMPTY_TIPS")},
        {"old123", "new123", "\n", keyed("CIRCLE_CHANGE_PASSWORD_CONFIRM_NEW_TIPS")},
        {"old123", "new123", "new123 ", keyed("CIRCLE_REGISTER_UNMATCH_PASSWORD_TIPS")},
        // A password the login form refuses would lock the member out.
        {"old123", "n", "n", keyed("CIRCLR_LOGIN_PASSWORD_LENGTH_TIPS")},
        {"old123", "old123", "old123", std::nullopt},
    };
    for (const Case& c : cases) {
        // The first text is made a std::string because two plain character pointers cannot be
        // joined with +.
        SCOPED_TRACE(std::string(c.oldPassword) + "|" + c.newPassword + "|" + c.confirmation);
        EXPECT_EQ(member::checkPasswordChangeForm(c.oldPassword, c.newPassword, c.confirmation), c.problem);
    }
}

}  // namespace
}  // namespace vorn::testing
