/*
 * Fills layout 14 from the server's lists and turns taps into pushed screens. loadView builds the
 * parts and connects the buttons, initView adds the roll's timer and the banner, and fillPage
 * stores each list and hands it to the method that shows it. The stored lists serve the taps as
 * well: a button's tag leads back to a record in them. The banner sits under the roll, or under
 * the advertised pictures when there are no products, and the scrolling body ends just below it.
 */
#include "Classes/Modules/Home/Home_PageLayout14ViewController.h"

#include <algorithm>
#include <array>

#include "Classes/Modules/Home/CategoryScreens.h"
#include "Classes/Modules/Home/HomeOpeners.h"
#include "Classes/Modules/Home/HomePageParts.h"
#include "Classes/Modules/Home/HomePriceText.h"
#include "Classes/Modules/Home/InformationEntries.h"
#include "Classes/Screens/DisplayEdition.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

using home::bottomOf;
using home::colour;
using home::indexInList;
using View = Home_PageLayout14View;

constexpr const char* kTopColour = "#e2e2e2";
// Each category tile's background, and its border and label colour.
constexpr std::array<std::array<const char*, 2>, View::kCategoryTiles> kTileColours = {
    {{"#ffe7e9", "#ff8b95"},
     {"#f9ffe7", "#bfd57f"},
     {"#ecffe7", "#95d584"},
     {"#e7f5ff", "#9dc4e0"},
     {"#fff3e7", "#ecbb8a"},
     {"#e7eaff", "#98a3ea"}}};
// The roll's boxes take these backgrounds in turn.
constexpr std::array<const char*, 5> kRollColours = {"#ffe7e9", "#f9ffe7", "#ecffe7", "#e7f5ff", "#fff3e7"};
// Half a roll page: a drag past it turns the page.
constexpr double kRollPageSwitch = 160;
// The banner's picture key: "advertisingImage".
constexpr std::int32_t kBannerPictureKey = 3;
constexpr const char* kBranchPlaceholder = "branchInfo_default.png";

void loadPicture(VornImageView& picture, const platform::Dictionary& record, std::string_view key) {
    picture.setNetworkImage(platform::stringForKey(record, key), {.saveToLocal = true});
}

// A tile the reply does not fill looks as the interface file lays it out: no name, no picture.
void showEmptyTile(platform::Label& name, VornImageView& picture) {
    name.setText("");
    picture.setImage(nullptr);
}

}  // namespace

Home_PageLayout14ViewController::Home_PageLayout14ViewController()
    : HomePageViewController(kHomePageLayout14) {}

Home_PageLayout14ViewController::~Home_PageLayout14ViewController() {
    // The timer's callback and both delegates point at this object, while the timer and the shared
    // views may be held elsewhere and live longer. Each is checked first because the views and the
    // timer exist only once loadView and initView have run.
    if (rollTimer_) {
        rollTimer_->invalidate();
    }
    if (advertistingView_) {
        advertistingView_->setDelegate(nullptr);
    }
    if (page_) {
        page_->rollScrollView->setDelegate(nullptr);
    }
}

void Home_PageLayout14ViewController::loadView() {
    HomePageViewController::loadView();
    // Built after the base class's loadView, because the parts go inside view(). The gallery, the
    // roll's delegate and the button wiring below all need page_, so it comes before them.
    page_ = std::make_unique<Home_PageLayout14View>(*view(), pageHeight());
    setGalleryView(page_->galleryView);
    page_->rollScrollView->setDelegate(this);
    wireButtons();
}

// Each group of buttons shares one handler, which works out from the sender's tag which record was
// tapped.
void Home_PageLayout14ViewController::wireButtons() {
    home::wireTaps(*this, page_->productButtons, &Home_PageLayout14ViewController::productAction);
    home::wireTaps(*this, page_->infoButtons, &Home_PageLayout14ViewController::infoAction);
    home::wireTaps(*this, page_->advertisementButtons,
                   &Home_PageLayout14ViewController::advertiseProductAction);
    home::wireTaps(*this, page_->rollButtons, &Home_PageLayout14ViewController::rollAction);
    wireSearchAndScan(*page_->searchButton, *page_->scanButton);
}

void Home_PageLayout14ViewController::viewDidLoad() {
    HomePageViewController::viewDidLoad();
    // initView creates the banner that initRollView and initBranchInfoList use without a check, so
    // it has to run before anything fills the page.
    initView();
    initData();
}

