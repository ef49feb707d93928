// What the merchant detail's buttons do: the branch's links, the route, the call and the text message,
// the favourite, the share, the form addressed to the shop and the gallery.
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1DetailViewController.h"
#include "Classes/Screens/CoordinateText.h"
#include "Classes/Screens/FavouriteToggle.h"
#include "Classes/Screens/PhoneCall.h"
#include "Classes/Screens/PlainText.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/ShareText.h"
#include "Classes/Screens/WebLinks.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::merchant {
namespace {

using Detail = QuonAbout_MerchantLayout1DetailViewController;

// Takes the getter as a pointer to a const member function, so one helper serves both the form
// entry and the merchant entry. While no data info is loaded it gives an empty object, and the
// screen is still opened, only with nothing in its entry.
ControllerInfo moduleEntry(ControllerInfo (DataInfo::*lookup)() const) {
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    return dataInfo ? ((*dataInfo).*lookup)() : ControllerInfo::object();
}

// A blank value is handed back as it is, so only real text goes through the plain-text step.
std::string plainOrBlank(const platform::Dictionary& value) {
    const std::string text = platform::stringValue(value);
    return platform::isBlank(text) ? text : screens::plainShareText(text);
}

}  // namespace

// The links and the number are read from dataInfo_, not merchantInfomation_: that is the record
// the opener handed over until requestBranch puts a non-null reply in its place. An unknown tag
// does nothing.
void Detail::topButtonAction(int tag) {
    switch (tag) {
        case kWebButton:
            screens::openWebLink(platform::valueForKey(dataInfo_, "webUrl"));
            break;
        // Two buttons share "iosUrl", and initMerchantInfoView enables both by that same key, so
        // the three places must change together.
        case kIosButton:
        case kDownloadButton:
            screens::openWebLink(platform::valueForKey(dataInfo_, "iosUrl"));
            break;
        case kAndroidButton:
            screens::openWebLink(platform::valueForKey(dataInfo_, "androidUrl"));
            break;
        case kRouteButton:
            openRoute();
            break;
        case kCallButton:
            screens::callPhone(platform::valueForKey(dataInfo_, "tel"));
            break;
        default:
            break;
    }
}

// The route from where the device is to the branch; nothing for a branch without a position.
void Detail::openRoute() {
    const double latitude = coordinateValue(dataInfo_, "latitude");
    const double longitude = coordinateValue(dataInfo_, "longitude");
    // Only the pair 0, 0 counts as no position. A branch on the equator, say latitude 0 and
    // longitude 103.8, still gets its route.
    if (latitude == 0 && longitude == 0) {
        return;
    }
    // The device's position may be unknown; the route then starts from 0, 0 while the end is still
    // the branch.
    const auto here = screens::ScreenContext::shared().currentCoordinate();
    screens::pushScreen(*this, "VornNativeMapNavigationViewController",
                        {.controllerInfo = controllerInfo(),
                         .title = title(),
                         .prepare = [this, here, latitude, longitude](platform::ViewController& route) {
                             // The screen is created by name, so its type is known only at run
                             // time. One that does not take route ends still opens, without them.
                             if (auto* ends = dynamic_cast<RouteEndsReceiver*>(&route)) {
                                 ends->setStartLatitude(here ? here->latitude : 0);
                                 ends->setStartLongitude(here ? here->longitude : 0);
                                 ends->setEndLatitude(latitude);
                                 ends->setEndLongitude(longitude);
                                 ends->setDataInfo(dataInfo_);
                             }
                         }});
}

void Detail::bottomButtonAction(int tag) {
    switch (tag) {
        case kShareButton:
            shareButtonAction();
            break;
        case kMessageButton:
            // The text message goes to "phone" while the call button dials "tel"; the two are
            // separate fields and are enabled separately.
            screens::sendMessageTo(platform::valueForKey(dataInfo_, "phone"));
            break;
        case kStoreButton:
            toggleStore();
            break;
        case kFormButton:
            openForm();
            break;
        default:
            break;
    }
}

