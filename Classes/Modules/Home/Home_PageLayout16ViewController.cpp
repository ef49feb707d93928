/*
 * Runs a long home page made of stacked sections inside one outer scroll view. Filling takes two
 * passes: fillPage copies the lists out of the reply and lets each section set its content and
 * height, then reloadDatalist builds the product rows and places the sections from top to bottom,
 * each below the one before. An empty section is given height 0, so the later ones move up. The
 * two tables share this object as data source and delegate and are told apart by their tags. A
 * repeating timer and the user's own scrolling both move the roll, and they meet in currentPage_,
 * which didScroll recomputes from the roll's offset.
 */
#include "Classes/Modules/Home/Home_PageLayout16ViewController.h"

#include <algorithm>

#include "Classes/Modules/Home/HomeOpeners.h"
#include "Classes/Modules/Home/HomePageParts.h"
#include "Classes/Modules/Home/HomePriceText.h"
#include "Classes/Screens/CellFactory.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/RowBackgroundCell.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Image.h"

namespace vorn {
namespace {

using home::bottomOf;
using home::colour;
using home::indexInList;
using home::setHeight;

constexpr double kGap = 8;
constexpr double kInitialProductTableHeight = 900;
// The content ends this far below the product list: the tab bar and a margin.
constexpr double kContentTail = 84;
constexpr double kProductRowHeight = Home_PageLayout16ViewCell::kRowHeight;
constexpr double kTileCornerRadius = 5;
constexpr double kMenuOneRow = 82.5;
// Used from the fifth category on: four tiles fit in one row of 82.5 points, and two rows take
// 165.
constexpr double kMenuTwoRows = 165;
constexpr std::size_t kTiles = 8;
// Also the index of the last tile, which turns into the "more" tile when there are over eight
// categories.
constexpr std::size_t kTilesWithoutMore = 7;
constexpr double kDotsAboveRollBottom = 30;
constexpr double kRollPageSwitch = 160;

// Places the view at x 0 and `top`, keeping its size.
void placeAt(platform::View& view, double top) {
    platform::Rect frame = view.frame();
    frame.origin = {0, top};
    view.setFrame(frame);
}

// The dictionary of the first configured tab of the merchant module, for its list screen.
std::optional<ControllerInfo> merchantListEntry() {
    // Without loaded configuration there is no entry, and moreMerchantAction then opens nothing.
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    if (!dataInfo) {
        return std::nullopt;
    }
    const ConfigItemList& items = dataInfo->dataList();
    // The search starts at the second entry, skips entries of other types and stops at the first
    // match, whereas categoryLevel1Title runs on to the last one.
    for (std::size_t i = 1; i < items.size(); ++i) {
        const auto* tab = dynamic_cast<const TabDataListItem*>(items[i].get());
        if (tab != nullptr && tab->sysTabNameTag == "QuonAbout_Merchant") {
            return ControllerInfoBuilder()
                .add("Title", tab->tabTitle)
                .add("Controller", Text("QuonAbout_MerchantLayout1ViewController"))
                .add("TabId", tab->customizeTabId)
                .add("sysTabName", tab->sysTabName)
                .add("sysTabNameTag", tab->sysTabNameTag)
                .build();
        }
    }
    return std::nullopt;
}

// The title of the last configured tab tagged "CategoryLevel1"; empty when there is none.
std::string categoryLevel1Title() {
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    std::string title;
    if (dataInfo) {
        const ConfigItemList& items = dataInfo->dataList();
        for (std::size_t i = 1; i < items.size(); ++i) {
            const auto* item = dynamic_cast<const BaseItem*>(items[i].get());
            if (item != nullptr && item->sysTabNameTag == "CategoryLevel1") {
                title = textOrEmpty(item->tabTitle);
            }
        }
    }
    return title;
}

}  // namespace

Home_PageLayout16ViewController::Home_PageLayout16ViewController()
    : HomePageViewController(kHomePageLayout16) {}

// The timer's callback holds a plain pointer to this page, and the scroll views and tables hold it
// as delegate or data source. The views are shared and may live longer than the page, so each link
// is cut here. The null checks cover a page destroyed before loadView or initView has run.
Home_PageLayout16ViewController::~Home_PageLayout16ViewController() {
    if (rollTimer_) {
        rollTimer_->invalidate();
    }
    if (advertistingView_) {
        advertistingView_->setDelegate(nullptr);
    }
    if (rollScrollView_) {
        rollScrollView_->setDelegate(nullptr);
    }
    if (page_) {
        for (const auto& table : {page_->tbView, page_->merchantTableView}) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
    }
}

// page_ has to exist before the gallery is handed over and the buttons are wired, since both use
// its views.
void Home_PageLayout16ViewController::loadView() {
    HomePageViewController::loadView();
    page_ = std::make_unique<Home_PageLayout16View>(*view(), pageHeight());
    setGalleryView(page_->galleryView);
    wireButtons();
}

void Home_PageLayout16ViewController::wireButtons() {
    home::wireTaps(*this, page_->productButtons, &Home_PageLayout16ViewController::productAction);
    home::wireTaps(*this, page_->hotProductButtons, &Home_PageLayout16ViewController::hotProductAction);
    wireSearchAndScan(*page_->searchButton, *page_->scanButton);
}

void Home_PageLayout16ViewController::viewDidLoad() {
    HomePageViewController::viewDidLoad();
    // Comes before initData because the filling methods use rollScrollView_ and advertistingView_
    // without a null check, and initView creates them.
    initView();
    initData();
}

void Home_PageLayout16ViewController::initView() {
    installLogoView();
    makeRefreshHeader(page_->containScrollView);

    page_->tbView->setDataSource(this);
    page_->tbView->setDelegate(this);
    page_->tbView->setSeparatorStyle(platform::TableViewSeparatorStyle::None);
    page_->merchantTableView->setDataSource(this);
    page_->merchantTableView->setDelegate(this);
    page_->merchantTableView->setSeparatorColor(platform::Color::clear());
    for (const auto& table : {page_->tbView, page_->merchantTableView}) {
        table->setBackgroundColor(colour("#f1f1f1"));
        // The outer scroll view does the scrolling. Each table must therefore be as tall as all
        // its rows together, which reloadDatalist sees to; rows beyond its frame could not be
        // reached.
        table->setScrollEnabled(false);
    }
    const platform::Color lineColour = colour("#eaeaea");
    for (std::size_t i = 0; i < page_->lines.size(); ++i) {
        platform::Label& line = *page_->lines[i];
        line.setBackgroundColor(lineColour);
        platform::Rect frame = line.frame();
        (i == 1 || i == 4 ? frame.size.width : frame.size.height) = 0.5;
        line.setFrame(frame);
    }
    platform::Rect productLine = page_->productLine->frame();
    productLine.size.height = 0.5;
    productLine.origin.y += 0.5;
    page_->productLine->setFrame(productLine);
    page_->productLine->setBackgroundColor(lineColour);
    page_->searchView->setCornerRadius(3);
    page_->topView->setBorderWidth(1);
    page_->topView->setBorderColor(lineColour);

    // Starts with an empty frame. loadAdvertiseProduct sets its height, and reloadDatalist gives
    // it its width and position.
    rollScrollView_ = std::make_shared<platform::ScrollView>(platform::Rect());
    rollScrollView_->setPagingEnabled(true);
    rollScrollView_->setShowsHorizontalScrollIndicator(false);
    rollScrollView_->setDelegate(this);
    page_->containScrollView->addSubview(rollScrollView_);

    // A provisional place: the roll still has no height, so the banner starts at 0 + 8 = 8 until
    // reloadDatalist moves it.
    advertistingView_ = std::make_shared<VornAdvertisingView>(platform::Rect(
        0, bottomOf(*rollScrollView_) + kGap, page_->containScrollView->frame().width(), kBannerHeight));
    advertistingView_->configureImageUrlType(3);
    advertistingView_->setDelegate(this);
    page_->containScrollView->addSubview(advertistingView_);

    platform::Rect table = page_->tbView->frame();
    table.origin = {0, bottomOf(*advertistingView_) + kGap};
    table.size.height = kInitialProductTableHeight;
    page_->tbView->setFrame(table);
    page_->containScrollView->setContentSize(
        {page_->containScrollView->frame().width(), bottomOf(*page_->tbView) + kGap + kContentTail});

    // Repeats every five seconds until the destructor invalidates it. It may fire before any reply
    // has come; runTimePage then stays on page 0.
    rollTimer_ = platform::RunLoop::main().schedule(
        platform::Duration(kRollSeconds), [this] { runTimePage(); }, true);
}

void Home_PageLayout16ViewController::viewWillAppear(bool animated) {
    HomePageViewController::viewWillAppear(animated);
    if (!loading()) {
        setLoading(true);
    }
}

// --- Filling the page ------------------------------------------------------------------------------------

void Home_PageLayout16ViewController::fillPage() {
    hotSaleList_ = listOf("hotSaleList");
    initHotProduct();
    initAdvertisement(listOf("advertisements"));
    advertiseProductsSource_ = listOf("advertiseProducts");
    loadAdvertiseProduct();
    productSource_ = listOf("productClass");
    initProductMenu();
    productList_ = listOf("productList");
    branchInfoList_ = listOf("branchInfoList");
    initBranchInfoList();
    recommendBranchInfoList_ = listOf("recommendBranchInfoList");
}

// Fills the fixed slots of the section from the start of the list. With three hot products, slots
// 0 to 2 are filled and the rest are emptied, so that nothing from an earlier reply stays visible.
// With none, the whole section is hidden and gives up its height; the next reply with products
// restores both.
void Home_PageLayout16ViewController::initHotProduct() {
    platform::View& section = *page_->hotProductView;
    if (hotSaleList_.empty()) {
        section.setHidden(true);
        setHeight(section, 0);
        return;
    }
    section.setHidden(false);
    setHeight(section, kHotProductHeight);
    const std::size_t shown = std::min(hotSaleList_.size(), page_->hotProductNames.size());
    for (std::size_t i = 0; i < page_->hotProductNames.size(); ++i) {
        VornImageView& picture = *page_->hotProductImageViews[i];
        if (i >= shown) {
            picture.setImage(nullptr);
            page_->hotProductNames[i]->setText("");
            page_->hotProductPrices[i]->setText("");
            continue;
        }
        const platform::Dictionary& product = hotSaleList_[i];
        page_->hotProductNames[i]->setText(platform::stringForKey(product, "productName"));
        page_->hotProductNames[i]->setTextColor(colour("#333333"));
        page_->hotProductPrices[i]->setText(home::hotSalePriceText(product));
        page_->hotProductPrices[i]->setTextColor(colour("#fe0000"));
        // Drops the picture of an earlier product, which would otherwise remain in a slot whose
        // new product has no image.
        if (platform::isBlankValue(platform::valueForKey(product, "hotSaleImage"))) {
            picture.setImage(nullptr);
        }
        picture.setNetworkImage(platform::stringForKey(product, "hotSaleImage"));
    }
}

// Gives 2 for two advertised products and 3 for five. The timer and the page builder both use this
// number, so the roll never turns to a page that was not built.
std::size_t Home_PageLayout16ViewController::rollPageCount() const {
    return std::min(advertiseProductsSource_.size(), kMostRollPages);
}

// Rebuilds the roll from scratch: the old pages are taken out of the scroll view first, or each
// refresh would stack new ones on top of them. Without products the roll shrinks to height 0 and
// the dots disappear.
void Home_PageLayout16ViewController::loadAdvertiseProduct() {
    for (const auto& rollPage : rollPages_) {
        rollPage->removeFromSuperview();
    }
    rollPages_.clear();
    if (advertiseProductsSource_.empty()) {
        setHeight(*rollScrollView_, 0);
        page_->pageControl->setHidden(true);
        return;
    }
    setHeight(*rollScrollView_, kRollHeight);
    const std::size_t pages = rollPageCount();
    page_->pageControl->setNumberOfPages(static_cast<int>(pages));
    // A single page needs no dots. For two or three pages this also shows them again after an
    // empty reply.
    page_->pageControl->setHidden(pages == 1);
    const double width = page_->containScrollView->frame().width();
    for (std::size_t i = 0; i < pages; ++i) {
        // Pages stand side by side: at a width of 320 they start at 0, 320 and 640, which are the
        // offsets runTimePage scrolls to.
        const platform::Rect frame(width * static_cast<double>(i), 0, width, kRollHeight);
        auto rollPage = std::make_shared<platform::View>(frame);
        auto button = std::make_shared<platform::Button>(platform::Rect(0, 0, width, kRollHeight));
        // The tag is the product's index itself, which is why advertiseProductAction looks it up
        // with a base of 0.
        button->setTag(static_cast<int>(i));
        button->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control& sender) {
            advertiseProductAction(static_cast<const platform::Button&>(sender));
        });
        auto picture = std::make_shared<VornImageView>(platform::Rect(0, 0, width, kRollHeight));
        // The picture is added after the button and covers it, so it must let touches through for
        // the button to receive them.
        picture->setUserInteractionEnabled(false);
        picture->setNetworkImage(platform::stringForKey(advertiseProductsSource_[i], "advertisingImage"),
                                 {.saveToLocal = true});
        rollPage->addSubview(button);
        rollPage->addSubview(picture);
        rollScrollView_->addSubview(rollPage);
        rollPages_.push_back(std::move(rollPage));
    }
    // The dots share the outer scroll view with the roll, which was added later and would cover
    // them.
    page_->containScrollView->bringSubviewToFront(*page_->pageControl);
    rollScrollView_->setContentSize({static_cast<double>(pages) * view()->frame().width(), kRollHeight});
}

