/*
 * Loads one branch, fills the page from it and decides whether the page stays or ends. viewDidLoad
 * builds the views and calls requestBranch; a usable reply, or failing that the stored copy,
 * becomes merchantInfomation_, and initMerchantInfoView spreads it over the labels, buttons,
 * descriptions and gallery, then asks for the owner's account. Each outcome of the branch request
 * finishes in refreshData, which looks only at whether merchantInfomation_ is set.
 * branchUnreachable_ carries the reason for a failure there and so must be set first.
 */
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1DetailViewController.h"

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/FavouriteToggle.h"
#include "Classes/Screens/PhoneCall.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"

namespace vorn::merchant {
namespace {

using Detail = QuonAbout_MerchantLayout1DetailViewController;

constexpr const char* kBranchAction = "tabs_getSingleBranchInfo.action";
constexpr const char* kMemberAction = "tabs_getMember.action";
constexpr int kMostPictures = 8;

// An empty object is not a record: the server answered, but with no branch or member in it.
bool isRecord(const platform::Dictionary& reply) {
    return reply.is_object() && !reply.empty();
}

// "电话 : ..." and the like; the bare caption for a blank value.
std::string captioned(const char* caption, const platform::Dictionary& value) {
    return std::string(caption) + (platform::isBlankValue(value) ? "" : platform::stringValue(value));
}

bool isFilled(const platform::Dictionary& record, const char* key) {
    return !platform::isBlankValue(platform::valueForKey(record, key));
}

}  // namespace

// The web views and the table are shared and may outlive the page, for example in the closure
// initMerchantInfoView queues. Clearing their pointers back to the page keeps them from calling a
// destroyed object. The null checks cover a page that goes before its views were made.
Detail::~QuonAbout_MerchantLayout1DetailViewController() {
    for (platform::WebView* web : {introduceWebView_.get(), infoWebView_.get()}) {
        if (web != nullptr) {
            web->setDelegate(nullptr);
        }
    }
    if (productTableView_) {
        productTableView_->setDataSource(nullptr);
        productTableView_->setDelegate(nullptr);
    }
}

void Detail::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    // The views must exist before the request, since its handlers write to them directly.
    initView();
    requestBranch();
}

std::string Detail::branchId() const {
    // The presence of the key decides, not its value: a record with an empty "id" is still asked
    // for by that, not by the tab id.
    return platform::hasKey(dataInfo_, "id") ? platform::stringForKey(dataInfo_, "id") : tabId();
}

// The branch afresh; offline its stored copy. A reply that is nothing is a failure and keeps the copy.
void Detail::requestBranch() {
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    const std::string id = branchId();
    // Worked out once and captured, so the reply is stored under the very key a failure reads. Tab
    // "7" and branch "42" give "742".
    const std::string cacheKey = platform::stringForKey(controllerInfo(), "TabId") + id;
    sendRequest(
        kBranchAction, {{"tabContentId", id}},
        [this, cacheKey](const platform::Dictionary& reply) {
            if (reply.is_null()) {
                // The server was reached but gave nothing, hence false: if no copy is stored
                // either, the page ends with the "no shop" message.
                showBranch(screens::storedReply(kBranchAction, cacheKey), false);
                return;
            }
            // The button actions read dataInfo_, so they follow the server's record from here on.
            dataInfo_ = reply;
            screens::storeReplyOrForget(kBranchAction, cacheKey, reply, isRecord(reply));
            // An empty reply leaves merchantInfomation_ unset on a first load, and refreshData
            // then ends the page.
            if (isRecord(reply)) {
                merchantInfomation_ = reply;
                initMerchantInfoView();
            }
            progressHUD()->dismiss();
            refreshData();
        },
        [this, cacheKey](const platform::HttpError& /*error*/) {
            showBranch(screens::storedReply(kBranchAction, cacheKey), true);
        });
}

// The server could not give the branch: its stored copy, else the no-network panel.
void Detail::showBranch(const platform::Dictionary& stored, bool unreachable) {
    branchUnreachable_ = unreachable;
    progressHUD()->dismiss();
    // Sets up the panel's text and shows the content for now; the cases below and refreshData
    // settle what is finally visible.
    showNoNetwork();
    // Null means no copy was stored, while a copy that is not a usable record gets the load error
    // instead.
    if (stored.is_null()) {
        showNoDataView(true);
        containerScrollView_->setHidden(true);
    } else if (isRecord(stored)) {
        merchantInfomation_ = stored;
        initMerchantInfoView();
    } else {
        screens::showLoadErrorAlert();
    }
    refreshData();
}

// Despite its name this hides the panel: it only puts the message in place for a later
// showNoDataView(true), and brings the content back.
void Detail::showNoNetwork() {
    noDataView()->setTextTitle(screens::languageText("APP_NO_NETWORK_STRING"));
    showNoDataView(false);
    containerScrollView_->setHidden(false);
}

