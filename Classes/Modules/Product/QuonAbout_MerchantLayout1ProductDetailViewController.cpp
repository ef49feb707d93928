/*
 * Shows a merchant's product with a gallery, price, stars, quantity and HTML description, and
 * leads to the cart or straight to an order. loadView builds the parts with provisional places;
 * viewDidLoad then requests the record, and initViewInfo fills the parts and lays them out from
 * the name downwards. Once a product is shown, the loading indicator stays up until the web view
 * reports that the description has finished or failed. detailDataInfo_ holds the shown record and
 * gates both purchase actions, while the quantity lives only in the text field.
 */
#include "Classes/Modules/Product/QuonAbout_MerchantLayout1ProductDetailViewController.h"

#include <initializer_list>

#include "Classes/Modules/Product/ProductRecordLoad.h"
#include "Classes/Screens/CartOutcome.h"
#include "Classes/Screens/DescriptionWebView.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/MemberGate.h"
#include "Classes/Screens/ProductRecordTexts.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Vornia_Foundation/Storage/Records/CartItemBuilders.h"
#include "Classes/Vornia_Foundation/Storage/Records/ProductWords.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Animation.h"

namespace vorn::product {
namespace {

constexpr const char* kOrderForm = "MicroMallLayout1OrderSubmitViewController";
constexpr double kToastSeconds = 2;
// The page's own layout; everything under the name moves with the name's height beyond one line.
constexpr double kWidth = 320;
constexpr double kGalleryHeight = 200;
constexpr double kNameTop = 210;
constexpr double kOneLine = 21;
constexpr double kRatingTop = 240;
constexpr double kPriceTop = 262;
constexpr double kPriceHeight = 20;
constexpr double kGap = 5;

std::shared_ptr<platform::Label> label(const platform::Rect& frame, double fontSize) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFont(fontSize));
    return made;
}

std::shared_ptr<platform::Button> button(const platform::Rect& frame, const char* title) {
    auto made = std::make_shared<platform::Button>(frame);
    made->setTitle(title);
    return made;
}

// The currency word alone while the record has no "unit"; else the currency and unit words.
std::string merchantUnitText(const platform::Dictionary& product) {
    const std::string currency = currencyWord(product);
    if (platform::isBlankValue(platform::valueForKey(product, "unit"))) {
        return currency;
    }
    return platform::format("%@/%@", currency, unitWordOfCode(platform::integerForKey(product, "unit")));
}

}  // namespace

// Clears itself as delegate, since the views are shared and may outlive the screen, which would
// leave them calling a destroyed object. The pointers are null when the view was never loaded,
// hence the checks.
QuonAbout_MerchantLayout1ProductDetailViewController::
    ~QuonAbout_MerchantLayout1ProductDetailViewController() {
    if (detailDescriptionWebView_) {
        detailDescriptionWebView_->setDelegate(nullptr);
    }
    if (amountTextField_) {
        amountTextField_->setDelegate(nullptr);
    }
}

void QuonAbout_MerchantLayout1ProductDetailViewController::loadView() {
    // The root view has to exist before buildPage dereferences it, so the base class goes first.
    VornBaseViewController::loadView();
    buildPage(*view());
}

// Creates the parts and adds them to the scroll view. The tops under the name are only provisional
// here, as layOutBelowName sets them again for each product.
void QuonAbout_MerchantLayout1ProductDetailViewController::buildPage(platform::View& root) {
    containerScrollView_ = std::make_shared<platform::ScrollView>(root.bounds());
    galleryView_ =
        std::make_shared<VornPageControlGalleryDisplayView>(platform::Rect{0, 0, kWidth, kGalleryHeight});
    briefDescriptionLabel_ = label({10, kNameTop, 300, kOneLine}, 16);
    briefDescriptionLabel_->setNumberOfLines(0);
    lineLabel_ = std::make_shared<platform::View>(platform::Rect{0, kNameTop + kOneLine, kWidth, 1});
    lineLabel_->setBackgroundColor(platform::Color::white(0.88));
    introductionLabel_ = label({10, kRatingTop, 0, 16}, 13);
    ratingImageView_ = std::make_shared<platform::ImageView>(
        platform::Rect{10, kRatingTop + 2, screens::kStarsWidth, screens::kStarsHeight});
    priceDisplayLabel_ = label({10, kPriceTop, 44, kPriceHeight}, 13);
    priceLabel_ = label({54, kPriceTop, 0, kPriceHeight}, 16);
    priceLabel_->setTextColor(platform::Color::rgba(0.82, 0, 0));
    unitLabel_ = label({54, kPriceTop, 0, kPriceHeight}, 13);
    // Has to run before the list below, which adds the parts it makes.
    buildStepper();
    detailDescriptionWebView_ = std::make_shared<platform::WebView>(platform::Rect{0, 0, kWidth, 100});
    detailDescriptionWebView_->setDelegate(this);
    // Later parts lie over earlier ones: the quantity's frame comes before the text field, as both
    // cover the same 56 by 26 points.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             galleryView_, briefDescriptionLabel_, lineLabel_, introductionLabel_, ratingImageView_,
             priceDisplayLabel_, priceLabel_, unitLabel_, countLabel_, minuteButton_, amountBgImageView_,
             amountTextField_, addButton_, buyButton_, cartButton_, bottomlineLable_,
             detailDescriptionWebView_}) {
        containerScrollView_->addSubview(part);
    }
    root.addSubview(containerScrollView_);
}