// Fills one category tile. With labelledMore only the text changes; the picture is still that of
// the category at this position.
void Home_PageLayout16ViewController::showTile(std::size_t tile, const platform::Dictionary& category,
                                               bool labelledMore) {
    platform::Label& label = *page_->productLabels[tile];
    if (labelledMore) {
        label.setText("更多");
    } else {
        label.setText(platform::stringForKey(category, "itemName"));
        label.setTextColor(colour("#333333"));
    }
    VornImageView& picture = *page_->productImageViews[tile];
    picture.setCornerRadius(kTileCornerRadius);
    picture.setClipsToBounds(true);
    // As with the hot products, a reused tile must not keep the picture of its former category.
    if (platform::isBlankValue(platform::valueForKey(category, "categoryPicture"))) {
        picture.setImage(nullptr);
    }
    picture.setNetworkImage(platform::stringForKey(category, "categoryPicture"), {.saveToLocal = true});
}

// Spreads the categories over the eight tiles and clears those left over. With exactly eight, the
// last tile shows the eighth category; with nine or more it is labelled "more" instead.
// productAction tests the same condition, so the two must change together. An empty list leaves
// the tiles and the height as they were.
void Home_PageLayout16ViewController::initProductMenu() {
    if (productSource_.empty()) {
        return;
    }
    const std::size_t count = productSource_.size();
    setHeight(*page_->productMenuView, count > 4 ? kMenuTwoRows : kMenuOneRow);
    for (std::size_t tile = 0; tile < kTiles; ++tile) {
        if (tile < count) {
            showTile(tile, productSource_[tile], count > kTiles && tile == kTilesWithoutMore);
        } else {
            page_->productImageViews[tile]->setImage(nullptr);
            page_->productLabels[tile]->setText("");
        }
    }
}

