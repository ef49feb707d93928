/*
 * Shows one category's articles under a banner, with two requests that run one after the other.
 * viewDidLoad starts only the banner request; both of its outcomes end in initData(true), which
 * places the banner and asks for the first page of rows. Later pages come through initData as
 * well, and their replies and failures go to the base class's list handling. dataInfo_ supplies
 * the category code for the request and for the cache key, so it has to be set before the banner
 * is answered.
 */
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout2ViewController.h"

#include "Classes/Modules/Information/InformationArticleCell.h"
#include "Classes/Modules/Information/InformationTabs.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/WebLinks.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::information {
namespace {

constexpr const char* kArticleDetail = "QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController";
const platform::Rect kBannerFrame{0, 0, 320, 240};
constexpr std::int32_t kBannerPictureFromPicture1 = 1;

// The live and the stored banner reply are both read through this one function, so they yield
// their items in the same way.
platform::Dictionary pageOf(const platform::Dictionary& reply) {
    return VornJsonParser::parseListDataFromPhotoInfoTabList(reply, "", 0);
}

// The prefix keeps the banner's entry apart from the rows' entries: tab id 12 gives "adId:12". No
// category code goes in, so the categories share one stored banner.
std::string bannerCacheKey() {
    return platform::format("adId:%@", bannerTabId());
}

}  // namespace

QuonPhoto_H_Info_Tab_Level2Layout2ViewController::~QuonPhoto_H_Info_Tab_Level2Layout2ViewController() {
    // The table also receives this view as its header, so the view may outlive the screen and must
    // not call back into it. It is null if there never were banner items.
    if (advertistingView_) {
        advertistingView_->setDelegate(nullptr);
    }
}

void QuonPhoto_H_Info_Tab_Level2Layout2ViewController::viewDidLoad() {
    screens::PagedListScreen::viewDidLoad();
    // initData is not called here, because the banner's answer calls it; a call here as well would
    // ask for the first page twice.
    adDataList_ = platform::Dictionary::array();
    initView();
    initAdData();
}

void QuonPhoto_H_Info_Tab_Level2Layout2ViewController::initView() {
    screens::PagedListScreen::initView();
    noDataView()->setTextColor(screens::listTextGrey());
}

void QuonPhoto_H_Info_Tab_Level2Layout2ViewController::initAdData() {
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    sendRequest(
        kBannerAction, {{"customizeTabId", bannerTabId()}, {"current", "1"}},
        [this](const platform::Dictionary& reply) { didLoadBanner(reply); },
        [this](const platform::HttpError& /*error*/) { didFailBanner(); });
}

void QuonPhoto_H_Info_Tab_Level2Layout2ViewController::didLoadBanner(const platform::Dictionary& reply) {
    const platform::Dictionary items = platform::arrayForKey(pageOf(reply), "DataList");
    // The last argument is true only when the reply holds items, and the whole reply is handed
    // over rather than the items, because didFailBanner parses it again.
    screens::storeReplyOrForget(kBannerAction, bannerCacheKey(), reply, !items.empty());
    // An empty answer leaves adDataList_ as it was.
    if (!items.empty()) {
        adDataList_ = items;
    }
    setLoading(false);
    initData(true);
}

// Without the server, the stored banner items stand in; without them there is no banner. No alert.
void QuonPhoto_H_Info_Tab_Level2Layout2ViewController::didFailBanner() {
    setLoading(false);
    const platform::Dictionary stored = screens::storedReply(kBannerAction, bannerCacheKey());
    const platform::Dictionary items = platform::arrayForKey(pageOf(stored), "DataList");
    if (!items.empty()) {
        adDataList_ = items;
    }
    // The rows are asked for here too, so a failed banner request costs no more than the banner.
    initData(true);
}

// Runs at the start of each initData, load-more included, so it has to bear repeating: the view is
// made once, and later calls only give it the current items and set it as the header again.
// Without items no header is set and the rows start at the top.
void QuonPhoto_H_Info_Tab_Level2Layout2ViewController::placeBanner() {
    if (adDataList_.empty()) {
        return;
    }
    if (!advertistingView_) {
        advertistingView_ = std::make_shared<VornAdvertisingView>(kBannerFrame);
        advertistingView_->configureImageUrlType(kBannerPictureFromPicture1);
    }
    advertistingView_->setDataSource(adDataList_);
    advertistingView_->setDelegate(this);
    dataTableView().dataTableView().setTableHeaderView(advertistingView_);
}

void QuonPhoto_H_Info_Tab_Level2Layout2ViewController::initData(bool fresh) {
    placeBanner();
    if (fresh) {
        setCurrentPage(0);
    }
    // The category comes from dataInfo_ and the module from the tab id. After a fresh start the
    // counter is 0 and "1" is sent; a load-more sends the number after the current page.
    requestPage(
        kArticlePageAction,
        {{"categoryId", platform::stringForKey(dataInfo_, "code")},
         {"customizeTabId", moduleTabId()},
         {"current", platform::format("%d", currentPage() + 1)}},
        [this, fresh](platform::Dictionary&& reply) {
            takeListReply(fresh, std::move(reply), kArticlePageAction, rowCacheKey());
        },
        [this, fresh] {
            // The key must be the one the success path passes to takeListReply, or the fallback
            // would look for the page under a name it was not given.
            failPage(fresh, [this] { return showStoredListReply(kArticlePageAction, rowCacheKey()); });
        });
}

// Each category keeps its own first page, so two categories opened offline never show each other's.
std::string QuonPhoto_H_Info_Tab_Level2Layout2ViewController::rowCacheKey() const {
    return platform::format("%@%@", moduleTabId(), platform::stringForKey(dataInfo_, "code"));
}

void QuonPhoto_H_Info_Tab_Level2Layout2ViewController::refreshData() {
    // A banner alone counts as content: with three banner items and no articles the placeholder
    // stays hidden, and it shows only when both lists are empty.
    dataTableView().showPlaceHolder(dataSource_.empty() && adDataList_.empty());
}

std::shared_ptr<platform::TableViewCell> QuonPhoto_H_Info_Tab_Level2Layout2ViewController::cellForRowAtIndex(
    VornSimpleTableView& /*tableView*/, int index) {
    // Each call builds a new cell instead of reusing one, so nothing from an earlier row can
    // remain in it.
    auto cell = std::make_shared<QuonPhoto_H_Info_Tab_Level2Layout2Cell>();
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // An index outside the list leaves the cell blank instead of reading past the end: with 20
    // articles, 0 to 19 are filled.
    if (index >= 0 && static_cast<std::size_t>(index) < dataSource_.size()) {
        cell->setDataInfo(dataSource_[static_cast<std::size_t>(index)]);
    }
    return cell;
}

double QuonPhoto_H_Info_Tab_Level2Layout2ViewController::heightForRowAtIndex(
    VornSimpleTableView& /*tableView*/, int /*index*/) {
    return InformationArticleCell::kRowHeight;
}

void QuonPhoto_H_Info_Tab_Level2Layout2ViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/,
                                                                          int index) {
    const platform::Dictionary& article =
        platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    if (platform::isAbsent(article)) {
        return;
    }
    // The detail screen is given this list's title, not the article's.
    screens::pushScreen(*this, kArticleDetail, {article, controllerInfo(), title()});
}

void QuonPhoto_H_Info_Tab_Level2Layout2ViewController::showDisplayViewInfo(const platform::Dictionary& item,
                                                                           std::int32_t /*viewTag*/) {
    screens::openWebLink(platform::valueForKey(item, "URL"));
}

}  // namespace vorn::information