// The quantity row and the two buttons under the price.
void QuonAbout_MerchantLayout1ProductDetailViewController::buildStepper() {
    // The tops are 0 here because they depend on the height of the name, which is known only with
    // the record.
    countLabel_ = label({10, 0, 44, 20}, 13);
    countLabel_->setText("数量");
    minuteButton_ = button({60, 0, 30, 30}, "-");
    minuteButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { minusButtonAction(); });
    amountBgImageView_ = std::make_shared<platform::View>(platform::Rect{92, 0, 56, 26});
    amountBgImageView_->setBorderWidth(1);
    amountBgImageView_->setBorderColor(platform::Color::white(0.8));
    amountTextField_ = std::make_shared<platform::TextField>(platform::Rect{92, 0, 56, 26});
    amountTextField_->setText("1");
    amountTextField_->setTextAlignment(platform::TextAlignment::Center);
    amountTextField_->setKeyboardType(platform::KeyboardType::NumberPad);
    amountTextField_->setDelegate(this);
    addButton_ = button({150, 0, 30, 30}, "+");
    addButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this](platform::Control&) { addButtonAction(); });
    buyButton_ = button({10, 0, 145, 36}, "立即购买");
    buyButton_->setBackgroundColor(platform::Color::rgba(1, 0.61, 0));
    buyButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this](platform::Control&) { buyNowButtonAction(); });
    cartButton_ = button({165, 0, 145, 36}, "加入购物车");
    cartButton_->setBackgroundColor(platform::Color::rgba(0.82, 0, 0));
    cartButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { adToCartButtonAction(); });
    bottomlineLable_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, 1});
    bottomlineLable_->setBackgroundColor(platform::Color::white(0.88));
}

void QuonAbout_MerchantLayout1ProductDetailViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    // Opening the left menu lowers the keyboard through the same action as finishing the input.
    observations_.observe(screens::kShowLeftMenu,
                          [this](const platform::Notification&) { doneButtonAction(); });
    initView();
}

void QuonAbout_MerchantLayout1ProductDetailViewController::initView() {
    containerScrollView_->setFrame({0, 0, containerScrollView_->frame().width(),
                                    getViewFrameHeight() - getTopMargin() - getBottomMargin()});
    // Without a record handed over there is no id to ask for, so no request is sent and the
    // no-data view takes the page's place.
    if (!dataInfo_) {
        containerScrollView_->setHidden(true);
        showNoDataView(true);
        return;
    }
    setTitle(platform::stringForKey(*dataInfo_, "productName"));
    loadProduct();
}

void QuonAbout_MerchantLayout1ProductDetailViewController::loadProduct() {
    const std::string productId = platform::stringForKey(*dataInfo_, "id");
    // Serves both outcomes without a record. Dropping the held one also switches off the cart and
    // order actions, which return early without it.
    const auto showNothing = [this] {
        detailDataInfo_.reset();
        containerScrollView_->setHidden(true);
        showNoDataView(true);
    };
    loadProductRecord(*this, {{"productId", productId}}, productId,
                      {.show = [this](const platform::Dictionary& product) { showProduct(product); },
                       .nothing = showNothing,
                       .unreachable = showNothing});
}

void QuonAbout_MerchantLayout1ProductDetailViewController::showProduct(const platform::Dictionary& product) {
    // Kept before anything is drawn, as the cart and order actions read the record from here and
    // not from the labels.
    detailDataInfo_ = product;
    initViewInfo(product);
    containerScrollView_->setHidden(false);
    containerScrollView_->setAlpha(0);
    platform::Animation::animate(platform::Duration(0.4), [this] { containerScrollView_->setAlpha(1); });
    showNoDataView(false);
}

