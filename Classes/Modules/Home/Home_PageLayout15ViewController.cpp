/*
 * Runs the layout 15 page from its first view to its taps. loadView builds the fixed parts and
 * wires their buttons, and viewDidLoad dresses them before any data is asked for. A home reply is
 * kept and followed by the link request, and both outcomes of that request end in initViewByData.
 * That method builds the sections from top to bottom, placing them by the bottom edge of what
 * stands above, so the order of its calls matters. It also keeps the lists it drew from, because
 * the tap handlers turn a button's tag back into an index in those same lists.
 */
#include "Classes/Modules/Home/Home_PageLayout15ViewController.h"

#include <algorithm>
#include <array>

#include "Classes/Modules/Home/HomeOpeners.h"
#include "Classes/Modules/Home/HomePageParts.h"
#include "Classes/Modules/Home/Home_PageLayout15Sections.h"
#include "Classes/Modules/Home/InformationEntries.h"
#include "Classes/Modules/Home/OutsideLink.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Platform/UI/BarItems.h"
#include "Platform/UI/Image.h"

namespace vorn {
namespace {

using home::bottomOf;
using home::colour;
using home::indexInList;
using home::moveToTop;

constexpr double kGap = 8;
// A width no label text reaches, so that measuring against it does not wrap the text.
constexpr double kUnboundedWidth = 1e6;
// The y of 8 holds until loadAdvertiseProduct moves the strip under the last section above it.
const platform::Rect kStripFrame{0, 8, 320, 120};
// Matches the six name labels of the fixed view; further categories are reached through the
// products header's "more" button.
constexpr std::size_t kMostMenuEntries = 6;
// Heights of the product menu: one row serves up to three categories, two rows serve four to six.
constexpr double kMenuOneRow = 45;
constexpr double kMenuTwoRows = 88;
constexpr const char* kLineColour = "#d0d0d0";
// The addresses the link entries open, by entry; the fourth entry opens the QR-code page.
constexpr std::array<const char*, 3> kLinkAddresses = {"htmlUrl", "wechatUrl", "website"};

// The line starts with an empty frame and no parent, so the caller must give it both before it can
// show.
std::shared_ptr<platform::View> separatorLine() {
    auto line = std::make_shared<platform::View>(platform::Rect());
    line->setBackgroundColor(colour(kLineColour));
    return line;
}

// The label ends where its arrow begins and is as wide as its text.
void fitMoreLabel(platform::Label& label, platform::ImageView& arrow) {
    arrow.setImage(platform::Image::named("icon-r-arrow.png"));
    label.setTextColor(colour("#ff9600"));
    label.setNumberOfLines(0);
    // Height and y stay as laid out. The width has to be set before x, which is counted back from
    // the arrow: with the arrow at x 290 and text 50 wide, the label starts at 240 and ends at
    // 290.
    platform::Rect frame = label.frame();
    frame.size.width = label.sizeThatFits({kUnboundedWidth, frame.height()}).width;
    frame.origin.x = arrow.frame().x() - frame.width();
    label.setFrame(frame);
}

}  // namespace

Home_PageLayout15ViewController::Home_PageLayout15ViewController()
    : HomePageViewController(kHomePageLayout15) {}

// loadAdvertiseProduct makes this page the strip's delegate, and other owners may keep the strip
// alive longer than the page. Clearing the delegate first keeps the strip from calling a page that
// is gone. The strip is null if viewDidLoad never ran.
Home_PageLayout15ViewController::~Home_PageLayout15ViewController() {
    if (bottomGalleryView_) {
        bottomGalleryView_->setDelegate(nullptr);
        bottomGalleryView_->startPlay(false);
    }
}

// The base class has to load first, because the fixed parts are built inside view(). The buttons
// are wired last, as they belong to page_.
void Home_PageLayout15ViewController::loadView() {
    HomePageViewController::loadView();
    page_ = std::make_unique<Home_PageLayout15View>(*view(), pageHeight());
    setGalleryView(page_->galleryView);
    wireButtons();
}

void Home_PageLayout15ViewController::wireButtons() {
    using Page = Home_PageLayout15ViewController;
    home::wireTaps(*this, page_->infoButtons, &Page::infoButAction);
    home::wireTaps(*this, page_->menuButtons, &Page::productMenuAction);
    // Both "more" buttons share one handler, which tells them apart by tag.
    home::wireTap(*this, *page_->moreProductButton, &Page::moreProductAction);
    home::wireTap(*this, *page_->moreShopButton, &Page::moreProductAction);
    wireSearchAndScan(*page_->searchButton, *page_->scanButton);
    navigationItem().setLeftBarButtonItem(std::make_shared<platform::BarButtonItem>(page_->scanButton));
    navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(page_->searchButton));
}

