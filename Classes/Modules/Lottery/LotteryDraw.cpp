/*
 * Reads the lottery's replies and shows the messages and loading overlay its pages need. The
 * readers turn loosely typed replies into text or none, while the message helpers tie a delayed
 * follow-up to the life of the page that asked for it.
 */
#include "Classes/Modules/Lottery/LotteryDraw.h"

#include "Classes/Screens/ScreenContext.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Platform/Foundation/OwnedCallback.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ProgressHud.h"

namespace vorn::lottery {

std::string activityIdOf(const Dictionary& activity) {
    return platform::stringForKey(activity, "id");
}

std::string playCountKeyOf(const Dictionary& activity, const std::string& tabId) {
    const std::string id = activityIdOf(activity);
    // Without an id, tab 12 counts under "tab-12"; the prefix keeps it apart from an activity
    // whose id is 12.
    return platform::isBlank(id) ? "tab-" + tabId : id;
}

std::string claimOutcomeText(const Dictionary& claimReply) {
    const std::string result = platform::stringForKey(claimReply, "result");
    // With status 1, even "over" is returned as the server sent it.
    if (platform::integerForKey(claimReply, "status") != 1 && result == kClaimRunOut) {
        return kPrizeDrawnOutText;
    }
    return result;
}

std::optional<std::string> refusalOf(const Dictionary& drawReply) {
    const Dictionary& result = platform::valueForKey(drawReply, "result");
    // The type is tested before the text is read, so a number or an object as `result` counts as
    // no refusal.
    if (!result.is_string() || platform::isBlank(result.get<std::string>())) {
        return std::nullopt;
    }
    return result.get<std::string>();
}

Dictionary withDeviceToken(Dictionary parameters) {
    if (const auto token = screens::ScreenContext::shared().requestToken()) {
        parameters["token"] = *token;
    }
    return parameters;
}

bool isFilled(const Dictionary& reply) {
    return reply.is_object() && !reply.empty();
}

void showMessage(std::weak_ptr<const void> owner, const std::string& message, std::function<void()> then) {
    auto alert = std::make_shared<platform::AlertView>("", message, nullptr, languageText("CONFIRM_STRING"));
    // An empty function would throw when called, so without a follow-up the alert gets no handler.
    if (then) {
        alert->setHandler(platform::whileAlive(
            std::move(owner),
            platform::AlertView::Handler(
                [then = std::move(then)](platform::AlertView& /*alert*/, int /*index*/) { then(); })));
    }
    alert->show();
}

void claimWonPrize(bool playCounted, std::weak_ptr<const void> owner, std::function<void()> openClaim) {
    if (playCounted) {
        // Runs before this function returns; `owner` guards only the path through the alert.
        openClaim();
        return;
    }
    showMessage(std::move(owner), kWonUncountedText, std::move(openClaim));
}

void showLoading() {
    platform::ProgressHud::shared()->show(languageText("LOADING_STRING"));
}

void hideLoading() {
    platform::ProgressHud::shared()->dismiss();
}

}  // namespace vorn::lottery
