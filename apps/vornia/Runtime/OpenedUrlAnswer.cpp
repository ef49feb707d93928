/*
 * Words the outcome of one URL; `takers` is looked at only when `listens` is true.
 */
#include "apps/vornia/Runtime/OpenedUrlAnswer.h"

#include "Platform/Foundation/LogEscape.h"

namespace vorn::runtime {

std::string openedUrlAnswer(const std::string& url, bool listens, const std::vector<std::string>& takers) {
    if (!listens) {
        return "not handled: the application takes no URLs";
    }
    if (takers.empty()) {
        return "not handled: nothing in the application takes " + platform::quotedText(url);
    }
    std::string answer = "handled by ";
    for (const std::string& taker : takers) {
        // Comparing addresses rather than text finds the first taker even when two have equal
        // names.
        answer += (&taker == &takers.front() ? "" : " and ") + taker;
    }
    return answer;
}

}  // namespace vorn::runtime