void QuonAbout_MerchantLayout1ProductDetailViewController::initViewInfo(const platform::Dictionary& product) {
    platform::Dictionary gallery = platform::Dictionary::array();
    for (const platform::Dictionary& picture : platform::arrayForKey(product, "productImageVOList")) {
        // The gallery is given the address under "ImageUrl", while the record spells the key
        // "imageURL"; the order of the pictures is kept.
        gallery.push_back({{"ImageUrl", platform::stringForKey(picture, "imageURL")}});
    }
    galleryView_->setDataSource(gallery);
    galleryView_->startPlay(false);

    briefDescriptionLabel_->setText(platform::stringForKey(product, "productName"));
    // Fits the height to the name at its fixed width. It has to happen before layOutBelowName,
    // which takes the shift from this height.
    screens::setHeight(
        *briefDescriptionLabel_,
        briefDescriptionLabel_->sizeThatFits({briefDescriptionLabel_->frame().width(), 0}).height);
    priceDisplayLabel_->setText(platform::format("%@:", screens::languageText("PRICE_STRING")));
    priceLabel_->setText(screens::priceText(product, "¥ "));
    screens::fitWidthToText(*priceLabel_);
    // The unit is shown only beside an amount; when the price text is something else, the label is
    // emptied so that no earlier unit stays.
    unitLabel_->setText(screens::priceShowsAmount(product) ? merchantUnitText(product) : std::string());
    screens::fitWidthToText(*unitLabel_);
    showRating(product);
    layOutBelowName();

    // Also needed for a record without a description: once a product is shown, the indicator is
    // taken down by this load's callbacks.
    detailDescriptionWebView_->loadHTMLString(platform::stringForKey(product, "remark"), "");
}

// "推荐指数 :" before the stars; without a caption the stars take its place.
void QuonAbout_MerchantLayout1ProductDetailViewController::showRating(const platform::Dictionary& product) {
    const std::string caption = platform::stringForKey(product, "ratingLable");
    introductionLabel_->setText(caption.empty() ? caption : platform::format("%@%@", caption, " :"));
    screens::fitWidthToText(*introductionLabel_);
    ratingImageView_->setImage(screens::starPicture(screens::starCount(product)));
}

// Moves everything under the name and then chains each lower part to the one above, so the order
// of the calls matters. For a name 42 points high the shift is 42 - 21 = 21: the price goes from
// 262 to 283 and ends at 303, the quantity field starts at 311 and ends at 337, the buttons follow
// at 342 and the description at 389.
void QuonAbout_MerchantLayout1ProductDetailViewController::layOutBelowName() {
    // Negative for a name less than 21 points high, which draws the parts up instead.
    const double shift = briefDescriptionLabel_->frame().height() - kOneLine;
    screens::setTop(*lineLabel_, screens::bottomOf(*briefDescriptionLabel_));
    screens::setTop(*introductionLabel_, kRatingTop + shift);
    // The gap only serves to separate caption and stars; with an empty caption of no width the
    // stars start at the caption's own left edge, 10.
    const bool captioned = !introductionLabel_->text().empty();
    platform::Rect stars = ratingImageView_->frame();
    stars.origin = {
        introductionLabel_->frame().x() + introductionLabel_->frame().width() + (captioned ? kGap : 0),
        kRatingTop + 2 + shift};
    ratingImageView_->setFrame(stars);
    for (platform::View* price : {priceDisplayLabel_.get(), priceLabel_.get()}) {
        screens::setTop(*price, kPriceTop + shift);
    }
    screens::placeRightOf(*unitLabel_, *priceLabel_, kGap);
    // The offsets below differ because the parts differ in height: at 20, 30 and 26 points, the
    // middles of label, buttons and field fall 20, 19 and 21 points under the price.
    const double priceBottom = screens::bottomOf(*priceLabel_);
    screens::setTop(*countLabel_, priceBottom + 10);
    screens::setTop(*addButton_, priceBottom + 4);
    screens::setTop(*minuteButton_, priceBottom + 4);
    screens::setTop(*amountTextField_, priceBottom + 8);
    screens::setTop(*amountBgImageView_, priceBottom + 8);
    screens::setTop(*buyButton_, screens::bottomOf(*amountBgImageView_) + kGap);
    screens::setTop(*cartButton_, screens::bottomOf(*amountBgImageView_) + kGap);
    screens::setTop(*bottomlineLable_, screens::bottomOf(*cartButton_) + kGap);
    screens::setTop(*detailDescriptionWebView_, screens::bottomOf(*bottomlineLable_) + kGap);
    // Taken from the web view's height before the new description has loaded; didFinishLoad sets
    // it again.
    containerScrollView_->setContentSize({kWidth, screens::bottomOf(*detailDescriptionWebView_)});
}