// merchantInfomation_ must hold a value, as it is dereferenced unchecked; both callers set it just
// before.
void Detail::initMerchantInfoView() {
    const platform::Dictionary& branch = *merchantInfomation_;
    isStore_ = screens::isFavourite(branch, VornStoreDao::kMerchant);
    showStoreState();
    // Starts from an empty list so that filling the page again does not repeat the pictures.
    galleryList_ = platform::Dictionary::array();
    merchantLabel_->setText(platform::stringForKey(branch, "branchName"));
    phoneLabel_->setText(captioned("电话 : ", platform::valueForKey(branch, "tel")));
    addressLabel_->setText(captioned("地址 : ", platform::valueForKey(branch, "address")));
    button(kWebButton).setEnabled(isFilled(branch, "webUrl"));
    button(kIosButton).setEnabled(isFilled(branch, "iosUrl"));
    button(kDownloadButton).setEnabled(isFilled(branch, "iosUrl"));
    button(kAndroidButton).setEnabled(isFilled(branch, "androidUrl"));
    // A route needs both coordinates filled in; openRoute additionally turns away the pair 0, 0.
    button(kRouteButton).setEnabled(isFilled(branch, "latitude") && isFilled(branch, "longitude"));
    // The call and the text message, like the links, are offered only with a number to dial.
    button(kCallButton).setEnabled(screens::isDialable(platform::valueForKey(branch, "tel")));
    button(kMessageButton).setEnabled(screens::isDialable(platform::valueForKey(branch, "phone")));
    if (isFilled(branch, "longDescription")) {
        infoWebView_->loadHTMLString(platform::stringForKey(branch, "longDescription"), "");
    }
    if (isFilled(branch, "shortDescription")) {
        introduceWebView_->loadHTMLString(platform::stringForKey(branch, "shortDescription"), "");
    }
    // An HTML text has nothing left to fetch: the descriptions are in place on the next turn of the loop.
    platform::RunLoop::main().performAfter(this, "finishDescriptions", platform::Duration(0),
                                           [intro = introduceWebView_, info = infoWebView_] {
                                               // The closure holds the web views themselves and not
                                               // the page, so they are still there if the page has
                                               // gone by the next turn.
                                               intro->finishLoad();
                                               info->finishLoad();
                                           });
    if (isFilled(branch, "pic1")) {
        // The first picture serves twice: as the page's header here and as the first gallery entry
        // below.
        showImage_->setNetworkImageByLocalFirst(platform::stringForKey(branch, "pic1"),
                                                showImage_->frame().size, true);
    }
    // Gaps are skipped and the order is kept: with only "pic1" and "pic3" filled, the gallery has
    // two entries, in that order. The type is checked before the text is taken, so a null or a
    // number is passed over.
    for (int i = 1; i <= kMostPictures; ++i) {
        const platform::Dictionary& picture = platform::valueForKey(branch, "pic" + std::to_string(i));
        if (picture.is_string() && !picture.get<std::string>().empty()) {
            galleryList_.push_back({{"pictureURL", picture}});
        }
    }
    getMemberInfo();
}

// The mark shows when the account that owns the branch answers with anything.
void Detail::getMemberInfo() {
    const platform::Dictionary& branch = *merchantInfomation_;
    // Without an owner there is nothing to ask, and the mark stays as it is.
    if (!isFilled(branch, "memberId")) {
        return;
    }
    const std::string memberId = platform::stringForKey(branch, "memberId");
    const std::string cacheKey = platform::stringForKey(controllerInfo(), "TabId") + memberId;
    // Shared by the empty reply and the failed request. The handlers hold it by value, because
    // this local is gone by the time they run.
    const auto showStoredMark = [this, cacheKey] {
        showNoNetwork();
        const bool marked = isRecord(screens::storedReply(kMemberAction, cacheKey));
        tagView_->setHidden(!marked);
        if (!marked) {
            screens::showLoadErrorAlert();
        }
    };
    sendRequest(
        kMemberAction, {{"memberId", memberId}},
        [this, cacheKey, showStoredMark](const platform::Dictionary& reply) {
            if (reply.is_null()) {
                showStoredMark();
                return;
            }
            screens::storeReplyOrForget(kMemberAction, cacheKey, reply, isRecord(reply));
            // A reply with nothing in it does not touch the mark, whereas the stored path sets it
            // either way.
            if (isRecord(reply)) {
                tagView_->setHidden(false);
            }
        },
        [showStoredMark](const platform::HttpError& /*error*/) { showStoredMark(); });
}

// Without a branch the page ends: the alert's button takes it away. It says the network is missing when
// the branch could not be asked for; "no shop" only when the server said so.
void Detail::refreshData() {
    const bool shown = merchantInfomation_.has_value();
    // The content and the bar are shown or hidden together, so no action in the bar is offered
    // without a branch.
    containerScrollView_->setHidden(!shown);
    bottomView_->setHidden(!shown);
    if (shown) {
        showNoDataView(false);
        return;
    }
    showNoDataView(true);
    const std::string message =
        branchUnreachable_ ? screens::languageText("APP_NO_NETWORK_STRING") : std::string("该商家未创建商铺");
    auto alert =
        std::make_shared<platform::AlertView>("", message, nullptr, screens::languageText("CONFIRM_STRING"));
    // The alert may outlive the page, so it holds only a weak pointer; a page already gone is then
    // simply not popped.
    const std::weak_ptr<platform::ViewController> weak = weak_from_this();
    alert->setHandler([weak](platform::AlertView& /*alert*/, int /*index*/) {
        if (const auto screen = weak.lock()) {
            // The cast holds because the weak pointer was taken from this very object.
            static_cast<Detail&>(*screen).popController();
        }
    });
    alert->show();
}

}  // namespace vorn::merchant
