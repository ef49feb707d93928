/*
 * Checks the two fields of the prize-claim form and answers with the first message that applies,
 * so the caller shows one at a time.
 */
#include "Classes/Modules/Lottery/ClaimForm.h"

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::lottery {
namespace {

// Three prefix digits and eight more make 11; both ends are anchored, so a leading +86 or inner
// spaces fail.
constexpr std::string_view kMobilePattern = R"(^(1(([35][0-9])|(47)|[8][0126789]))\d{8}$)";

}  // namespace

int nameUnits(std::string_view name) {
    return static_cast<int>(displayUnits(name));
}

bool isMobileNumber(std::string_view mobile) {
    return platform::regexMatches(mobile, kMobilePattern);
}

std::optional<std::string> claimFormError(std::string_view name, std::string_view mobile) {
    if (platform::isBlank(name)) {
        return "请输入姓名";
    }
    // A name of exactly 16 units passes.
    if (nameUnits(name) > kLongestNameUnits) {
        return "姓名格式不正确";
    }
    if (platform::isBlank(mobile)) {
        return "请输入手机号码";
    }
    if (!isMobileNumber(mobile)) {
        return languageText("CIRCLE_REGISTER_TEL_FORMAT_TIPS");
    }
    return std::nullopt;
}

}  // namespace vorn::lottery
