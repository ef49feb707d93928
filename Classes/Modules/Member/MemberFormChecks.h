// The checks of the member forms, in the order the member is told of them; each answers the first
// problem, or none when the form may go. "Blank" means nothing left after trimming white space and line
// breaks; every text is checked as typed, never trimmed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::member {

// The alert that stops a form: the message, one button and a title, mostly empty (language texts looked
// up).
struct FormProblem {
    std::string message;
    std::string button;
    std::string title;

    friend bool operator==(const FormProblem&, const FormProblem&) = default;
};

// Shows the problem in an alert that no one answers.
void showProblem(const FormProblem& problem);

// The login's rule for a password, also applied to a new password: 6 to 16 UTF-16 code units.
bool isPasswordLengthAllowed(std::string_view password);

// Whether the text is an e-mail address: an "@" and a "."; the parts before and after the first "@",
// each split at every ".", have no empty piece, and every piece holds only letters, marks and digits of
// any script, "_" and "-".
bool isEmailAddress(std::string_view text);

std::optional<FormProblem> checkLoginForm(std::string_view account, std::string_view password);

struct Registration {
    std::string mobile;
    std::string nickname;
    std::string email;
    std::string password;
    std::string confirmation;
    bool agreed = false;
};
std::optional<FormProblem> checkRegistrationForm(const Registration& form);

std::optional<FormProblem> checkRetrievalForm(std::string_view email);

std::optional<FormProblem> checkPasswordChangeForm(std::string_view oldPassword, std::string_view newPassword,
                                                   std::string_view confirmation);

// A nickname: not blank, at most 10 weighted units (blanks count).
std::optional<FormProblem> checkNicknameForm(std::string_view nickname);

// Feedback: the subject, at most 20 weighted units when sent (16 on the Return key), and the description,
// at most 100; a text of blanks alone weighs nothing.
inline constexpr std::int64_t kSubjectLimitOnReturn = 16;
inline constexpr std::int64_t kSubjectLimit = 20;
inline constexpr std::int64_t kDescriptionLimit = 100;
std::optional<FormProblem> checkFeedbackForm(std::string_view subject, std::string_view description);
// The alerts of a subject or description over its limit.
FormProblem subjectTooLong();
FormProblem descriptionTooLong();

}  // namespace vorn::member
