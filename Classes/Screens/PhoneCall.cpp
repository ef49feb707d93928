/*
 * Filters a phone value down to its dialable characters and, if one is left, has the application
 * open it under the scheme for a call or a message.
 */
#include "Classes/Screens/PhoneCall.h"

#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"

namespace vorn::screens {

// "+1 (555) 010-20" becomes "+155501020"; letters and non-ASCII digits are dropped too.
std::string dialableNumber(std::string_view phone) {
    std::string dialable;
    for (const char c : phone) {
        if ((c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#' || c == ',' || c == ';') {
            dialable += c;
        }
    }
    return dialable;
}

bool isDialable(const platform::Dictionary& phone) {
    // A text such as "n/a" is not blank but filters to nothing, hence the second test.
    return !platform::isBlankValue(phone) && !dialableNumber(platform::stringValue(phone)).empty();
}

namespace {

bool openNumber(std::string_view scheme, const platform::Dictionary& phone) {
    return isDialable(phone) && platform::Application::shared().openURL(
                                    std::string(scheme) + dialableNumber(platform::stringValue(phone)));
}

}  // namespace

bool callPhone(const platform::Dictionary& phone) {
    return openNumber("tel://", phone);
}

bool sendMessageTo(const platform::Dictionary& phone) {
    return openNumber("sms://", phone);
}

}  // namespace vorn::screens
