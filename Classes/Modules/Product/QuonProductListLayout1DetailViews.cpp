// The product detail's views, as its interface file places them: a header with the back button, the
// scrolling page (gallery, name, the price and choice area, description, latest comments) and the
// button bar below it.
#include <initializer_list>

#include "Classes/Modules/Product/QuonProductListLayout1DetailViewController.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/DisplayEdition.h"
#include "Classes/Screens/ProductRecordTexts.h"
#include "Platform/UI/Screen.h"

namespace vorn::product {
namespace {

// The frames in these builders are absolute positions on a page 320 wide, so a change here does
// not carry over to literals such as the 255 + 65 of the header's right-hand area.
constexpr double kWidth = 320;
constexpr double kHeaderHeight = 44;
constexpr double kGalleryHeight = 240;
constexpr double kMargin = 10;
constexpr double kCommentsFooterHeight = 36;

using ViewList = std::initializer_list<std::shared_ptr<platform::View>>;

// Adds the views in list order, which is also their stacking order: a later view lies over an
// earlier one. Callers rely on this to put a button above the label it covers.
void addAll(platform::View& parent, ViewList views) {
    for (const auto& view : views) {
        parent.addSubview(view);
    }
}

std::shared_ptr<platform::Label> label(const platform::Rect& frame, double fontSize) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFont(fontSize));
    return made;
}

std::shared_ptr<platform::View> separator(double top) {
    auto line = std::make_shared<platform::View>(platform::Rect{0, top, kWidth, 1});
    line->setBackgroundColor(screens::colorOfText(Text("#e1e1e1")));
    return line;
}

// A coloured area of the button bar with its title and a transparent button over it.
std::shared_ptr<platform::View> barArea(const platform::Rect& frame, const char* title, const char* colour,
                                        std::function<void()> action) {
    auto area = std::make_shared<platform::View>(frame);
    area->setBackgroundColor(screens::colorOfText(Text(colour)));
    area->setCornerRadius(3);
    auto caption = label({0, 0, frame.width(), frame.height()}, 14);
    caption->setText(title);
    caption->setTextColor(platform::Color::white());
    caption->setTextAlignment(platform::TextAlignment::Center);
    auto button = std::make_shared<platform::Button>(platform::Rect{0, 0, frame.width(), frame.height()});
    // The area, not a controller, is named as the target, because this helper knows nothing of the
    // screen. The action is moved into the handler, so the button keeps it alive; what the action
    // itself captures must outlive the button's use.
    button->addTarget(area.get(), platform::ControlEvent::TouchUpInside,
                      [action = std::move(action)](platform::Control& sender) {
                          sender.setBackgroundColor(platform::Color::clear());  // undoes the pressed look
                          action();
                      });
    // The caption goes in first so that the button, which has the same size, lies above it and
    // receives the touches.
    addAll(*area, {caption, button});
    return area;
}

}  // namespace

// Builds the whole view tree once. The base class must run first, since the content view takes its
// size from view(). The content view must exist before buildPage, which reads the member directly
// where the other two builders get it as an argument. Heights and positions that depend on the
// product are provisional here.
void QuonProductListLayout1DetailViewController::loadView() {
    VornPageViewController::loadView();
    contentView_ = std::make_shared<platform::View>(view()->bounds());
    buildHeader(*contentView_);
    buildPage();
    buildButtonBar(*contentView_);
    view()->addSubview(contentView_);
    // Laid over the window when the share button raises it.
    shareSheet_ = std::make_shared<TikoShareView>(platform::Screen::main().bounds());
    shareSheet_->setShareViewDelegate(this);
    // Created without being added to a parent here, so making it does not put it on the page.
    productImageView_ = std::make_shared<VornImageView>(platform::Rect{0, 0, kWidth, kGalleryHeight});
}

void QuonProductListLayout1DetailViewController::buildHeader(platform::View& root) {
    topView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, kHeaderHeight});
    topView_->setBackgroundColor(screens::colorOfText(Text("#E2E2E2")));
    backButton_ = std::make_shared<platform::Button>(platform::Rect{5, 5, 60, 34});
    backButton_->setTitle("返回");
    backButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { backButtonAction(); });
    auto title = label({70, 0, 180, kHeaderHeight}, 17);
    title->setText("商品详情");
    title->setTextAlignment(platform::TextAlignment::Center);
    externView_ = std::make_shared<platform::View>(platform::Rect{255, 0, 65, kHeaderHeight});
    // The share button sits inside this area, so hiding the area hides the button too. It starts
    // hidden, and whoever wants sharing offered has to reveal the area rather than the button.
    externView_->setHidden(true);
    shareSheetButton_ = std::make_shared<platform::Button>(platform::Rect{5, 5, 55, 34});
    shareSheetButton_->setTitle("分享");
    shareSheetButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                                 [this](platform::Control&) { shareSheetButtonAction(); });
    externView_->addSubview(shareSheetButton_);
    addAll(*topView_, {backButton_, title, externView_});
    root.addSubview(topView_);
}

