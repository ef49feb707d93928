/*
 * Requests a product record and routes the outcome to one of three handlers, with a store of
 * earlier replies behind it. Both callbacks judge a record by hasContent, and the store is written
 * and read under the same action and product id.
 */
#include "Classes/Modules/Product/ProductRecordLoad.h"

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/ScreenAlerts.h"

namespace vorn::product {
namespace {

constexpr const char* kProductAction = "tabs_getWJProductDetail.action";

// An empty object counts as no record, the same as a reply that is no object at all.
bool hasContent(const platform::Dictionary& record) {
    return record.is_object() && !record.empty();
}

}  // namespace

void loadProductRecord(VornBaseViewController& screen, platform::Dictionary params,
                       const std::string& productId, ProductLoadHandlers handlers) {
    screen.progressHUD()->show(screens::languageText("LOADING_STRING"));
    screen.sendRequest(
        kProductAction, std::move(params),
        [&screen, productId, handlers](const platform::Dictionary& reply) {
            // The flag tells the store whether to keep this reply or forget the record under the
            // id.
            screens::storeReplyOrForget(kProductAction, productId, reply, hasContent(reply));
            if (hasContent(reply)) {
                handlers.show(reply);
            } else {
                screen.progressHUD()->dismiss();
                handlers.nothing();
            }
        },
        [&screen, productId, handlers](const platform::HttpError& /*error*/) {
            screen.progressHUD()->dismiss();
            const platform::Dictionary stored = screens::storedReply(kProductAction, productId);
            if (hasContent(stored)) {
                handlers.show(stored);
            } else {
                handlers.unreachable();
            }
        });
}

}  // namespace vorn::product
