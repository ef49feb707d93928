// Sharing a product from its detail: the share link asked of the server, the share sheet's seven
// channels (WeChat chat and timeline, QQ friend and Qzone, Sina Weibo, text message, copying the link)
// and the share kit's menu with the fitted share text.
#include "Classes/Modules/Product/QuonProductListLayout1DetailViewController.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/PlainText.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/ShareText.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Platform/Device/Pasteboard.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Sdk/SocialShare.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Window.h"

namespace vorn::product {
namespace {

constexpr const char* kShareLinkAction = "tabs_getShareLink.action";
constexpr const char* kSinaSharer = "RSinaSharer";
// The build settings that hold the services' application ids.
constexpr const char* kWeChatAppIdSetting = "WeChatAppId";
constexpr const char* kQQAppIdSetting = "QQAppId";
// Positions in the share sheet. offerChannels and tikoShareViewDidSelect both go by them, so they
// have to match the sheet's order.
constexpr int kSmsChannel = 5;
constexpr int kCopyChannel = 6;

// "4" under the home layout 16, "3" under 15, else "2".
std::string barKind() {
    // Before any data info is there the layout counts as empty, which gives "2".
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    const std::string layout = dataInfo ? textOrEmpty(dataInfo->getHomePageLayout()) : std::string();
    return layout == "layout16" ? "4" : layout == "layout15" ? "3" : "2";
}

std::string displayName() {
    return platform::Bundle::mainBundle().infoString("CFBundleDisplayName");
}

// PNG when the picture has a PNG form, else JPEG at full quality.
std::string encoded(const platform::ImagePtr& picture) {
    // No picture gives an empty string, which the callers pass on as it is.
    if (!picture) {
        return {};
    }
    std::string data = picture->pngData();
    return data.empty() ? picture->jpegData(1.0) : data;
}

}  // namespace

// Asks for the link with the product and the place of the tab bar. initView calls it on each load,
// and the answer may come before or after the product record, as it needs only productId_.
void QuonProductListLayout1DetailViewController::getShareLink() {
    platform::Dictionary params = {{"productId", productId_}};
    if (const auto& dataInfo = screens::ScreenContext::shared().dataInfo()) {
        // The key is left out altogether when there is no such tab, so no empty id is sent.
        if (const std::string tab = textOrEmpty(dataInfo->getTabIdBySysTabName("Product-Level3"));
            !tab.empty()) {
            params["customizeId"] = tab;
        }
    }
    // A screen outside a tab bar reports index 0. The cast and the 0L keep both branches a long,
    // as the format expects.
    const platform::TabBarController* tabs = tabBarController();
    params["barLinkOrder"] =
        platform::format("%ld", tabs != nullptr ? static_cast<long>(tabs->selectedIndex()) : 0L);
    params["hasBar"] = barKind();
    sendRequest(
        kShareLinkAction, std::move(params),
        [this](const platform::Dictionary& reply) {
            // An answer without a text link clears the one held before, unlike a failed request,
            // which keeps it. The channels are updated at once, so a sheet already raised follows.
            const platform::Dictionary& link = platform::valueForKey(reply, "shareLink");
            shareURL_ = link.is_string() ? std::optional<std::string>(link.get<std::string>()) : std::nullopt;
            offerChannels();
        },
        [](const platform::HttpError& /*error*/) {});  // the link stays as it was
}

// Only text message and copying depend on the link, and their handlers return early without it.
// The other channels still go ahead with an empty address or title.
void QuonProductListLayout1DetailViewController::offerChannels() {
    shareSheet_->setChannelAvailable(kSmsChannel, shareURL_.has_value());
    shareSheet_->setChannelAvailable(kCopyChannel, shareURL_.has_value());
}

void QuonProductListLayout1DetailViewController::shareSheetButtonAction() {
    // Brings the sheet in line with the link held now, as the request may still be running or may
    // have failed.
    offerChannels();
    // Over the whole screen, the tab bar too: the sheet's panel stands at the screen's foot.
    platform::View* window = view()->window();
    (window != nullptr ? *window : *view()).addSubview(shareSheet_);
    shareSheet_->showMenu();
}

// The sheet is taken away after any choice: it serves again the next time it is raised.
void QuonProductListLayout1DetailViewController::tikoShareViewDidSelect(TikoShareView& sheet, int index) {
    // Taken at the moment of choice, because the product picture may have finished loading only
    // after the sheet was raised; until then the app icon stands in. It is set before the switch
    // since the channels read it, and it stays set for shareMenuText and shareItem.
    shareImage_ =
        productImageView_->image() ? productImageView_->image() : platform::Image::named("icon@2x.png");
    switch (index) {
        // The sheet's index doubles as the WeChat scene: 0 is a chat, 1 the timeline.
        case 0:
        case 1:
            shareWeChat(index);
            break;
        case 2:
        case 3:
            shareTencent(index);
            break;
        case 4:
            shareSina();
            break;
        case kSmsChannel:
            shareMsg();
            break;
        case kCopyChannel:
            shareCopy();
            break;
        default:
            break;
    }
    sheet.removeFromSuperview();
}

void QuonProductListLayout1DetailViewController::tikoShareViewCancel(TikoShareView& sheet) {
    sheet.removeFromSuperview();
}

void QuonProductListLayout1DetailViewController::shareWeChat(int scene) {
    platform::WeChatApi& weChat = platform::WeChatApi::shared();
    // The app is registered before each request, so sharing needs no set-up elsewhere in this
    // class.
    weChat.registerApp(platform::Bundle::mainBundle().setting(kWeChatAppIdSetting), "demo 2.0");
    platform::WeChatRequest request;
    request.scene = scene;
    // A timeline post carries both texts in its title: "Shop" and "Red cup" give "Shop Red cup". A
    // chat message keeps them apart.
    request.title = scene == platform::WeChatRequest::kTimeline
                        ? platform::format("%@ %@", shareTitle_, shareDescription_)
                        : shareTitle_;
    request.description = shareDescription_;
    request.thumbData = encoded(shareImage_);
    request.webpageUrl = shareURL_.value_or("");
    weChat.sendReq(std::move(request));
}

void QuonProductListLayout1DetailViewController::shareTencent(int scene) {
    platform::QQApi& qq = platform::QQApi::shared();
    qq.registerApp(platform::Bundle::mainBundle().setting(kQQAppIdSetting));
    platform::QQRequest request;
    // Only 2 and 3 arrive from the sheet, so anything but 2 means Qzone.
    request.target = scene == 2 ? platform::QQRequest::Target::Friend : platform::QQRequest::Target::Qzone;
    request.url = shareURL_.value_or("");
    request.title = shareTitle_;
    request.description = shareDescription_;
    // The picture's address is preferred; the image is encoded only when no address is known.
    if (!shareImageURL_.empty()) {
        request.previewImageUrl = shareImageURL_;
    } else {
        request.previewImageData = encoded(shareImage_);
    }
    qq.sendReq(std::move(request));
}

// The Sina Weibo title is the link's part before its "&tabTitle=", percent escapes decoded.
void QuonProductListLayout1DetailViewController::shareSina() {
    // Decoding comes before the search, so an escaped marker is found too: "a%20b%26tabTitle%3Dc"
    // gives "a b". Without a link or without the marker the title stays empty.
    std::string title;
    if (shareURL_) {
        const std::string link = platform::unescapePercent(*shareURL_);
        if (const std::size_t end = link.find("&tabTitle="); end != std::string::npos) {
            title = link.substr(0, end);
        }
    }
    const std::string body = platform::format("%@ %@", shareTitle_, shareDescription_);
    // A copy, because the delayed call below runs half a second later, when currentItem_ may have
    // changed.
    const platform::Dictionary params = currentItem_ ? currentItem_->params : platform::Dictionary::object();
    // Created on first use and kept. If the registry gives nothing, or something that isn't an
    // RSharer, the pointer stays null and the next share tries again.
    if (!sinaSharer_) {
        sinaSharer_ = std::dynamic_pointer_cast<sharekit::RSharer>(
            screens::ScreenContext::shared().screenRegistry().create(kSinaSharer));
    }
    if (sinaSharer_) {
        // The sharer lays its compose page over the window itself.
        sinaSharer_->shareWithTextAndImage(title, body, shareImage_);
        // The delayed call holds the sharer weakly: if it is gone by then, the call does nothing
        // and doesn't keep it alive.
        const std::weak_ptr<sharekit::RSharer> weak = sinaSharer_;
        platform::RunLoop::main().performAfter(this, "shareSina", platform::Duration(0.5), [weak, params] {
            if (const auto sharer = weak.lock()) {
                sharer->share(params);
            }
        });
        return;
    }
    // A build without the sharer shows the placeholder of the screen still to come.
    presentViewController(screens::createScreenOrPlaceholder(kSinaSharer, title), true);
}

void QuonProductListLayout1DetailViewController::shareMsg() {
    // Both are needed: a device that can send texts, and a link, which is dereferenced below.
    if (!platform::MessageComposeViewController::canSendText() || !shareURL_) {
        return;
    }
    auto composer = std::make_shared<platform::MessageComposeViewController>();
    composer->setMessageComposeDelegate(this);
    composer->setBody(platform::format("%@  %@  %@", shareTitle_, shareDescription_, *shareURL_));
    presentViewController(composer, true);
}

// Closes the composer whatever the result, whether sent, cancelled or failed.
void QuonProductListLayout1DetailViewController::didFinish(
    platform::MessageComposeViewController& /*composer*/, platform::MessageComposeResult /*result*/) {
    dismissController();
}

void QuonProductListLayout1DetailViewController::shareCopy() {
    if (!shareURL_) {
        return;
    }
    platform::Pasteboard::general().setString(*shareURL_);
    progressHUD()->showSuccess("复制成功");
}

// Joins the plain name and description as the body and the app's line with its display name as the
// tail, then has them fitted together. The limit depends on whether a picture goes along, so
// shareImage_ has to be settled first.
std::string QuonProductListLayout1DetailViewController::shareMenuText() const {
    if (!detailDataInfo_) {
        return {};
    }
    const std::string body = platform::format(
        "%@ %@", screens::plainShareText(platform::stringForKey(*detailDataInfo_, "productName")),
        screens::plainShareText(platform::stringForKey(*detailDataInfo_, "remark")));
    const std::string tail = platform::format(screens::languageText("SHARE_APP_STRING3"), displayName());
    return screens::fitShareText(
        body, tail, shareImage_ ? screens::kShareTextLimitWithPicture : screens::kShareTextLimit);
}

// Nothing without a product record: shareButtonAction then opens no menu.
std::optional<ShareItem> QuonProductListLayout1DetailViewController::shareItem() const {
    if (!detailDataInfo_) {
        return std::nullopt;
    }
    return ShareItem{platform::stringForKey(controllerInfo(), "Title"),
                     shareMenuText(),
                     shareImage_,
                     {{"type", "1"}, {"scene", "1"}}};
}

void QuonProductListLayout1DetailViewController::shareButtonAction() {
    if (const auto item = shareItem()) {
        screens::presentShareMenu(*this, *item);
    }
}

void QuonProductListLayout1DetailViewController::initRShareItem() {
    // A snapshot whose params shareSina passes on. Without a product it empties the item held
    // before.
    currentItem_ = shareItem();
}

}  // namespace vorn::product
