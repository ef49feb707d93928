/*
 * Chooses between two sources for one message and feeds either into the inherited layoutContent().
 * The "Key" of the list's row can lead to a request, whose reply supplies "title", "content" and
 * "createDate"; otherwise the row's own "Title", "Body" and "Time" are laid out at once.
 */
#include "Classes/Modules/Message/LongPushLayout1DetailLayout1ViewController.h"

#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Server/ReplyEnvelope.h"
#include "Classes/Vornia_Foundation/Storage/VornLongPushMessageDao.h"
#include "Platform/UI/ProgressHud.h"

namespace vorn {
namespace {

constexpr const char* kDetailAction = "tabs_getMessageCenterDetail.action";

}  // namespace

bool LongPushLayout1DetailLayout1ViewController::hasServerContent(std::string_view key) {
    // Counts UTF-16 units, not bytes: "12345" gives 5 and stays local, "123456" gives 6 and is
    // requested. A key whose length cannot be determined counts as 0.
    return utf16LengthOfUtf8(key).value_or(0) >= kServerKeyLength;
}

PushMessageTable& LongPushLayout1DetailLayout1ViewController::messageTable() const {
    return VornLongPushMessageDao::sharedDao();
}

void LongPushLayout1DetailLayout1ViewController::showContent() {
    noDataView()->setTextColor(platform::Color::black());
    deleteButton().setImage(screens::bundleImage("message-icon-del.png", "css"));
    shareButton().setImage(screens::bundleImage("message-icon-share.png", "css"));
    const platform::Dictionary& row = dataInfo();
    if (!row.is_object()) {
        return;
    }
    const platform::Dictionary& key = platform::valueForKey(row, "Key");
    // A key that is not a string, such as a number, falls through to the stored text however long
    // it is.
    if (key.is_string() && hasServerContent(key.get<std::string>())) {
        requestServerContent(key.get<std::string>());
        return;
    }
    layoutContent(platform::stringForKey(row, "Title"), platform::stringForKey(row, "Body"),
                  platform::stringForKey(row, "Time"));
    VornLongPushMessageDao::sharedDao().updatePushMessageState(platform::integerForKey(row, "ID"), 0, false);
}

void LongPushLayout1DetailLayout1ViewController::requestServerContent(const std::string& key) {
    platform::ProgressHud::shared()->show(screens::languageText("LOADING_STRING"));
    // The bar returns only with content, so after an error or a null reply there is no date,
    // delete or share control beside the no-data view.
    barView().setHidden(true);
    sendRequest(
        kDetailAction, platform::Dictionary{{"noticeId", key}},
        [this, key](const platform::Dictionary& reply) {
            platform::ProgressHud::shared()->dismiss();
            // Comes before the null check, so a null reply still marks the messages; the error
            // handler leaves their state as it was.
            VornLongPushMessageDao::sharedDao().updatePushMessageState(key, false);
            if (reply.is_null()) {
                showNoDataView(true);
                return;
            }
            barView().setHidden(false);
            layoutContent(platform::stringForKey(reply, "title"), platform::stringForKey(reply, "content"),
                          platform::stringForKey(reply, "createDate"));
        },
        [this](const platform::HttpError& /*error*/) {
            platform::ProgressHud::shared()->dismiss();
            showNoDataView(true);
        });
}

}  // namespace vorn