void Home_PageLayout15ViewController::viewDidLoad() {
    HomePageViewController::viewDidLoad();
    setTitle("");
    // initView creates bottomGalleryView_, which endPage uses without a null check, so it has to
    // run before data can lead to a build.
    initView();
    initData();
}

void Home_PageLayout15ViewController::initView() {
    setHomePage(true);
    view()->setBackgroundColor(colour("#f1f1f1"));
    installLogoView();
    makeRefreshHeader(page_->containScrollView);
    fitMoreLabel(*page_->moreLabel, *page_->arrowView);
    fitMoreLabel(*page_->moreLabel2, *page_->arrowView2);
    page_->productView->setBackgroundColor(colour("#f1f1f1"));
    for (const auto& separator : page_->menuSeparators) {
        separator->setBackgroundColor(colour(kLineColour));
    }
    // The strip is made here but joins the scrolling body in loadAdvertiseProduct, once there are
    // products to show.
    bottomGalleryView_ = std::make_shared<HomePage15GalleryDisplayView>(kStripFrame);
    if (const auto& dataInfo = screens::ScreenContext::shared().dataInfo()) {
        bottomGalleryView_->setHomeLayoutIndex(dataInfo->getHomePageLayoutIndex());
    }
    // The handler captures a bare `this`, so the observation is held as a member and does not
    // outlast the page.
    clickTabObservation_.observe(screens::kClickTab,
                                 [this](const platform::Notification& note) { homePageWillDisappear(note); });
}

// --- Requests ----------------------------------------------------------------------------------------

void Home_PageLayout15ViewController::homePageDidArrive(const platform::Dictionary& reply) {
    // The reply is kept before the links are asked for, since the build that follows the link
    // reply reads its lists from the kept copy. Nothing is drawn from it at this point.
    keepHomePage(reply);
    getAddressLink();
    endRefreshing();
    storeReply(kHomePageLayout15.cacheAction, reply);
}

void Home_PageLayout15ViewController::getAddressLink() {
    // Both outcomes lead to initViewByData, so a failed link request still lets the home reply be
    // shown.
    sendRequest(
        kLinkAction, projectParameters(),
        [this](const platform::Dictionary& reply) {
            // An empty or cut reply is no link list: it must not replace the stored copy.
            if (reply.is_object()) {
                linkDidArrive(reply);
            } else {
                linkDidFail();
            }
        },
        [this](const platform::HttpError&) { linkDidFail(); });
}

void Home_PageLayout15ViewController::linkDidArrive(const platform::Dictionary& reply) {
    // The links must be in place before the build, because initLinkView reads them. The stored
    // copy is what linkDidFail falls back on later.
    addressInfo_ = reply;
    initViewByData();
    storeReply(kLinkAction, reply);
    progressHUD()->dismiss();
}

void Home_PageLayout15ViewController::linkDidFail() {
    setLoading(false);
    // A stored copy replaces the links in memory. Without one the alert appears and addressInfo_
    // stays as it was: the links of an earlier reply, or nothing, which initLinkView treats as an
    // empty object.
    if (auto stored = storedReply(kLinkAction)) {
        addressInfo_ = std::move(stored);
    } else {
        screens::showLoadErrorAlert();
    }
    initViewByData();
    progressHUD()->dismiss();
}