void QuonAbout_MerchantLayout1ProductDetailViewController::didFinishLoad(platform::WebView& webView) {
    // Goes before the content size, which is read from the web view's bottom edge once the
    // description is in place.
    screens::showLoadedDescription(webView);
    containerScrollView_->setContentSize({kWidth, screens::bottomOf(webView)});
    progressHUD()->dismiss();
}

void QuonAbout_MerchantLayout1ProductDetailViewController::didFailLoad(platform::WebView& /*webView*/,
                                                                       std::string_view /*error*/) {
    progressHUD()->dismiss();
}

// --- Quantity ---------------------------------------------------------------------------------------

std::int64_t QuonAbout_MerchantLayout1ProductDetailViewController::amount() const {
    // Reads the field afresh on each call, so typed and stepped quantities need no second copy to
    // be kept in step.
    return platform::integerValueOfText(amountTextField_->text());
}

void QuonAbout_MerchantLayout1ProductDetailViewController::addButtonAction() {
    amountTextField_->setText(platform::format("%d", amount() + 1));
}

void QuonAbout_MerchantLayout1ProductDetailViewController::minusButtonAction() {
    // A quantity of 2 goes down to 1, and there the button stops having an effect.
    if (amount() > 1) {
        amountTextField_->setText(platform::format("%d", amount() - 1));
    }
}

void QuonAbout_MerchantLayout1ProductDetailViewController::didEndEditing(platform::TextInput& /*input*/) {
    // Checked only when editing ends, so the field may be empty or zero for a moment while a
    // number is being typed.
    if (amount() <= 0) {
        amountTextField_->setText("1");
    }
}

bool QuonAbout_MerchantLayout1ProductDetailViewController::shouldReturn(platform::TextInput& input) {
    input.resignFirstResponder();
    return true;
}

void QuonAbout_MerchantLayout1ProductDetailViewController::doneButtonAction() {
    amountTextField_->resignFirstResponder();
}

// --- Cart and order ---------------------------------------------------------------------------------

void QuonAbout_MerchantLayout1ProductDetailViewController::adToCartButtonAction() {
    // No record is held until a product has been shown, and none after a load that found nothing.
    if (!detailDataInfo_) {
        return;
    }
    const CartAddition outcome =
        VornCartDao::sharedDao().saveItem(cartItemFromMerchantProduct(*detailDataInfo_, amount()));
    // An outcome other than stored or already present is told as not added.
    const char* const told = outcome == CartAddition::Stored          ? "添加成功"
                             : outcome == CartAddition::AlreadyInCart ? screens::kAlreadyInCart
                                                                      : screens::kNotAddedToCart;
    showWithStatusWithTimeInterval(told, kToastSeconds);
}

// A visitor without payment credentials in the build is first offered to register.
void QuonAbout_MerchantLayout1ProductDetailViewController::buyNowButtonAction() {
    if (screens::ScreenContext::shared().passwodInfo() || VornSessionCenter::defaultCenter().isLogin()) {
        buyNow();
        return;
    }
    // The handler below goes by button position: 0 is "注册" and 1 is "立即购买".
    auto alert =
        std::make_shared<platform::AlertView>("温馨提示", "注册成为会员,将获得更多优惠!是否注册成为会员?",
                                              nullptr, "", std::vector<std::string>{"注册", "立即购买"});
    // The alert can stay up longer than the screen lives. A weak pointer does not keep the screen
    // alive, and a lock that fails makes the answer do nothing; weak_from_this needs the screen to
    // be owned by a shared_ptr.
    const std::weak_ptr<platform::ViewController> weak = weak_from_this();
    alert->setHandler([weak](platform::AlertView&, int index) {
        const auto detail =
            std::dynamic_pointer_cast<QuonAbout_MerchantLayout1ProductDetailViewController>(weak.lock());
        if (!detail) {
            return;
        }
        if (index == 0) {
            // The purchase is not taken up again from here after a login; the buyer presses the
            // button once more.
            screens::requireMember();  // the login prompt, which also offers registration
        } else {
            detail->buyNow();
        }
    });
    alert->show();
}

void QuonAbout_MerchantLayout1ProductDetailViewController::buyNow() {
    if (!detailDataInfo_) {
        return;
    }
    VornCartItem line = cartItemFromMerchantProduct(*detailDataInfo_, amount());
    // The order line goes out without colour and size, and it is handed to the form directly,
    // without being saved in the cart here.
    line.color.reset();
    line.size.reset();
    screens::pushScreen(*this, kOrderForm, {.prepare = [line](platform::ViewController& form) {
        if (auto* receiver = dynamic_cast<OrderListReceiver*>(&form)) {
            receiver->setOrderList({line});
        }
    }});
}

}  // namespace vorn::product