// Shows the banner with its branches, or hides it and takes its height away so that the product
// list moves up.
void Home_PageLayout16ViewController::initBranchInfoList() {
    if (branchInfoList_.empty()) {
        advertistingView_->setHidden(true);
        setHeight(*advertistingView_, 0);
        return;
    }
    advertistingView_->setHidden(false);
    setHeight(*advertistingView_, kBannerHeight);
    advertistingView_->setDataSource(branchInfoList_);
}

// Must run after the section heights are set, because every position below the menu is worked out
// from them. If the menu ends at y = 300, hot products of 270 end at 570 and the roll runs from
// 578 to 693. The branch table starts at 693, and when it is empty the banner follows at 701. An
// empty section loses its height, but the 8-point gaps stay.
void Home_PageLayout16ViewController::reloadDatalist() {
    platform::Dictionary products = platform::Dictionary::array();
    for (std::size_t i = 0; i < productList_.size() && i < kMostProducts; ++i) {
        products.push_back(productList_[i]);
    }
    // Groups the products in twos, so thirteen of them make seven rows, the last with one product.
    // This has to be ready before reloadData, since the table reads its rows from it.
    datalistInDataSource_ = VornJsonParser::rowsOf(products, 2);
    // Set here as well as in numberOfRows, so that the height below does not depend on when the
    // table asks for its rows.
    merchantCount_ = static_cast<int>(std::min(recommendBranchInfoList_.size(), kMostMerchants));
    page_->tbView->reloadData();
    page_->merchantTableView->reloadData();

    const double width = view()->frame().width();
    placeAt(*page_->hotProductView, bottomOf(*page_->productMenuView));
    rollScrollView_->setFrame(
        {0, bottomOf(*page_->hotProductView) + kGap, width, rollScrollView_->frame().height()});
    placeAt(*page_->merchantTableView, bottomOf(*rollScrollView_));
    // Three branches take 3 × 91 = 273 points plus the header. Without branches the header goes
    // too. The row height must be the one heightForRow returns.
    setHeight(*page_->merchantTableView,
              recommendBranchInfoList_.empty()
                  ? 0
                  : kMerchantRowHeight * merchantCount_ + Home_PageLayout16View::kSectionHeaderHeight);
    placeAt(*advertistingView_, bottomOf(*page_->merchantTableView) + kGap);
    // Centres the dots and sets their top 30 points above the lower edge of the roll, which
    // therefore has to be placed first.
    platform::Rect dots = page_->pageControl->frame();
    dots.origin = {(page_->containScrollView->frame().width() - dots.width()) / 2,
                   bottomOf(*rollScrollView_) - kDotsAboveRollBottom};
    page_->pageControl->setFrame(dots);
    placeAt(*page_->tbView, bottomOf(*advertistingView_) + kGap);
    const std::size_t rows = datalistInDataSource_.size();
    // Seven rows take 7 × 218 = 1526 points plus the header; an empty list takes no room at all.
    setHeight(*page_->tbView, rows == 0 ? 0
                                        : kProductRowHeight * static_cast<double>(rows) +
                                              Home_PageLayout16View::kSectionHeaderHeight);
    // Leaves 8 + 84 + 20 = 112 points free below the product list.
    page_->containScrollView->setContentSize(
        {page_->containScrollView->frame().width(), bottomOf(*page_->tbView) + kGap + kContentTail + 20});
}