void Home_PageLayout14ViewController::initView() {
    installLogoView();
    page_->topView->setBackgroundColor(colour(kTopColour));
    makeRefreshHeader(page_->containScrollView);
    colourCategoryTiles();

    platform::ScrollView& roll = *page_->rollScrollView;
    // Room for all four pages for now; runTimePage narrows it to the pages that hold products.
    roll.setContentSize({page_->rollPartViews.back()->frame().maxX() + kGap, roll.frame().height()});
    currentPage_ = 0;
    // The timer is set up before any products have arrived. A turn that comes that early counts 0
    // pages and stays on page 0.
    rollTimer_ = platform::RunLoop::main().schedule(
        platform::Duration(kRollSeconds), [this] { runTimePage(); }, true);

    advertistingView_ = std::make_shared<VornAdvertisingButtonView>(
        platform::Rect(kBannerLeft, bottomOf(roll) + kGap, kBannerWidth, kBannerHeight));
    advertistingView_->configureImageUrlType(kBannerPictureKey);
    advertistingView_->setDelegate(this);
    advertistingView_->setClipsToBounds(true);
    page_->containScrollView->addSubview(advertistingView_);
    // Called for the body's content size as well as for the frame, so the page scrolls far enough
    // even before it is filled.
    placeBannerBelow(roll);

    // A click on the tab bar reaches the page as this notification and takes the same way as
    // homePageWillDisappear.
    observations_.observe(screens::kClickTab, [this](const platform::Notification& /*notification*/) {
        homePageWillDisappear();
    });
}

void Home_PageLayout14ViewController::colourCategoryTiles() {
    for (std::size_t i = 0; i < View::kCategoryTiles; ++i) {
        const platform::Color accent = colour(kTileColours[i][1]);
        platform::View& tile = *page_->middleViews[i];
        tile.setBackgroundColor(colour(kTileColours[i][0]));
        tile.setBorderWidth(1);
        tile.setBorderColor(accent);
        page_->productLabels[i]->setTextColor(accent);
    }
}

void Home_PageLayout14ViewController::viewWillAppear(bool animated) {
    HomePageViewController::viewWillAppear(animated);
    if (!loading()) {
        setLoading(true);
    }
}

// --- Filling the page ------------------------------------------------------------------------------------

void Home_PageLayout14ViewController::fillPage() {
    initAdvertisement(listOf("advertisements"));
    informationsSouce_ = listOf("informations");
    initInformations();
    advertiseProductsSource_ = listOf("advertiseProducts");
    loadAdvertiseProduct();
    productSource_ = listOf("productClass");
    initProductMenu();
    // Both lists must be stored before initRollView, which reads them to decide on the roll and on
    // the banner's height. initBranchInfoList has to come after it, because it puts a placeholder
    // record into an empty branch list. In the other order the list would no longer look empty,
    // and the banner would get its full height without a branch to show.
    productList_ = listOf("productList");
    branchInfoList_ = listOf("branchInfoList");
    initRollView();
    initBranchInfoList();
}

// An empty list leaves the tiles as they are; a shorter list than before empties the tiles it no longer
// fills, so no tile shows a category it cannot open.
void Home_PageLayout14ViewController::initInformations() {
    if (informationsSouce_.empty()) {
        return;
    }
    for (std::size_t i = 0; i < View::kInformationTiles; ++i) {
        platform::Label& name = *page_->infoLabels[i];
        VornImageView& picture = *page_->infoImageViews[i];
        // With two entries, tiles 0 and 1 are filled and tiles 2 and 3 are emptied. Entries past
        // the fourth have no tile.
        if (i >= informationsSouce_.size()) {
            showEmptyTile(name, picture);
            continue;
        }
        name.setText(home::informationEntryTitle(informationsSouce_, i).value_or(""));
        loadPicture(picture, informationsSouce_[i], "categoryPicture");
    }
}

void Home_PageLayout14ViewController::initProductMenu() {
    if (productSource_.empty()) {
        return;
    }
    for (std::size_t i = 0; i < View::kCategoryTiles; ++i) {
        platform::Label& name = *page_->productLabels[i];
        VornImageView& picture = *page_->productImageViews[i];
        // The same rule as for the information tiles, with six places: four categories fill tiles
        // 0 to 3 and empty 4 and 5, and of eight categories the first six are shown.
        if (i >= productSource_.size()) {
            showEmptyTile(name, picture);
            continue;
        }
        name.setText(platform::stringForKey(productSource_[i], "itemName"));
        loadPicture(picture, productSource_[i], "categoryPicture");
    }
}