void QuonProductListLayout1DetailViewController::buildPage() {
    // Starts with a height of 0. The top edge lies right under the header, but the visible height
    // has to be set by a later layout step.
    containerScrollView_ =
        std::make_shared<platform::ScrollView>(platform::Rect{0, kHeaderHeight, kWidth, 0});
    galleryView_ =
        std::make_shared<VornPageControlGalleryDisplayView>(platform::Rect{0, 0, kWidth, kGalleryHeight});
    // The name starts below the gallery at 240 + 10 = 250 and is 320 - 2 * 10 = 300 wide. Zero
    // lines means no line limit, so a long name may wrap, and the height of 21 is just a starting
    // value for one line.
    briefDescriptionLabel_ = label({kMargin, kGalleryHeight + kMargin, kWidth - 2 * kMargin, 21}, 16);
    briefDescriptionLabel_->setNumberOfLines(0);
    middleView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, kCollapsedChoiceHeight});
    // Clipping is what makes the collapsed state work: the area is cut at its frame height, so
    // whatever lies below 141 stays invisible until the frame grows.
    middleView_->setClipsToBounds(true);
    buildPrices(*middleView_);
    buildChoiceArea(*middleView_);
    // The origin and the height of 100 are placeholders, like the origin of the middle view. Until
    // a later layout moves them, both overlap the gallery.
    detailDescriptionWebView_ = std::make_shared<platform::WebView>(platform::Rect{0, 0, kWidth, 100});
    detailDescriptionWebView_->setDelegate(this);
    addAll(*containerScrollView_,
           {galleryView_, briefDescriptionLabel_, middleView_, detailDescriptionWebView_});
    // Adds the comments to the page last, after the scroll view has been created.
    buildComments(*containerScrollView_);
    contentView_->addSubview(containerScrollView_);
}

// The price rows and the counts, at the top of the choice area.
void QuonProductListLayout1DetailViewController::buildPrices(platform::View& page) {
    // Positions are relative to the middle view, not to the page. From the top: price at 6,
    // original price at 30, stars at 52, a line at 72, the counts at 78 and a line at 100. The
    // choice row begins below that, so a taller row here means shifting buildChoiceArea too.
    priceLabel_ = label({kMargin, 6, 100, 20}, 18);
    priceLabel_->setTextColor(platform::Color::rgba(0.82, 0, 0));
    unitLabel_ = label({110, 6, 60, 20}, 13);
    originalPriceLabel_ = label({kMargin, 30, 100, 16}, 12);
    originalPriceLabel_->setTextColor(platform::Color::gray());
    unitLabel2_ = label({110, 30, 60, 16}, 12);
    unitLabel2_->setTextColor(platform::Color::gray());
    // The strike-through is a separate view, one point high, at the middle of the original price:
    // 30 + 16 / 2 = 38. Moving or resizing that label means moving this line with it.
    delLabel_ = std::make_shared<platform::View>(platform::Rect{kMargin, 38, 100, 1});
    delLabel_->setBackgroundColor(platform::Color::gray());
    ratingImageView_ = std::make_shared<platform::ImageView>(
        platform::Rect{kMargin, 52, screens::kStarsWidth, screens::kStarsHeight});
    // Three equal columns of about 106.7. On screen the order is stock, sales, views, which
    // differs from the order of the statements.
    const double third = kWidth / 3;
    salesVolumeLabel_ = label({third, 78, third, 16}, 12);
    inventoryLabel_ = label({0, 78, third, 16}, 12);
    browseCountLabel_ = label({2 * third, 78, third, 16}, 12);
    for (const auto& count : {salesVolumeLabel_, inventoryLabel_, browseCountLabel_}) {
        count->setTextAlignment(platform::TextAlignment::Center);
    }
    addAll(page, {priceLabel_, unitLabel_, originalPriceLabel_, unitLabel2_, delLabel_, ratingImageView_,
                  separator(72), salesVolumeLabel_, inventoryLabel_, browseCountLabel_, separator(100)});
}