// A member keeps the branch among their favourites of kind 1, or forgets it; anyone else is asked to
// log in first.
void Detail::toggleStore() {
    // Until a branch has been shown there is no record to keep, so the tap is ignored.
    if (!merchantInfomation_) {
        return;
    }
    // An empty result means the favourite did not change, and isStore_ and its picture stay as
    // they were. Otherwise the result is the new state, which has to be stored before
    // showStoreState draws it.
    if (const auto stored = screens::toggleFavourite(*merchantInfomation_, VornStoreDao::kMerchant, isStore_,
                                                     *progressHUD())) {
        isStore_ = *stored;
        showStoreState();
    }
}

// Draws isStore_ and never works it out, so callers set that first. The picture is a view apart
// from the button, hence the two updates.
void Detail::showStoreState() {
    storeImageView_->setImage(screens::favouritePicture(isStore_));
    button(kStoreButton).setSelected(isStore_);
}

// The form screen of the first form module, the shop's name filled in.
void Detail::openForm() {
    // The name is copied out of the label into the closure by value, so filling in the form does
    // not depend on this page's views.
    const std::string shopName = merchantLabel_->text();
    screens::pushScreen(*this, "Flexi_FormLayout1ViewController",
                        {.controllerInfo = moduleEntry(&DataInfo::getFlexi_Form),
                         .prepare = [shopName](platform::ViewController& form) {
                             if (auto* receiver = dynamic_cast<ShopNameReceiver*>(&form)) {
                                 receiver->setShopName(shopName);
                             }
                         }});
}

void Detail::showImagesButtonAction() {
    if (galleryList_.empty()) {
        return;
    }
    // The gallery gets its own copy of the list, because initMerchantInfoView empties and refills
    // galleryList_.
    const platform::Dictionary pictures = galleryList_;
    screens::pushScreen(
        *this, "QuonAbout_MerchantLayout1GalleryViewController",
        {.controllerInfo = controllerInfo(),
         .title = platform::stringForKey(moduleEntry(&DataInfo::getQuonAbout_Merchant), "Title"),
         .prepare = [pictures](platform::ViewController& gallery) {
             if (auto* receiver = dynamic_cast<DataResourceReceiver*>(&gallery)) {
                 receiver->setDataResource(pictures);
             }
         }});
}

std::string Detail::shareText() const {
    // value_or returns a temporary; binding it to a const reference keeps it alive to the end of
    // the method, which the lookups below rely on.
    const platform::Dictionary& branch = merchantInfomation_.value_or(platform::Dictionary::object());
    const std::string name = plainOrBlank(platform::valueForKey(branch, "branchName"));
    const platform::Dictionary& intro = platform::valueForKey(branch, "shortDescription");
    // With the name "Cafe" and the introduction "Fresh bread" the body is "Cafe Fresh bread"; with
    // a blank introduction it is just "Cafe", with no trailing space.
    const std::string body = platform::isBlankValue(intro) ? name : name + " " + plainOrBlank(intro);
    const std::string tail = ",想了解更多内容，欢迎到各大应用市场搜索下载\"" +
                             platform::Bundle::mainBundle().infoString("CFBundleDisplayName") + "\"!";
    // Body and invitation are passed separately so that the limit can be met by shortening the
    // body and leaving the invitation whole.
    return screens::fitShareText(body, tail, screens::kShareTextLimit);
}

void Detail::shareButtonAction() {
    // The menu's title comes from the module entry, while the text comes from the branch. No
    // picture goes along.
    screens::presentShareMenu(*this, {.title = platform::stringForKey(controllerInfo(), "Title"),
                                      .body = shareText(),
                                      .image = nullptr,
                                      .params = {{"type", "1"}, {"scene", "1"}}});
}

}  // namespace vorn::merchant