// --- Building ----------------------------------------------------------------------------------------

void Home_PageLayout15ViewController::initViewByData() {
    // May run again with newer replies: the fixed parts are refilled and moved, while the card
    // grid and the branch rows are taken off and made anew.
    initAdvertisement(listOf("advertisements"));
    informationsSouce_ = listOf("informations");
    initInformations();
    initLinkView();
    productSource_ = listOf("productClass");
    initProductMenu();
    productList_ = listOf("productList");
    initRollView();
    // rollView_ is null when there are no products, and the shops header then follows the category
    // menu. With a grid ending at 900 the header starts at 908. This has to come before
    // initShopListView, which hangs its rows under the header.
    moveToTop(*page_->shopView,
              (rollView_ ? bottomOf(*rollView_) : bottomOf(*page_->productMenuView)) + kGap);
    branchInfoList_ = listOf("branchInfoList");
    initShopListView();
    advertiseProductsSource_ = listOf("advertiseProducts");
    loadAdvertiseProduct();
    endPage();
}

void Home_PageLayout15ViewController::initInformations() {
    if (informationsSouce_.empty()) {
        return;
    }
    for (std::size_t i = 0; i < home::kInformationEntries; ++i) {
        // An entry without a title is passed over and keeps the name and picture it already has.
        if (const auto title = home::informationEntryTitle(informationsSouce_, i)) {
            page_->infoNames[i]->setText(*title);
            page_->infoPictures[i]->setNetworkImage(
                platform::stringForKey(informationsSouce_[i], "categoryPicture"), {.saveToLocal = true});
        }
    }
    platform::View& entries = *page_->infoMenuView;
    // The two lines are made together, so testing one is enough. Later builds just set their
    // frames again.
    if (!infoTopLine_) {
        infoTopLine_ = separatorLine();
        infoBottomLine_ = separatorLine();
        entries.addSubview(infoTopLine_);
        entries.addSubview(infoBottomLine_);
    }
    const double width = entries.frame().width();
    infoTopLine_->setFrame({0, 0, width, 1});
    infoBottomLine_->setFrame({0, entries.frame().height(), width, 1});
}

void Home_PageLayout15ViewController::initLinkView() {
    platform::View& strip = *page_->linkView;
    // The strip's buttons are handed back by this call, so they are wired after each build.
    linkButtons_ = home::buildLinkStrip(strip, addressInfo_.value_or(platform::Dictionary::object()));
    home::wireTaps(*this, linkButtons_, &Home_PageLayout15ViewController::linkButtonAction);
    if (!hiddenLinkLine_) {
        hiddenLinkLine_ = separatorLine();
        page_->containScrollView->addSubview(hiddenLinkLine_);
    }
    // The line shows exactly when the strip is hidden, at the height where the strip would begin.
    hiddenLinkLine_->setHidden(!strip.isHidden());
    hiddenLinkLine_->setFrame({0, strip.frame().y(), getViewFrameWidth(), 1});
    // The products header closes up under the information entries when the strip is hidden. The
    // menu is placed after it, without a gap, because its position is read from the header's new
    // bottom edge.
    moveToTop(*page_->productView,
              (strip.isHidden() ? bottomOf(*page_->infoMenuView) : bottomOf(strip)) + kGap);
    moveToTop(*page_->productMenuView, bottomOf(*page_->productView));
}