// --- The roll ------------------------------------------------------------------------------------------

void Home_PageLayout16ViewController::runTimePage() {
    const int pages = static_cast<int>(rollPageCount());
    ++currentPage_;
    if (currentPage_ >= pages || pages == 1) {
        currentPage_ = 0;
    }
    rollScrollView_->setContentOffset({currentPage_ * rollScrollView_->frame().width(), 0}, true);
}

// Whichever scroll view reports (the lists report too), the page is read from the roll.
void Home_PageLayout16ViewController::didScroll(platform::ScrollView& /*scrollView*/) {
    // The tables receive their delegate before the roll is created, and the roll has no width
    // until the first layout, so both cases are caught before the division.
    const double width = rollScrollView_ ? rollScrollView_->frame().width() : 0;
    if (width <= 0) {
        return;
    }
    // Adding 160 before the division moves the switch to the middle of a 320-point page: an offset
    // of 159 still gives page 0, and 160 gives page 1.
    currentPage_ = static_cast<int>((rollScrollView_->contentOffset().x + kRollPageSwitch) / width);
    page_->pageControl->setCurrentPage(currentPage_);
}

// --- Taps ----------------------------------------------------------------------------------------------

void Home_PageLayout16ViewController::productAction(const platform::Button& sender) {
    const auto index = indexInList(sender.tag(), Home_PageLayout16View::kProductTagBase, productSource_);
    if (!index) {
        return;
    }
    // The counterpart of the "more" label from initProductMenu: tile 7 opens the category overview
    // only when there are more than eight categories, otherwise its own category.
    if (*index == kTilesWithoutMore && productSource_.size() > kTiles) {
        hideLogoView(true);
        home::push(*this, home::screenOfClass("CategoryLevel1Layout1ViewController", categoryLevel1Title()));
        return;
    }
    home::pushProductList(*this, productSource_[*index]);
}

