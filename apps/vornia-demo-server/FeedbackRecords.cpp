/*
 * Keeps the feedback sent through one action in memory behind a mutex, and returns nullopt for any
 * other action. What messages() returns is a copy taken under the same lock, so later feedback
 * does not change a list already handed out.
 */
#include "apps/vornia-demo-server/FeedbackRecords.h"

#include "Platform/Foundation/Strings.h"

namespace vorn::demo {
namespace {

constexpr std::string_view kFeedbackAction = "tabs_addFeedback.action";

}  // namespace

std::optional<platform::Dictionary> FeedbackRecords::answer(const ActionRequest& request) {
    if (request.action != kFeedbackAction) {
        return std::nullopt;
    }
    const std::string subject = request.value("emailSubject");
    const std::string question = request.value("question");
    // Checked before the lock is taken, so a refused message leaves the list as it was. The other
    // three fields are stored unchecked.
    if (platform::isBlank(subject) || platform::isBlank(question)) {
        return platform::Dictionary{{"isSuccess", false}};
    }
    const std::lock_guard lock(mutex_);
    messages_.push_back({{"emailSubject", subject},
                         {"question", question},
                         {"imageURL", request.value("imageURL")},
                         {"askedBy", request.value("askedBy")},
                         {"customizeTabId", request.value("customizeTabId")}});
    return platform::Dictionary{{"isSuccess", true}};
}

std::vector<platform::Dictionary> FeedbackRecords::messages() const {
    const std::lock_guard lock(mutex_);
    return messages_;
}

}  // namespace vorn::demo
