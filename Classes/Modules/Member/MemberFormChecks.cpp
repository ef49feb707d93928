/*
 * Checks the input of the member forms before it is used. Each form check runs its tests in a
 * fixed order and returns the first problem found, or nullopt when the form passes, so the user is
 * told one thing at a time. The checks show nothing themselves; showProblem() turns a result into
 * an alert. Password length, email shape and nickname rules sit in shared functions, so the forms
 * that use them agree.
 */
#include "Classes/Modules/Member/MemberFormChecks.h"

#include <cstdint>

#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"

namespace vorn::member {
namespace {

// Both bounds are inclusive: lengths 6 and 16 pass, 5 and 17 do not.
constexpr std::size_t kShortestPassword = 6;
constexpr std::size_t kLongestPassword = 16;
// This limit and the email's are compared with weightedLength(), not with a count of bytes. A text
// exactly at the limit passes.
constexpr std::int64_t kLongestNickname = 10;
constexpr std::int64_t kLongestEmail = 16;
// The fixed texts of the registration, in Chinese whatever the language.
constexpr const char* kWrongMobileText = "请输入正确的电话号码";
constexpr const char* kAgreementText = "请阅读注册协议并同意后方可进行注册";
constexpr const char* kFixedButton = "确定";

// Builds a problem from one language entry and the usual confirm button; the third value is left
// out.
FormProblem problem(std::string_view key) {
    return {screens::languageText(key), screens::languageText("CONFIRM_STRING")};
}

bool hasOnlyNamePieces(std::string_view part) {
    for (const std::string& piece : platform::split(part, ".")) {
        // Letters, marks and digits of any script are accepted, besides "_" and "-". The "+" asks
        // for at least one character, so an empty piece does not match.
        if (!platform::regexMatches(piece, "[\\p{L}\\p{M}\\p{N}_\\-]+")) {
            return false;
        }
    }
    return true;
}

}  // namespace

void showProblem(const FormProblem& problem) {
    std::make_shared<platform::AlertView>(problem.title, problem.message, nullptr, problem.button)->show();
}

bool isPasswordLengthAllowed(std::string_view password) {
    // Counts UTF-16 units rather than bytes: six Chinese characters are 18 bytes in UTF-8 but have
    // length 6 and pass. The byte count serves only when no UTF-16 length can be given.
    const std::size_t length = utf16LengthOfUtf8(password).value_or(password.size());
    return length >= kShortestPassword && length <= kLongestPassword;
}

bool isEmailAddress(std::string_view text) {
    const std::size_t at = text.find('@');
    // The dot may stand on either side of the "@": "a.b@c" gets past this test and is then checked
    // as "a.b" and "c". The split is at the first "@", so a second one would stay in the right
    // part.
    if (at == std::string_view::npos || text.find('.') == std::string_view::npos) {
        return false;
    }
    return hasOnlyNamePieces(text.substr(0, at)) && hasOnlyNamePieces(text.substr(at + 1));
}

std::optional<FormProblem> checkLoginForm(std::string_view account, std::string_view password) {
    if (platform::isBlank(account)) {
        return problem("CIRCLE_LOGIN_ACCOUNT_INPUT_TIPS");
    }
    if (platform::isBlank(password)) {
        return problem("CIRCLE_LOGIN_PASSWORD_EMPTY_TIPS");
    }
    if (!isPasswordLengthAllowed(password)) {
        return problem("CIRCLR_LOGIN_PASSWORD_LENGTH_TIPS");
    }
    return std::nullopt;
}

std::optional<FormProblem> checkRegistrationForm(const Registration& form) {
    if (platform::isBlank(form.mobile)) {
        return problem("CIRCLE_REGISTER_TEL_EMPTY_TIPS");
    }
    // Two steps give two texts: "12a" fails here as not all digits, while "12345" passes here and
    // fails the next test, which wants 11 digits starting with 1 and a second digit other than 0.
    if (!platform::regexMatches(form.mobile, "^([0-9]\\d*)$")) {
        return problem("CIRCLE_REGISTER_TEL_FORMAT_TIPS");
    }
    if (!platform::regexMatches(form.mobile, "^(1[1-9]\\d{9})$")) {
        return FormProblem{kWrongMobileText, kFixedButton};
    }
    // The nickname's problem is passed on unchanged, so the registration and a separate nickname
    // check give the same texts.
    if (auto nicknameProblem = checkNicknameForm(form.nickname)) {
        return nicknameProblem;
    }
    if (platform::isBlank(form.email)) {
        return problem("CIRCLE_REGISTER_EMAIL_EMPTY_TIPS");
    }
    if (weightedLength(form.email, BlankText::CountsBlanks) > kLongestEmail) {
        return problem("CIRCLE_REGISTER_EMAIL_LENGTH_TIPS");
    }
    if (!isEmailAddress(form.email)) {
        return problem("CIRCLE_REGISTER_EMAIL_FORMAT_TIPS");
    }
    if (platform::isBlank(form.password)) {
        return problem("CIRCLE_REGISTER_PASSWORD_EMPTY_TIPS");
    }
    if (!isPasswordLengthAllowed(form.password)) {
        return problem("CIRCLR_REGISTER_PASSWORD_LENGTH_TIPS");
    }
    if (platform::isBlank(form.confirmation)) {
        return problem("CIRCLE_REGISTER_CONFIRM_PASSWORD_EMPTY_TIPS");
    }
    if (form.confirmation != form.password) {
        return problem("CIRCLE_REGISTER_UNMATCH_PASSWORD_TIPS");
    }
    // Tested last, so the agreement text appears only once all the fields are in order.
    if (!form.agreed) {
        return FormProblem{kAgreementText, kFixedButton};
    }
    return std::nullopt;
}

std::optional<FormProblem> checkNicknameForm(std::string_view nickname) {
    if (platform::isBlank(nickname)) {
        return problem("CIRCLE_REGISTER_USERNAME_EMPTY_TIPS");
    }
    if (weightedLength(nickname, BlankText::CountsBlanks) > kLongestNickname) {
        return problem("CIRCLE_REGISTER_USERNAME_LENGTH_TIPS");
    }
    return std::nullopt;
}

FormProblem subjectTooLong() {
    return {screens::languageText("FORM_CHECK_TITLE"), screens::languageText("CONFIRM_STRING"),
            screens::languageText("TIP_STRING")};
}

FormProblem descriptionTooLong() {
    return {screens::languageText("FORM_CHECK_CONTENT"), screens::languageText("CONFIRM_STRING"),
            screens::languageText("TIP_STRING")};
}

std::optional<FormProblem> checkFeedbackForm(std::string_view subject, std::string_view description) {
    if (platform::isBlank(subject)) {
        return FormProblem{"", screens::languageText("CONFIRM_STRING"),
                           screens::languageText("INPUT_TITLE_PLACEHOLDER")};
    }
    // Weighs blanks in a different mode from the nickname and email checks; the description below
    // uses this mode too.
    if (weightedLength(subject, BlankText::CountsZero) > kSubjectLimit) {
        return subjectTooLong();
    }
    if (platform::isBlank(description)) {
        return FormProblem{"", screens::languageText("CONFIRM_STRING"),
                           screens::languageText("INPUT_DESC_PLACEHOLDER")};
    }
    if (weightedLength(description, BlankText::CountsZero) > kDescriptionLimit) {
        return descriptionTooLong();
    }
    return std::nullopt;
}

// Only presence and shape are tested; the registration's length limit for emails is not applied
// here.
std::optional<FormProblem> checkRetrievalForm(std::string_view email) {
    if (platform::isBlank(email)) {
        return problem("CIRCLE_FORGOT_PASSWORD_INPUT_EMAIL_TIPS");
    }
    if (!isEmailAddress(email)) {
        return problem("CIRCLE_REGISTER_EMAIL_FORMAT_TIPS");
    }
    return std::nullopt;
}

// The new password keeps to the login's length rule: one the login form refuses would lock the member
// out of the account.
std::optional<FormProblem> checkPasswordChangeForm(std::string_view oldPassword, std::string_view newPassword,
                                                   std::string_view confirmation) {
    if (platform::isBlank(oldPassword)) {
        return problem("CIRCLE_CHANGE_PASSWORD_OLD_EMPTY_TIPS");
    }
    if (platform::isBlank(newPassword)) {
        return problem("CIRCLE_CHANGE_PASSWORD_NEW_EMPTY_TIPS");
    }
    if (platform::isBlank(confirmation)) {
        return problem("CIRCLE_CHANGE_PASSWORD_CONFIRM_NEW_TIPS");
    }
    // The match is tested before the length, so two different short entries are reported as
    // unmatched, and a five-character password typed twice alike as having the wrong length. The
    // old password is only tested for being blank.
    if (newPassword != confirmation) {
        return problem("CIRCLE_REGISTER_UNMATCH_PASSWORD_TIPS");
    }
    if (!isPasswordLengthAllowed(newPassword)) {
        return problem("CIRCLR_LOGIN_PASSWORD_LENGTH_TIPS");
    }
    return std::nullopt;
}

}  // namespace vorn::member