void Home_PageLayout16ViewController::hotProductAction(const platform::Button& sender) {
    if (const auto index =
            indexInList(sender.tag(), Home_PageLayout16View::kHotProductTagBase, hotSaleList_)) {
        home::push(*this, home::productDetailScreen(hotSaleList_[*index]));
    }
}

void Home_PageLayout16ViewController::advertiseProductAction(const platform::Button& sender) {
    if (const auto index = indexInList(sender.tag(), 0, advertiseProductsSource_)) {
        home::push(*this, home::productDetailScreen(advertiseProductsSource_[*index]));
    }
}

// Finds the product by table row and box: row 2 with box 1 is the sixth product, index 5. The item
// number is the one cellForRow stored in the cell. A position without a product record opens
// nothing.
void Home_PageLayout16ViewController::row(Home_PageLayout16ViewCell& /*cell*/, std::int64_t /*row*/,
                                          std::int64_t item, std::int64_t index) {
    const platform::Dictionary& product =
        platform::valueAtIndex(platform::valueAtIndex(datalistInDataSource_, static_cast<std::size_t>(item)),
                               static_cast<std::size_t>(index));
    if (item >= 0 && index >= 0 && product.is_object()) {
        home::push(*this, home::productDetailScreen(product));
    }
}

void Home_PageLayout16ViewController::showDisplayViewInfo(const platform::Dictionary& branch,
                                                          std::int32_t /*viewTag*/) {
    hideLogoView(true);
    home::pushBranchDetail(*this, branch);
}

