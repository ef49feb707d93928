/*
 * Runs the product detail screen: it sets out the page, loads the product record and carries out
 * the buttons for cart, favourites, branch and comments. initView does the layout, then asks for
 * the share link and the record. A record that arrives is kept in detailDataInfo_ and handed to
 * initViewInfo to fill the page; an answer without a product empties it again. The cart and
 * favourite actions test that field first and do nothing without it. While refreshData_ is set,
 * each appearance goes through initView anew.
 */
#include "Classes/Modules/Product/QuonProductListLayout1DetailViewController.h"

#include "Classes/Modules/Product/MallShortcuts.h"
#include "Classes/Modules/Product/ProductRecordLoad.h"
#include "Classes/Screens/CartOutcome.h"
#include "Classes/Screens/FavouriteToggle.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/MemberGate.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Storage/Records/CartItemBuilders.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::product {
namespace {

constexpr const char* kCommentList = "QuonProductListLayout1DetailDiscussListViewController";
constexpr const char* kBranchDetail = "QuonAbout_MerchantLayout1DetailViewController";
constexpr double kStatusBarHeight = 20;

// Empty while there is no data info, so the branch screen then opens without a title.
std::string merchantTitle() {
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    return dataInfo ? platform::stringForKey(dataInfo->getQuonAbout_Merchant(), "Title") : std::string();
}

}  // namespace

QuonProductListLayout1DetailViewController::QuonProductListLayout1DetailViewController() = default;

// The window or another owner may hold these views longer than this controller lives, so they must
// stop calling back into it, and a raised sheet must leave the window. Both are tested because the
// view may never have been loaded.
QuonProductListLayout1DetailViewController::~QuonProductListLayout1DetailViewController() {
    if (detailDescriptionWebView_) {
        detailDescriptionWebView_->setDelegate(nullptr);
    }
    if (shareSheet_) {
        shareSheet_->setShareViewDelegate(nullptr);
        shareSheet_->removeFromSuperview();
    }
}

void QuonProductListLayout1DetailViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    // Observed from loading on and not just while visible, because the comment is sent while
    // another screen covers this one.
    observations_.observe(screens::kSendDiscussionSuccess,
                          [this](const platform::Notification&) { configreRefreshMode(); });
    initView();
}

// A favourite changed elsewhere (or a login) shows; after a comment was sent, every appearance reloads.
void QuonProductListLayout1DetailViewController::viewWillAppear(bool animated) {
    VornPageViewController::viewWillAppear(animated);
    if (platform::NavigationController* navigation = navigationController()) {
        // Hidden only while this screen shows; viewWillDisappear brings the bar back for the next
        // one.
        navigation->setNavigationBarHidden(true, animated);
    }
    if (detailDataInfo_) {
        showFavourite();
    }
    if (refreshData_) {
        initView();
    }
}

void QuonProductListLayout1DetailViewController::viewWillDisappear(bool animated) {
    VornPageViewController::viewWillDisappear(animated);
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, animated);
    }
}

void QuonProductListLayout1DetailViewController::initView() {
    // The bottom margin is taken off only when the home layout keeps its bottom bar: a page of 568
    // with a margin of 49 leaves 519.
    const double height =
        getViewFrameHeight() - (screens::homeLayoutKeepsBottomBar() ? getBottomMargin() : 0);
    contentView_->setFrame({0, kStatusBarHeight, contentView_->frame().width(), height});
    // Fills the space between the top view and the button bar. With a height of 500, a top view
    // ending at 44 and a bar of 50 it is 406 high and ends at 450, where buttonView_ begins.
    containerScrollView_->setFrame({0, screens::bottomOf(*topView_), containerScrollView_->frame().width(),
                                    height - kButtonBarHeight - screens::bottomOf(*topView_)});
    screens::setTop(*buttonView_, height - kButtonBarHeight);
    noDataView()->setTextColor(platform::Color::white(1.0 / 3.0));
    layOutButtonBar();
    // A new view with the old frame, so a reload starts without the earlier picture. It isn't
    // added to the page here; it holds the picture that sharing picks up.
    productImageView_ = std::make_shared<VornImageView>(productImageView_->frame());
    getShareLink();
    loadProduct();
}

void QuonProductListLayout1DetailViewController::loadProduct() {
    loadProductRecord(*this, {{"productId", productId_}, {"useOfStore", "1"}}, productId_,
                      {.show = [this](const platform::Dictionary& product) { showProduct(product); },
                       .nothing =
                           [this] {
                               // Dropping the record also turns off the cart, favourite and share
                               // menu actions, which all test it.
                               detailDataInfo_.reset();
                               containerScrollView_->setHidden(true);
                               buttonView_->setHidden(true);
                               showNoDataView(true);
                           },
                       .unreachable =
                           [this] {
                               // Unlike the case above, a record from an earlier load is kept.
                               containerScrollView_->setHidden(true);
                           }});
}

