// Calling (or writing a text message to) a telephone number that came from the server: only the characters a
// dialler understands go into the "tel://" (or "sms://") address, so a number with blanks, dashes or anything
// an address would read differently still dials the number and nothing else.
#pragma once

#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::screens {

// The characters of a telephone text that can be dialled (digits, "+", "*", "#", "," and ";").
std::string dialableNumber(std::string_view phone);

// Whether `phone` holds a number to dial: not missing, null or blank, with a dialable character. A screen
// disables its call or message button without one.
bool isDialable(const platform::Dictionary& phone);

// Opens "tel://" with the dialable characters of `phone`; false (nothing opened) for a missing, null or
// blank value, or one without a dialable character.
bool callPhone(const platform::Dictionary& phone);

// Opens the messages application on "sms://" with the dialable characters of `phone` (no text preset);
// false, as for a call, when nothing can be dialled.
bool sendMessageTo(const platform::Dictionary& phone);

}  // namespace vorn::screens