void Home_PageLayout14ViewController::loadAdvertiseProduct() {
    if (advertiseProductsSource_.empty()) {
        return;
    }
    // A slot that no longer shows a product loses its picture: a tap on it opens nothing.
    bigImageList_.clear();
    for (const auto& picture : page_->advertisements) {
        picture->setImage(nullptr);
    }
    // Only the first three products count, and the slot comes from a product's "advertisement"
    // number, not from its place in the list. With the numbers 3, 1 and 5, the first product goes
    // to slot 3, the second to slot 1, the third is skipped, and slot 2 stays without a picture.
    const std::size_t considered = std::min(advertiseProductsSource_.size(), View::kAdvertisedSlots);
    for (std::size_t i = 0; i < considered; ++i) {
        const platform::Dictionary& product = advertiseProductsSource_[i];
        const auto slot = static_cast<int>(platform::integerForKey(product, "advertisement"));
        if (slot < 1 || slot > static_cast<int>(View::kAdvertisedSlots)) {
            continue;
        }
        loadPicture(*page_->advertisements[static_cast<std::size_t>(slot - 1)], product, "advertisingImage");
        // Records that the slot has a product, which productInSlot checks before it answers a tap.
        // When two products name the same slot it is recorded twice, which does no harm, as the
        // list is only searched.
        bigImageList_.push_back(slot);
    }
}

void Home_PageLayout14ViewController::initRollView() {
    // Must come before placeBannerBelow, which keeps the banner's present height and measures the
    // body from it.
    home::setHeight(*advertistingView_, branchInfoList_.empty() ? 0 : kBannerHeight);
    platform::ScrollView& roll = *page_->rollScrollView;
    if (productList_.empty()) {
        roll.setHidden(true);
        // The last advertised picture is slot 3, whose lower edge is level with that of the large
        // slot 1, so the banner clears all three.
        placeBannerBelow(*page_->advertisements.back());
        return;
    }
    roll.setHidden(false);
    placeBannerBelow(roll);
    // All boxes are hidden first and only the filled ones shown again, so a shorter list leaves no
    // product from the fill before. Products past the twelfth have no box.
    for (const auto& box : page_->rollProductViews) {
        box->setHidden(true);
    }
    const std::size_t shown = std::min(productList_.size(), View::kRollProducts);
    for (std::size_t i = 0; i < shown; ++i) {
        showRollProduct(i, productList_[i]);
    }
}

void Home_PageLayout14ViewController::showRollProduct(std::size_t index,
                                                      const platform::Dictionary& product) {
    page_->nameLabels[index]->setText(platform::stringForKey(product, "productName"));
    loadPicture(*page_->rollImages[index], product, "thumbnail");
    platform::View& box = *page_->rollProductViews[index];
    // The five colours repeat along the roll: box 7 takes the colour at index 2.
    box.setBackgroundColor(colour(kRollColours[index % kRollColours.size()]));
    box.setHidden(false);
    platform::Label& price = *page_->priceLabels[index];
    // Only the left edge and the width change, so that the price is centred across the whole box;
    // its height and vertical place stay as laid out.
    platform::Rect frame = price.frame();
    frame.origin.x = 0;
    frame.size.width = box.frame().width();
    price.setFrame(frame);
    price.setTextAlignment(platform::TextAlignment::Center);
    price.setText(home::homePriceText(product));
    // Set on every fill, in both directions, because the same labels are used again for the next
    // list.
    price.setHidden(screens::isDisplayOnlyEdition());
}

void Home_PageLayout14ViewController::placeBannerBelow(const platform::View& above) {
    // Only the top edge depends on the view above; the height is the one the banner already has.
    // With a height of 0 the body ends two gaps below that view.
    advertistingView_->setFrame(
        {kBannerLeft, bottomOf(above) + kGap, kBannerWidth, advertistingView_->frame().height()});
    platform::ScrollView& body = *page_->containScrollView;
    body.setContentSize({body.frame().width(), bottomOf(*advertistingView_) + kGap});
}

// Without branches the banner still gets one record, so that it has something to show should it be
// given a height; at height 0 nothing of it is seen.
void Home_PageLayout14ViewController::initBranchInfoList() {
    if (branchInfoList_.empty()) {
        branchInfoList_ = platform::Dictionary::array({{{"pic1", kBranchPlaceholder}}});
    }
    advertistingView_->setDataSource(branchInfoList_);
}

// --- The roll ------------------------------------------------------------------------------------------

std::size_t Home_PageLayout14ViewController::rollPageCount() const {
    const std::size_t products = std::min(productList_.size(), View::kRollProducts);
    // Rounds up, so a page that is only partly filled still counts: 7 products give (7 + 2) / 3 =
    // 3 pages, 12 give 4, and none give 0. The cap above keeps the result within the four pages
    // that were built.
    return (products + View::kProductsPerRollPage - 1) / View::kProductsPerRollPage;
}

void Home_PageLayout14ViewController::runTimePage() {
    const auto pages = static_cast<int>(rollPageCount());
    ++currentPage_;
    // Past the last page the roll starts over: 4 products make 2 pages, so the turns go 0, 1, 0.
    // Without products the count is 0 and the page is held at 0.
    if (currentPage_ >= pages) {
        currentPage_ = 0;
    }
    platform::ScrollView& roll = *page_->rollScrollView;
    const double width = roll.frame().width();
    roll.setContentOffset({currentPage_ * width, 0}, true);
    // The content is only as wide as the pages in use, so a drag does not run on into pages whose
    // boxes are all hidden.
    roll.setContentSize({pages * width, roll.contentSize().height});
}