// Opens the branch list using the entry of the configured merchant tab. The screen is created
// without a title of its own, as the entry carries the tab's. The entry is handed over before the
// push, which takes ownership of the screen.
void Home_PageLayout16ViewController::moreMerchantAction() {
    const std::optional<ControllerInfo> entry = merchantListEntry();
    if (!entry) {
        return;
    }
    auto list = home::screenOfClass("QuonAbout_MerchantLayout1ViewController", "");
    if (auto* receiver = dynamic_cast<ControllerInfoReceiver*>(list.get())) {
        receiver->setControllerInfo(*entry);
    }
    home::push(*this, std::move(list));
}

// --- The two lists -------------------------------------------------------------------------------------

int Home_PageLayout16ViewController::numberOfRows(platform::TableView& tableView, int /*section*/) {
    switch (tableView.tag()) {
        case Home_PageLayout16View::kProductTableTag:
            return static_cast<int>(datalistInDataSource_.size());
        case Home_PageLayout16View::kMerchantTableTag:
            merchantCount_ = static_cast<int>(std::min(recommendBranchInfoList_.size(), kMostMerchants));
            return merchantCount_;
        default:
            return 0;
    }
}

// Supplies the cells of both tables. Both use the identifier "Cell", so the cast checks that a
// reused cell has the right type, and a new one is made otherwise.
std::shared_ptr<platform::TableViewCell> Home_PageLayout16ViewController::cellForRow(
    platform::TableView& tableView, platform::IndexPath indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (tableView.tag() == Home_PageLayout16View::kProductTableTag) {
        auto cell =
            std::dynamic_pointer_cast<Home_PageLayout16ViewCell>(tableView.dequeueReusableCell("Cell"));
        if (!cell) {
            cell = std::make_shared<Home_PageLayout16ViewCell>();
        }
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        // Set on every pass, because a reused cell still carries the number of its former row and
        // would report taps for the wrong products.
        cell->setItem(indexPath.row);
        cell->setDataListInfo(platform::valueAtIndex(datalistInDataSource_, row));
        cell->setCellDelegate(this);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<VornBaseTableViewCell>(tableView.dequeueReusableCell("Cell"));
    if (!cell) {
        cell = screens::createCellOrPlaceholder("QuonAbout_MerchantLayout1Cell");
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // Only cells with a separate background view get the white panel; others are left as they are.
    if (auto* branchRow = dynamic_cast<RowBackgroundCell*>(cell.get())) {
        branchRow->view1().setBackgroundColor(colour("#ffffff"));
    }
    cell->setDataInfo(platform::valueAtIndex(recommendBranchInfoList_, row));
    return cell;
}

// These heights must match the ones reloadDatalist multiplies by the row counts, or the last rows
// are cut off or a blank strip remains.
std::optional<double> Home_PageLayout16ViewController::heightForRow(platform::TableView& tableView,
                                                                    platform::IndexPath /*indexPath*/) {
    return tableView.tag() == Home_PageLayout16View::kProductTableTag ? kProductRowHeight
                                                                      : kMerchantRowHeight;
}

std::optional<double> Home_PageLayout16ViewController::heightForHeader(platform::TableView& tableView,
                                                                       int /*section*/) {
    return tableView.sectionHeaderHeight();
}

std::shared_ptr<platform::View> Home_PageLayout16ViewController::viewForHeader(platform::TableView& tableView,
                                                                               int /*section*/) {
    return sectionHeader(tableView);
}

// Builds a new header on each call: a coloured marker and a title for both tables. The branch
// table also gets an arrow, a line along the bottom edge (39.5 + 0.5 = 40) and a "more" button.
std::shared_ptr<platform::View> Home_PageLayout16ViewController::sectionHeader(
    const platform::TableView& tableView) const {
    const double width = tableView.frame().width();
    const bool merchants = tableView.tag() == Home_PageLayout16View::kMerchantTableTag;
    auto header = std::make_shared<platform::View>(platform::Rect(0, 0, width, 40));
    auto marker = std::make_shared<platform::View>(platform::Rect(10, 14, 3, 14));
    marker->setBackgroundColor(colour("#d93d46"));
    auto title = std::make_shared<platform::Label>(platform::Rect(18, 14, 100, 14));
    title->setFont(platform::Font::systemFont(14));
    title->setTextColor(colour("#333333"));
    title->setText(merchants ? "推荐商家" : "其它产品推荐");
    header->addSubview(marker);
    header->addSubview(title);
    if (!merchants) {
        return header;
    }
    auto arrow = std::make_shared<platform::ImageView>(platform::Rect(width - 30, 10, 20, 20));
    arrow->setImage(platform::Image::named("icon-arrow.png"));
    auto line = std::make_shared<platform::View>(platform::Rect(0, 39.5, width, 0.5));
    line->setBackgroundColor(colour("#eaeaea"));
    auto more = std::make_shared<platform::Button>(platform::Rect(width - 80, 0, 80, 40));
    more->setTitle("更多");
    more->setTitleColor(colour("#999999"));
    more->setTitleColor(colour("#999999"), platform::ControlState::Highlighted);
    more->titleLabel().setFont(platform::Font::systemFont(12));
    // The header may outlive the page, so the button holds it weakly and does nothing once it is
    // gone. This method is const, hence the const pointer and the cast that lets the tap call
    // moreMerchantAction.
    const std::weak_ptr<const platform::ViewController> weak = weak_from_this();
    more->addTarget(header.get(), platform::ControlEvent::TouchUpInside, [weak](platform::Control&) {
        if (auto page = std::const_pointer_cast<platform::ViewController>(weak.lock())) {
            static_cast<Home_PageLayout16ViewController&>(*page).moreMerchantAction();
        }
    });
    header->addSubview(arrow);
    header->addSubview(line);
    // Added after the arrow and covering the right 80 points, so a tap on the arrow also counts as
    // "more".
    header->addSubview(more);
    return header;
}

void Home_PageLayout16ViewController::didSelectRow(platform::TableView& tableView,
                                                   platform::IndexPath indexPath) {
    // Product rows ignore selection, because their two boxes report taps through their own buttons
    // and row().
    if (tableView.tag() != Home_PageLayout16View::kMerchantTableTag) {
        return;
    }
    const platform::Dictionary& branch =
        platform::valueAtIndex(recommendBranchInfoList_, static_cast<std::size_t>(indexPath.row));
    // A row without a branch record opens nothing.
    if (branch.is_object()) {
        screens::pushScreen(
            *this, "QuonAbout_MerchantLayout1DetailViewController",
            {.dataInfo = branch, .controllerInfo = controllerInfo(), .title = home::merchantModuleTitle()});
    }
}

}  // namespace vorn