void Home_PageLayout15ViewController::initProductMenu() {
    if (productSource_.empty()) {
        return;
    }
    // Eight categories give a count of 6 and leave the "more" label alone. Four give a count of 4:
    // the label and its arrow are hidden, names 5 and 6 are blanked, and the menu takes two rows.
    const std::size_t count = std::min(productSource_.size(), kMostMenuEntries);
    if (productSource_.size() <= kMostMenuEntries) {
        page_->moreLabel->setHidden(true);
        page_->arrowView->setHidden(true);
    }
    for (std::size_t i = 0; i < page_->menuNames.size(); ++i) {
        page_->menuNames[i]->setText(i < count ? platform::stringForKey(productSource_[i], "itemName") : "");
    }
    const bool oneRow = count <= 3;
    home::setHeight(*page_->productMenuView, oneRow ? kMenuOneRow : kMenuTwoRows);
    // With one row the view is lower than its contents, and clipping cuts off the second row,
    // which would otherwise run into the section below.
    page_->productMenuView->setClipsToBounds(oneRow);
}

void Home_PageLayout15ViewController::initRollView() {
    // Left empty when there are no products, which makes replaceSection remove the old grid and
    // add none. The menu's height must be final by now, since the grid starts at its bottom edge.
    std::optional<home::MadeSection> grid;
    if (!productList_.empty()) {
        grid =
            home::makeProductGrid(productList_, bottomOf(*page_->productMenuView), view()->frame().width());
    }
    replaceSection(rollView_, std::move(grid), &Home_PageLayout15ViewController::productListAction);
}

void Home_PageLayout15ViewController::initShopListView() {
    std::optional<home::MadeSection> rows;
    if (!branchInfoList_.empty()) {
        rows = home::makeBranchRows(branchInfoList_, bottomOf(*page_->shopView), getViewFrameWidth());
    }
    replaceSection(shopListView_, std::move(rows), &Home_PageLayout15ViewController::shopListAction);
}

// `shown` refers to the page's own member, so it is left null when there is no new section; the
// placing code tests for that null. The old view must leave its parent too, because the parent
// keeps it on the page even after the member is reset.
void Home_PageLayout15ViewController::replaceSection(
    std::shared_ptr<platform::View>& shown, std::optional<home::MadeSection> section,
    void (Home_PageLayout15ViewController::*action)(const platform::Button&)) {
    if (shown) {
        shown->removeFromSuperview();
        shown.reset();
    }
    if (!section) {
        return;
    }
    home::wireTaps(*this, section->buttons, action);
    shown = std::move(section->view);
    page_->containScrollView->addSubview(shown);
}

void Home_PageLayout15ViewController::loadAdvertiseProduct() {
    if (advertiseProductsSource_.empty()) {
        return;
    }
    // Follows the branch rows, or the shops header when there are none, so both must already be
    // placed.
    moveToTop(*bottomGalleryView_,
              (shopListView_ ? bottomOf(*shopListView_) : bottomOf(*page_->shopView)) + kGap);
    bottomGalleryView_->setDelegate(this);
    bottomGalleryView_->setActivityIndicatorStyle(platform::ActivityIndicatorStyle::White);
    bottomGalleryView_->startPlay(true);
    bottomGalleryView_->setEnableClick(true);
    bottomGalleryView_->setDataSource(advertiseProductsSource_);
    // A later build finds the strip already in the body and merely moves and refills it.
    if (bottomGalleryView_->superview() != page_->containScrollView.get()) {
        page_->containScrollView->addSubview(bottomGalleryView_);
    }
}

// The page ends one point below its last shown section.
void Home_PageLayout15ViewController::endPage() {
    platform::ScrollView& body = *page_->containScrollView;
    const bool hasStrip = !advertiseProductsSource_.empty();
    // A strip added by an earlier build stays in the body, so it is hidden here when the new list
    // is empty. The page then ends at the branch rows, or at the shops header: a header ending at
    // 700 gives a content height of 701.
    bottomGalleryView_->setHidden(!hasStrip);
    double end = bottomOf(*page_->shopView);
    if (hasStrip) {
        end = bottomOf(*bottomGalleryView_);
    } else if (shopListView_) {
        end = bottomOf(*shopListView_);
    }
    body.setContentSize({body.frame().width(), end + 1});
}

// --- Taps --------------------------------------------------------------------------------------------