// The caption row of the colour and size choice; the option grid is built for each record.
void QuonProductListLayout1DetailViewController::buildChoiceArea(platform::View& page) {
    standardLabel_ = label({kMargin, 108, 36, 24}, 13);
    standardLabel_->setText("规格");
    standardLabel_->setTextColor(screens::colorOfText(Text("#999999")));
    // Both labels start at the same place with no width, so neither shows its text until its frame
    // is set for the current choice.
    colorLabel_ = label({50, 108, 0, 24}, 13);
    sizeLabel_ = label({50, 108, 0, 24}, 13);
    // Spans the full width from 104 to 136 and is added after the labels, so a tap anywhere on the
    // caption row reaches it.
    choiceButton_ = std::make_shared<platform::Button>(platform::Rect{0, 104, kWidth, 32});
    choiceButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { choiceButtonAction(); });
    // Unlike the other two lines, this one is kept in a member so that it can still be reached
    // after building. Its bottom edge at 139 fits inside the collapsed height of 141.
    lineLabel2_ = separator(138);
    addAll(page, {standardLabel_, colorLabel_, sizeLabel_, choiceButton_, lineLabel2_});
}

void QuonProductListLayout1DetailViewController::buildComments(platform::View& page) {
    // The preview and the button below share one footer height, so the button fills the footer
    // exactly. The preview must exist before its footer can take the button.
    comments_ = std::make_unique<screens::CommentPreview>(*this, this, kWidth, kCommentsFooterHeight);
    commentButton_ = std::make_shared<platform::Button>(platform::Rect{0, 0, kWidth, kCommentsFooterHeight});
    commentButton_->setTitle("查看全部评论");
    commentButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                              [this](platform::Control&) { commentButtonAction(); });
    comments_->footer().addSubview(commentButton_);
    page.addSubview(comments_->view());
}

void QuonProductListLayout1DetailViewController::buildButtonBar(platform::View& root) {
    // Built at the top of the content view; its place at the bottom has to be set later. Inside,
    // the areas run from 10 to 50, 55 to 105, 110 to 190 and 195 to 275.
    buttonView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, kButtonBarHeight});
    gotoShopImageView_ = std::make_shared<platform::View>(platform::Rect{kMargin, 5, 40, 40});
    gotoShopButton_ = std::make_shared<platform::Button>(platform::Rect{0, 0, 40, 40});
    gotoShopButton_->setTitle("店铺");
    gotoShopButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                               [this](platform::Control&) { gotoShopButtonAction(); });
    gotoShopImageView_->addSubview(gotoShopButton_);
    storeButton_ = std::make_shared<platform::Button>(platform::Rect{55, 5, 50, 40});
    storeButton_->setTitle("收藏");
    // Both titles are registered up front, so showing a favourite needs just the button's selected
    // state, not a change of text.
    storeButton_->setTitle("已收藏", platform::ControlState::Selected);
    storeButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { storeButtonAction(); });
    buyNowView_ = barArea({110, 8, 80, 34}, "立即购买", "#ff9c00", [this] { buyNowButtonAction(); });
    addCartView_ = barArea({195, 8, 80, 34}, "加入购物车", "#d10000", [this] { adToCartButtonAction(); });
    addAll(*buttonView_, {gotoShopImageView_, storeButton_, buyNowView_, addCartView_});
    root.addSubview(buttonView_);
}

// The shop link's room goes to buy-now and add-to-cart when the user came from the shop; the
// display-only edition sells nothing, and shows no bar at all without a shop link.
void QuonProductListLayout1DetailViewController::layOutButtonBar() {
    // Needs the built views and the final hideGoShop_ value, so it has to run after loadView and
    // after the opener has set that flag.
    buttonView_->setBackgroundColor(screens::colorOfText(Text("#E2E2E2")));
    gotoShopImageView_->setHidden(hideGoShop_);
    const bool displayOnly = screens::isDisplayOnlyEdition();
    // The casts give the list one element type. Without them the loop cannot deduce a type from
    // label, image view and plain view pointers, and the code does not compile.
    for (platform::View* priced :
         {static_cast<platform::View*>(priceLabel_.get()), static_cast<platform::View*>(unitLabel_.get()),
          static_cast<platform::View*>(ratingImageView_.get()), buyNowView_.get(), addCartView_.get()}) {
        priced->setHidden(displayOnly);
    }
    // A display-only edition with the shop link still shows the bar, holding the link and the
    // favourite button.
    buttonView_->setHidden(displayOnly && hideGoShop_);
    if (hideGoShop_) {
        // With a width of 80 each, buy-now now covers 130 to 210 and add-to-cart 235 to 315. Only
        // x changes, so size and vertical position stay as built.
        platform::Rect buyNow = buyNowView_->frame();
        buyNow.origin.x = 130;
        buyNowView_->setFrame(buyNow);
        platform::Rect addCart = addCartView_->frame();
        addCart.origin.x = 235;
        addCartView_->setFrame(addCart);
    }
}

}  // namespace vorn::product
