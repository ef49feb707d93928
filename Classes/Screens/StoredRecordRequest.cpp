/*
 * Requests a record, falling back on the stored reply when the request fails, and switches a
 * screen between its content and the no-data view. Each outcome calls one handler: `show` with a
 * filled record, or `showNothing`, whose flag is false for an empty answer and true for a failed
 * request with nothing stored.
 */
#include "Classes/Screens/StoredRecordRequest.h"

#include "Classes/Screens/CachedReplies.h"
#include "Platform/UI/Animation.h"

namespace vorn::screens {
namespace {

bool isRecord(const platform::Dictionary& reply) {
    return reply.is_object() && !reply.empty();
}

}  // namespace

void revealRecordContent(VornBaseViewController& screen, platform::View& content) {
    content.setHidden(false);
    // Made transparent before the animation starts, so the content fades in from 0 to 1 instead of
    // appearing at once.
    content.setAlpha(0);
    platform::Animation::animate(platform::Duration(0.4), [&content] { content.setAlpha(1); });
    screen.showNoDataView(false);
}

void hideRecordContent(VornBaseViewController& screen, platform::View& content) {
    content.setHidden(true);
    screen.showNoDataView(true);
}

void requestStoredRecord(VornBaseViewController& screen, const std::string& action,
                         platform::Dictionary params, const std::string& cacheKey,
                         StoredRecordHandlers handlers) {
    // Both callbacks hold the screen by plain reference, so it must still exist when the reply or
    // the error arrives.
    screen.sendRequest(
        action, std::move(params),
        [&screen, action, cacheKey, handlers](const platform::Dictionary& reply) {
            // Called for empty answers too, with the last argument telling the two cases apart.
            storeReplyOrForget(action, cacheKey, reply, isRecord(reply));
            if (isRecord(reply)) {
                handlers.show(reply);
            } else {
                handlers.showNothing(false);
            }
            screen.progressHUD()->dismiss();
        },
        [&screen, action, cacheKey, handlers](const platform::HttpError& /*error*/) {
            screen.progressHUD()->dismiss();
            const platform::Dictionary stored = storedReply(action, cacheKey);
            if (isRecord(stored)) {
                handlers.show(stored);
            } else {
                handlers.showNothing(true);
            }
        });
}

}  // namespace vorn::screens