// Whichever scroll view reports, the page is read from the roll.
void Home_PageLayout14ViewController::didScroll(platform::ScrollView& /*scrollView*/) {
    const platform::ScrollView& roll = *page_->rollScrollView;
    const double width = roll.frame().width();
    if (width > 0) {
        // Adding half a page before the cut to a whole number gives the nearest page: an offset of
        // 159 is still page 0, and 160 is page 1. The timer counts on from this number, so after a
        // drag the next turn starts from the page the user stopped at. The width check keeps the
        // division away from 0.
        currentPage_ = static_cast<int>((roll.contentOffset().x + kRollPageSwitch) / width);
    }
}

// --- Taps ----------------------------------------------------------------------------------------------

void Home_PageLayout14ViewController::productAction(const platform::Button& sender) {
    const auto index = indexInList(sender.tag(), View::kTagBase, productSource_);
    // The list may be longer than the row of tiles, so the index is also held to the six tiles
    // that exist.
    if (!index || *index >= View::kCategoryTiles) {
        return;
    }
    const platform::Dictionary& category = productSource_[*index];
    // A category without a code has nothing to narrow the second level by, so the tap opens the
    // first level instead.
    if (platform::isBlankValue(platform::valueForKey(category, "code"))) {
        home::push(*this, home::screenOfClass("CategoryLevel1Layout1ViewController", ""));
        return;
    }
    auto level2 = home::screenOfClass("CategoryLevel2Layout1ViewController",
                                      platform::stringForKey(category, "itemName"));
    // The code is set before the push, so the screen has it by the time it is shown. If another
    // kind of screen was created, the cast gives null and that screen is pushed without a code.
    if (auto* categories = dynamic_cast<CategoryLevel2Layout1ViewController*>(level2.get())) {
        categories->setCodeString(platform::stringForKey(category, "code"));
    }
    home::push(*this, std::move(level2));
}

void Home_PageLayout14ViewController::infoAction(const platform::Button& sender) {
    // The tag is looked up in the list as it is now, so a tile that the list does not reach opens
    // nothing.
    if (const auto index = indexInList(sender.tag(), View::kTagBase, informationsSouce_)) {
        home::openInformationEntry(*this, informationsSouce_, *index);
    }
}

void Home_PageLayout14ViewController::rollAction(const platform::Button& sender) {
    // Tags run through all four roll pages, so box 7 has tag 107 and opens the product at index 7.
    if (const auto index = indexInList(sender.tag(), View::kTagBase, productList_)) {
        home::push(*this, home::productDetailScreen(productList_[*index]));
    }
}

void Home_PageLayout14ViewController::advertiseProductAction(const platform::Button& sender) {
    // The tag less 99 is the slot: tag 101 asks for slot 2. A null answer means that the slot
    // shows no product, and nothing opens.
    if (const platform::Dictionary* product = productInSlot(sender.tag() - View::kSlotTagBase)) {
        home::push(*this, home::productDetailScreen(*product));
    }
}

// The last of the first three advertised products that names the slot; none unless the slot shows one.
const platform::Dictionary* Home_PageLayout14ViewController::productInSlot(int slot) const {
    if (std::find(bigImageList_.begin(), bigImageList_.end(), slot) == bigImageList_.end()) {
        return nullptr;
    }
    const platform::Dictionary* found = nullptr;
    // The same limit of three as in loadAdvertiseProduct. If the two differed, a tap could open a
    // product whose picture was not the one loaded.
    const std::size_t considered = std::min(advertiseProductsSource_.size(), View::kAdvertisedSlots);
    for (std::size_t i = 0; i < considered; ++i) {
        if (platform::integerForKey(advertiseProductsSource_[i], "advertisement") == slot) {
            // The search goes on after a match, so the later product wins, just as its picture was
            // the last one requested for the slot. The pointer leads into advertiseProductsSource_
            // and is good only until that list is replaced, so the caller uses it at once.
            found = &advertiseProductsSource_[i];
        }
    }
    return found;
}

void Home_PageLayout14ViewController::showDisplayViewInfo(const platform::Dictionary& branch,
                                                          std::int32_t /*viewTag*/) {
    // The banner hands over the tapped record itself, so neither a tag nor a lookup in
    // branchInfoList_ is needed.
    home::pushBranchDetail(*this, branch);
}

void Home_PageLayout14ViewController::homePageWillDisappear() {
    home::returnHomeToRoot(*this);
}

}  // namespace vorn
