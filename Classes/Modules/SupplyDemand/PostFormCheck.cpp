/*
 * Runs the checks of a post form one after another and returns the alert for the first that fails,
 * so a form with several faults reports one at a time.
 */
#include "Classes/Modules/SupplyDemand/PostFormCheck.h"

#include <algorithm>

#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ShareText.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::supplydemand {
namespace {

// Digits from the first character to the last: a leading or trailing blank is not a phone number.
bool isPhoneNumber(std::string_view phone) {
    // The empty test is needed because all_of is true for an empty range. Signs, dashes and inner
    // blanks fail as well: "12-34" is refused.
    return !phone.empty() &&
           std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

FormProblem titleTooLong() {
    return {screens::languageText("TIP_STRING"), screens::languageText("FORM_CHECK_TITLE")};
}

std::optional<FormProblem> checkPostForm(std::string_view title, std::string_view phone,
                                         std::string_view text) {
    if (platform::isBlank(title)) {
        return FormProblem{"请输入标题", ""};
    }
    // The limit itself passes: 20 units are accepted, 21 are not.
    if (screens::displayUnits(title) > kTitleUnitLimit) {
        return titleTooLong();
    }
    if (platform::isBlank(phone)) {
        return FormProblem{"", "请输入电话"};
    }
    // A blank phone has already been answered above, so this message is left for one that was
    // filled in wrongly.
    if (!isPhoneNumber(phone)) {
        return FormProblem{"", "电话格式不正确"};
    }
    if (platform::isBlank(text)) {
        return FormProblem{"正文不能为空", ""};
    }
    if (screens::displayUnits(text) > kTextUnitLimit) {
        return FormProblem{screens::languageText("TIP_STRING"), screens::languageText("FORM_CHECK_CONTENT")};
    }
    return std::nullopt;
}

}  // namespace vorn::supplydemand
