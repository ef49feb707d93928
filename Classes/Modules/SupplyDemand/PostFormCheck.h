// The checks a post passes before it is sent, in the order the member is told of them: a title, at most
// 20 display units long; a phone number of digits only; a text, at most 100 units long. Blank means
// nothing but white space and line breaks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::supplydemand {

inline constexpr std::int64_t kTitleUnitLimit = 20;
inline constexpr std::int64_t kTextUnitLimit = 100;

// The alert that stops a post: its title and message (language texts already looked up).
struct FormProblem {
    std::string title;
    std::string message;

    friend bool operator==(const FormProblem&, const FormProblem&) = default;
};

// The first check the form fails; none when the post may go.
std::optional<FormProblem> checkPostForm(std::string_view title, std::string_view phone,
                                         std::string_view text);

// The alert of a title over its length limit.
FormProblem titleTooLong();

}  // namespace vorn::supplydemand