void Home_PageLayout15ViewController::infoButAction(const platform::Button& sender) {
    const int index = sender.tag() - Home_PageLayout15View::kInfoButtonTag;
    // Tag 203 gives index 3. A tag below the base is dropped before the cast, which would turn a
    // negative number into a huge index.
    if (index >= 0) {
        home::openInformationEntry(*this, informationsSouce_, static_cast<std::size_t>(index));
    }
}

void Home_PageLayout15ViewController::linkButtonAction(const platform::Button& sender) {
    const int entry = sender.tag() - home::kLinkButtonTag;
    const platform::Dictionary links = addressInfo_.value_or(platform::Dictionary::object());
    // Entries 0 to 2 open an address from the reply; any other value goes on to the QR-code page.
    if (entry >= 0 && static_cast<std::size_t>(entry) < kLinkAddresses.size()) {
        home::openOutsideLink(platform::valueForKey(links, kLinkAddresses[static_cast<std::size_t>(entry)]));
        return;
    }
    screens::pushScreen(*this, "Home_PageQRCodeViewController",
                        {.title = "二维码", .prepare = [links](platform::ViewController& screen) {
                             if (auto* receiver = dynamic_cast<LinkInfoReceiver*>(&screen)) {
                                 receiver->setLinkInfo(links);
                             }
                         }});
}

void Home_PageLayout15ViewController::productMenuAction(const platform::Button& sender) {
    // Tag 502 stands for index 2. A menu place without a category has no item behind its tag, so
    // tapping it does nothing.
    if (const auto index = indexInList(sender.tag(), Home_PageLayout15View::kMenuButtonTag, productSource_)) {
        home::pushProductList(*this, productSource_[*index]);
    }
}

void Home_PageLayout15ViewController::moreProductAction(const platform::Button& sender) {
    if (sender.tag() == Home_PageLayout15View::kMoreProductsTag) {
        // The button is separate from its label and is not hidden with it, so the label's state
        // decides whether a tap counts.
        if (!page_->moreLabel->isHidden()) {
            const ControllerInfo products = home::moduleEntry(&DataInfo::getQuonProductList);
            screens::pushScreen(*this, "CategoryLevel1Layout1ViewController",
                                {.title = platform::stringForKey(products, "Title")});
        }
        return;
    }
    if (!page_->moreLabel2->isHidden()) {
        screens::pushScreen(*this, "QuonAbout_MerchantLayout1ViewController",
                            {.controllerInfo = home::moduleEntry(&DataInfo::getQuonAbout_Merchant)});
    }
}

void Home_PageLayout15ViewController::productListAction(const platform::Button& sender) {
    // The branch rows count from the same base tag; separate handlers keep the two lists apart.
    if (const auto index = indexInList(sender.tag(), home::kItemButtonTag, productList_)) {
        home::push(*this, home::productDetailScreen(productList_[*index]));
    }
}

void Home_PageLayout15ViewController::shopListAction(const platform::Button& sender) {
    if (const auto index = indexInList(sender.tag(), home::kItemButtonTag, branchInfoList_)) {
        home::pushBranchDetail(*this, branchInfoList_[*index]);
    }
}

void Home_PageLayout15ViewController::didChoose(HomePage15GalleryDisplayView& /*strip*/, std::int64_t index) {
    // The strip reports a plain position, so the base is 0, and the position is checked against
    // the current list before use.
    if (const auto item = indexInList(static_cast<int>(index), 0, advertiseProductsSource_)) {
        home::push(*this, home::productDetailScreen(advertiseProductsSource_[*item]));
    }
}

void Home_PageLayout15ViewController::homePageWillDisappear(const platform::Notification& notification) {
    const int* tab = notification.objectAs<int>();
    // A notification without an int object gives null and is ignored, as is a tap on another tab.
    if (tab != nullptr && *tab == screens::kClickTabOffset) {
        home::returnHomeToRoot(*this);
    }
}

}  // namespace vorn
