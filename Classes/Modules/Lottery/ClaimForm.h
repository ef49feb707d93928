// The checks of the prize-claim form: a name of at most 16 units and a mainland mobile number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn::lottery {

inline constexpr int kLongestNameUnits = 16;

// A name's length in display units (DisplayUnits.h): each non-blank character outside ASCII counts 1;
// ASCII characters and blanks count one half each, their halves summed and rounded up.
int nameUnits(std::string_view name);

// Whether the number is an 11-digit mobile number of the accepted ranges (13x, 15x, 147, 18x but 183,
// 184 and 185).
bool isMobileNumber(std::string_view mobile);

// Why the form cannot be sent, as the message to show; none when both fields are good. The checks run
// in order: a blank name, a name too long, a blank number, a malformed number.
std::optional<std::string> claimFormError(std::string_view name, std::string_view mobile);

}  // namespace vorn::lottery