// The progress indicator stays up: the description and the comments take it down.
void QuonProductListLayout1DetailViewController::showProduct(const platform::Dictionary& product) {
    // Stored before anything else, since showFavourite below reads it.
    detailDataInfo_ = product;
    initViewInfo(product);
    containerScrollView_->setHidden(false);
    // Made fully transparent after being unhidden, so the filled page fades in from nothing.
    containerScrollView_->setAlpha(0);
    platform::Animation::animate(platform::Duration(0.4), [this] { containerScrollView_->setAlpha(1); });
    showNoDataView(false);
    externView_->setHidden(false);
    showFavourite();
}

void QuonProductListLayout1DetailViewController::showFavourite() {
    // The record is tested before it is dereferenced. The selected state set here is also what
    // storeButtonAction goes by when it chooses between adding and removing.
    storeButton_->setSelected(VornSessionCenter::defaultCenter().isLogin() && detailDataInfo_ &&
                              screens::isFavourite(*detailDataInfo_, VornStoreDao::kProduct));
}

// Without a product on screen the cart gets nothing.
void QuonProductListLayout1DetailViewController::adToCartButtonAction() {
    if (!detailDataInfo_) {
        return;
    }
    const CartAddition outcome =
        VornCartDao::sharedDao().saveItem(cartItemFromProductDetail(*detailDataInfo_, color_, size_));
    // The user may answer after this screen is closed, so the callback holds it weakly and then
    // does nothing. The cast is needed because the weak pointer is of the base type.
    const std::weak_ptr<platform::ViewController> weak = weak_from_this();
    screens::showCartOutcome(outcome, [weak] {
        if (const auto detail =
                std::dynamic_pointer_cast<QuonProductListLayout1DetailViewController>(weak.lock())) {
            detail->jumpTo(kCart);
        }
    });
}

// The line goes to the cart (a line already there stays as it is) and buying goes on from the cart; a
// line the cart could not keep is said so, and the cart is not opened without it.
void QuonProductListLayout1DetailViewController::buyNowButtonAction() {
    if (!detailDataInfo_) {
        return;
    }
    // Only NotStored stops here; every other outcome goes on to the cart.
    if (VornCartDao::sharedDao().saveItem(cartItemFromProductDetail(*detailDataInfo_, color_, size_)) ==
        CartAddition::NotStored) {
        screens::showMessageAlert(screens::kNotAddedToCart);
        return;
    }
    jumpTo(kCart);
}

void QuonProductListLayout1DetailViewController::jumpTo(int shortcut) {
    openShortcut(*this, shortcut, controllerInfo());
}

// Without a product on screen there is nothing to keep; without a member the login prompt opens.
void QuonProductListLayout1DetailViewController::storeButtonAction() {
    // The product is tested first, so no login prompt opens when there is nothing to keep.
    if (!detailDataInfo_ || !screens::requireMember()) {
        return;
    }
    VornStoreDao& favourites = VornStoreDao::sharedDao();
    // The button's state decides the direction: selected means remove. It is flipped only after
    // the store has accepted the change, so on failure it still matches what is stored.
    const bool forgetting = storeButton_->isSelected();
    const bool done = forgetting ? favourites.deleteStoreInfo(*detailDataInfo_, VornStoreDao::kProduct)
                                 : favourites.addStoreInfo(*detailDataInfo_, VornStoreDao::kProduct);
    if (!done) {
        progressHUD()->showError(forgetting ? "删除收藏失败" : "添加收藏失败");
        return;
    }
    progressHUD()->showSuccess(forgetting ? "删除收藏成功" : "添加收藏成功");
    storeButton_->setSelected(!forgetting);
    // Posted last, so observers that look up the favourites find the change already made.
    platform::NotificationCenter::defaultCenter().post(screens::kCollectInfoChanged);
}

void QuonProductListLayout1DetailViewController::gotoShopButtonAction() {
    if (hideGoShop_) {
        return;
    }
    // Copied into the callback, so the branch screen gets the id of the product shown at the tap.
    // Without a product the id is empty and the screen still opens.
    const std::string branchId =
        detailDataInfo_ ? platform::stringForKey(*detailDataInfo_, "branchInfoId") : "";
    screens::pushScreen(*this, kBranchDetail,
                        {.title = merchantTitle(), .prepare = [branchId](platform::ViewController& branch) {
                             // A screen of another type simply opens without the id.
                             if (auto* screen = dynamic_cast<VornBaseViewController*>(&branch)) {
                                 screen->setTabId(branchId);
                             }
                         }});
}

void QuonProductListLayout1DetailViewController::commentButtonAction() {
    screens::ScreenHandOver handOver;
    handOver.controllerInfo = controllerInfo();
    handOver.prepare = [this](platform::ViewController& list) {
        // The list learns its product only through this interface; a screen that lacks it opens
        // without one.
        if (auto* receiver = dynamic_cast<ContentIdReceiver*>(&list)) {
            receiver->configureContentId(productId_);
        }
    };
    screens::pushScreen(*this, kCommentList, handOver);
}

// The tag alone picks the picture, looked up in dataSource_; the cell isn't needed.
void QuonProductListLayout1DetailViewController::imageButtonClick(QuonDiscussListCell& /*cell*/, int tag) {
    screens::openCommentPicture(*this, dataSource_, tag);
}

}  // namespace vorn::product
