/*
 * Fetches the categories of one tab, gives each its own slot in several parallel vectors, and
 * pages articles into the slot of the chosen one. A category reply, or the stored one after a
 * failure, goes through showCategories, which resets the slots, and then selectRememberedCategory,
 * which sets the bar's selection. The bar reports a choice to scrollTabBar, which shows that
 * category's widget and asks for its next page. Page replies pass isCurrent before they touch a
 * slot. The vectors must keep the same length as the category list, since one index is used for
 * them all.
 */
#include "Classes/Modules/Information/Photo_Info_Tab_Level2Layout2ViewController.h"

#include <cmath>

#include "Classes/Modules/Information/InformationArticleCell.h"
#include "Classes/Modules/Information/InformationTabs.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/PageReplies.h"
#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::information {
namespace {

// Passed to pushScreen as text, so the compiler does not notice when the article screen gets
// another name; change both together.
constexpr const char* kArticleDetail = "Photo_Info_Tab_Level2Layout2DetailViewController";
// The screen's own layout: the category bar at the top, the lists below it.
const platform::Rect kTabBarFrame{0, 0, 320, 45};
// Centred across the 320-unit bar: 150 + 20 / 2 = 160.
const platform::Rect kCategoryLoadingFrame{150, 12, 20, 20};

}  // namespace

// The widgets are shared and hold a plain pointer to this screen as delegate, so it is cleared in
// case one outlives the screen. Slots of categories not opened yet are null and are skipped.
Photo_Info_Tab_Level2Layout2ViewController::~Photo_Info_Tab_Level2Layout2ViewController() {
    for (const auto& widget : photoInfoTabTableView_) {
        if (widget) {
            widget->setDelegate(nullptr);
        }
    }
}

// Only builds the views. The content view gets the full root height here and its real height in
// initView, once the margins are taken off.
void Photo_Info_Tab_Level2Layout2ViewController::loadView() {
    VornPageViewController::loadView();
    platform::View& root = *view();
    scrollTabBar_ = std::make_shared<VornScrollTabBar>(kTabBarFrame);
    categoryLoadingView_ =
        std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::Gray);
    categoryLoadingView_->setFrame(kCategoryLoadingFrame);
    scrollTabBar_->addSubview(categoryLoadingView_);
    topScrollView_ = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, root.bounds().width(), 0});
    contentView_ = std::make_shared<platform::View>(
        platform::Rect{0, kTabBarFrame.height(), root.bounds().width(), root.bounds().height()});
    root.addSubview(topScrollView_);
    root.addSubview(contentView_);
    // Added last, so the bar lies above the content view where the two would overlap.
    root.addSubview(scrollTabBar_);
}

void Photo_Info_Tab_Level2Layout2ViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    // This pointer shares ownership with the screen but points at its tab bar delegate base.
    // shared_from_this needs the screen to be held by a shared_ptr already, so this cannot move
    // into a constructor.
    scrollTabBar_->setDelegate(std::shared_ptr<VornScrollTabBarDelegate>(
        shared_from_this(), static_cast<VornScrollTabBarDelegate*>(this)));
    // Layout comes before the request: widgetOf copies the content view's size into each widget it
    // builds, so the final height has to be set first.
    initView();
    initCatagoryData();
}

// Coming back to a screen that never got its categories asks for them again.
void Photo_Info_Tab_Level2Layout2ViewController::viewWillAppear(bool animated) {
    VornPageViewController::viewWillAppear(animated);
    // viewDidLoad has already set loading when the first appearance comes during its request, so
    // no second request is sent then.
    if (!loading() && dataSource_.empty()) {
        initCatagoryData();
    }
}

void Photo_Info_Tab_Level2Layout2ViewController::initView() {
    currentIndex_ = 0;
    const platform::Rect bar = scrollTabBar_->frame();
    // What is left below the bar: a view 460 high without margins gives 460 - 45 = 415.
    const double height = getViewFrameHeight() - getTopMargin() - getBottomMargin() - bar.height();
    contentView_->setFrame({0, bar.y() + bar.height(), contentView_->frame().width(), height});
    noDataView()->setTextColor(screens::listTextGrey());
}

std::string Photo_Info_Tab_Level2Layout2ViewController::tabIdOfEntry() const {
    return platform::stringForKey(controllerInfo(), "TabId");
}

// Starts a category load, used for the first load, for a return to an empty screen and for pull to
// refresh. Loading stays set until endCategoryLoad, which both outcomes call last.
void Photo_Info_Tab_Level2Layout2ViewController::initCatagoryData() {
    setLoading(true);
    scrollTabBar_->bringSubviewToFront(*categoryLoadingView_);
    categoryLoadingView_->setHidden(false);
    categoryLoadingView_->startAnimating();
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    // Each start gives a new ticket, and a reply is handled only when finish accepts its ticket. A
    // refused reply changes nothing, neither the loading state nor the HUD; those are left to the
    // request that replaced it.
    const screens::LatestRequest::Ticket ticket = categoryRequests_.start();
    sendRequest(
        kCategoryAction, {{"customizeTabId", tabIdOfEntry()}},
        [this, ticket](const platform::Dictionary& reply) {
            if (categoryRequests_.finish(ticket)) {
                didLoadCategories(reply);
            }
        },
        [this, ticket](const platform::HttpError& /*error*/) {
            if (categoryRequests_.finish(ticket)) {
                didFailCategories();
            }
        });
}

// An empty category list leaves the categories, their lists and widgets as they were; only the stored
// list is gone.
void Photo_Info_Tab_Level2Layout2ViewController::didLoadCategories(const platform::Dictionary& reply) {
    const platform::Dictionary list = VornJsonParser::parseListDataFromPhotoInfoTabCatagory(reply);
    // The whole reply is stored, not the parsed list, because didFailCategories runs the same
    // parser over what it reads back.
    screens::storeReplyOrForget(kCategoryAction, tabIdOfEntry(), reply, !list.empty());
    if (!list.empty()) {
        showCategories(list);
    }
    // Dismissed before a category is selected: the page load that a selection starts shows the HUD
    // again, and a later dismissal would hide it.
    progressHUD()->dismiss();
    refreshData();
    selectRememberedCategory();
    endCategoryLoad();
}

void Photo_Info_Tab_Level2Layout2ViewController::didFailCategories() {
    progressHUD()->dismiss();
    // The stored list is read only when no categories are shown. With categories on screen a
    // failed refresh therefore ends in the alert, and the lists stay as they are.
    const platform::Dictionary stored =
        dataSource_.empty() ? screens::storedReply(kCategoryAction, tabIdOfEntry()) : platform::Dictionary();
    if (stored.is_null()) {
        screens::showLoadErrorAlert();
        refreshData();
    } else {
        const platform::Dictionary list = VornJsonParser::parseListDataFromPhotoInfoTabCatagory(stored);
        if (!list.empty()) {
            showCategories(list);
        }
        refreshData();
        selectRememberedCategory();
    }
    endCategoryLoad();
}

// Every widget's pull ends here: a kept category that is chosen again loads no page that would end it.
void Photo_Info_Tab_Level2Layout2ViewController::endCategoryLoad() {
    categoryLoadingView_->stopAnimating();
    setLoading(false);
    for (const auto& widget : photoInfoTabTableView_) {
        if (widget) {
            widget->stopRefreshData();
        }
    }
}

// New categories replace every category's pages, list and widget; replies still on their way for the
// old ones are stale from here on.
void Photo_Info_Tab_Level2Layout2ViewController::showCategories(const platform::Dictionary& list) {
    // Set before initTableViews, which takes the number of widget slots from it.
    dataSource_ = list;
    scrollTabBar_->setDataSource(dataSource_);
    initTableViews();
    const std::size_t count = dataSource_.size();
    // Page 0 means that nothing was received yet, so the first request asks for 0 + 1 = page 1.
    pageArray_.assign(count, 0);
    pageCountArray_.assign(count, 0);
    photoInfoTabDataSource_.assign(count, platform::Dictionary::array());
    pageRequests_.assign(count, screens::LatestRequest());
    // The request trackers above are new, so a ticket from an old one proves nothing here. This
    // number, copied into each PageRequest, is what marks replies of the earlier list as stale.
    ++categoriesShown_;
}

// The remembered category again; the first one when the new list is shorter than that.
void Photo_Info_Tab_Level2Layout2ViewController::selectRememberedCategory() {
    if (dataSource_.empty()) {
        return;
    }
    // With currentIndex_ at 4 and a new list of three categories, the choice falls back to 0.
    if (currentIndex_ < 0 || static_cast<std::size_t>(currentIndex_) >= dataSource_.size()) {
        currentIndex_ = 0;
    }
    scrollTabBar_->setSelected(static_cast<int>(currentIndex_));
}

// A category's widget is built when the category is first shown: a server may list thousands of
// categories, and a person opens a few.
void Photo_Info_Tab_Level2Layout2ViewController::initTableViews() {
    if (dataSource_.empty()) {
        return;
    }
    // The content view still holds the old widgets, so emptying the vector alone would leave them
    // on screen and calling this delegate.
    for (const auto& widget : photoInfoTabTableView_) {
        if (widget) {
            widget->setDelegate(nullptr);
            widget->removeFromSuperview();
        }
    }
    photoInfoTabTableView_.assign(dataSource_.size(), nullptr);
}

// The reference points into the vector, so assigning to it fills the slot. An index past the end
// throws from at(), which is why callers compare it with the vector's size first.
VornSimpleTableView& Photo_Info_Tab_Level2Layout2ViewController::widgetOf(std::size_t index) {
    std::shared_ptr<VornSimpleTableView>& widget = photoInfoTabTableView_.at(index);
    if (!widget) {
        // Only the size is taken. The content view's own origin lies below the bar, and using it
        // inside that view would shift the list down a second time.
        const platform::Rect area = contentView_->frame();
        widget = std::make_shared<VornSimpleTableView>(platform::Rect{0, 0, area.width(), area.height()});
        widget->setDelegate(this);
        widget->setHeight(static_cast<int>(area.height()));
        screens::stylePagedList(*widget);
        // Starts hidden, because a widget may be built for a category that is not the chosen one;
        // scrollTabBar reveals it.
        widget->setHidden(true);
        contentView_->addSubview(widget);
    }
    return *widget;
}

void Photo_Info_Tab_Level2Layout2ViewController::scrollTabBar(VornScrollTabBar& /*bar*/, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= photoInfoTabTableView_.size()) {
        return;
    }
    currentIndex_ = index;
    // Hiding all the built widgets before showing one keeps a single list visible, whichever was
    // chosen before.
    for (const auto& widget : photoInfoTabTableView_) {
        if (widget) {
            widget->setHidden(true);
        }
    }
    widgetOf(static_cast<std::size_t>(index)).setHidden(false);
    initPhotoInfoTabData(static_cast<std::size_t>(index));
}

// The page after the last one the category received.
void Photo_Info_Tab_Level2Layout2ViewController::initPhotoInfoTabData(std::size_t index) {
    if (index >= pageRequests_.size()) {
        return;
    }
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    const std::string code = platform::stringForKey(dataSource_[index], "code");
    // Everything the reply needs is fixed now, since the choice and the page numbers may change
    // before it comes. With 2 as the last page received, page 3 is asked for. The cache key is the
    // tab id followed by the category code, so each category of a tab has its own stored page.
    const PageRequest request{categoriesShown_, index, pageRequests_[index].start(), pageArray_[index] + 1,
                              platform::format("%@%@", tabIdOfEntry(), code)};
    sendRequest(
        kArticlePageAction,
        {{"categoryId", code},
         {"customizeTabId", tabIdOfEntry()},
         {"current", platform::format("%d", request.page)}},
        [this, request](const platform::Dictionary& reply) {
            if (isCurrent(request)) {
                didLoadPage(request, reply);
            }
        },
        [this, request](const platform::HttpError& /*error*/) {
            if (isCurrent(request)) {
                didFailPage(request);
            }
        });
}

// The order of the tests matters: the list number and the index are checked first, so a reply for
// an earlier list neither reads past the vector nor calls finish on a new category's tracker.
// Asked once for each reply.
bool Photo_Info_Tab_Level2Layout2ViewController::isCurrent(const PageRequest& request) {
    return request.categories == categoriesShown_ && request.index < pageRequests_.size() &&
           pageRequests_[request.index].finish(request.ticket);
}

void Photo_Info_Tab_Level2Layout2ViewController::didLoadPage(const PageRequest& request,
                                                             const platform::Dictionary& reply) {
    filterPageInfomation(reply, request.index);
    const platform::Dictionary& list = platform::valueForKey(reply, "pageList");
    // Only the first page is stored, or forgotten when it has no articles. Later pages leave the
    // stored one alone, so offline display starts from page 1.
    if (request.page == 1) {
        screens::storeReplyOrForget(kArticlePageAction, request.cacheKey, reply,
                                    list.is_array() && !list.empty());
    }
    refreshTableData(request.index, list);
    progressHUD()->dismiss();
    setLoading(false);
}

// No alert: the category's stored first page when its list is empty, else the list as it is.
void Photo_Info_Tab_Level2Layout2ViewController::didFailPage(const PageRequest& request) {
    progressHUD()->dismiss();
    platform::Dictionary stored;
    // A failed later page reads nothing from the cache. The page number stays at the last one
    // received, so after page 2 the next try asks for page 3 again.
    if (request.page == 1 && photoInfoTabDataSource_[request.index].empty()) {
        stored = screens::storedReply(kArticlePageAction, request.cacheKey);
        // Takes the page numbers from the stored reply as well: when it says it is page 1, the
        // next request asks for page 2. A null reply is ignored there.
        filterPageInfomation(stored, request.index);
    }
    refreshTableData(request.index, platform::valueForKey(stored, "pageList"));
    setLoading(false);
}

void Photo_Info_Tab_Level2Layout2ViewController::filterPageInfomation(const platform::Dictionary& reply,
                                                                      std::size_t index) {
    if (!reply.is_object() || index >= photoInfoTabTableView_.size()) {
        return;
    }
    const screens::PageNumbers numbers = screens::pageNumbersOf(reply);
    // A number the reply lacks leaves the remembered one unchanged, while the widget below is told
    // 0 for it.
    if (numbers.total) {
        pageCountArray_[index] = *numbers.total;
    }
    if (numbers.current) {
        pageArray_[index] = *numbers.current;
    }
    widgetOf(index).setPageInfo(numbers.current.value_or(0), numbers.total.value_or(0));
}

void Photo_Info_Tab_Level2Layout2ViewController::refreshTableData(std::size_t index,
                                                                  const platform::Dictionary& list) {
    if (index >= photoInfoTabTableView_.size()) {
        return;
    }
    // Merged into the list kept so far rather than replacing it, so earlier pages stay. The merge
    // comes before the reload and the placeholder test, which both depend on the result.
    screens::mergeById(photoInfoTabDataSource_[index], list);
    VornSimpleTableView& widget = widgetOf(index);
    widget.reloadTableData();
    widget.showPlaceHolder(photoInfoTabDataSource_[index].empty());
}

// Decides on the screen-wide notice for a missing category list; an empty article list is handled
// by its own widget's placeholder.
void Photo_Info_Tab_Level2Layout2ViewController::refreshData() {
    showNoDataView(dataSource_.empty());
}

std::optional<std::size_t> Photo_Info_Tab_Level2Layout2ViewController::indexOfWidget(
    const VornSimpleTableView& tableView) const {
    for (std::size_t i = 0; i < photoInfoTabTableView_.size(); ++i) {
        // Compared by address, so a widget dropped by a newer category list is not found and
        // arrayOfTableView gives null for it.
        if (photoInfoTabTableView_[i].get() == &tableView) {
            return i;
        }
    }
    return std::nullopt;
}

platform::Dictionary* Photo_Info_Tab_Level2Layout2ViewController::arrayOfTableView(
    VornSimpleTableView& tableView) {
    const std::optional<std::size_t> index = indexOfWidget(tableView);
    // The pointer leads into the vector and is valid only until showCategories refills it, so it
    // must not be kept.
    return index && *index < photoInfoTabDataSource_.size() ? &photoInfoTabDataSource_[*index] : nullptr;
}

// Cells and taps read the chosen category's list: only its widget is visible.
std::shared_ptr<platform::TableViewCell> Photo_Info_Tab_Level2Layout2ViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // type; a new one is made in either case.
    auto cell = std::dynamic_pointer_cast<Photo_Info_Tab_Level2Layout2Cell>(
        tableView.dequeueReusableCellWithIdentifier(InformationArticleCell::kIdentifier));
    if (!cell) {
        cell = std::make_shared<Photo_Info_Tab_Level2Layout2Cell>();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const auto selected = static_cast<std::size_t>(currentIndex_);
    // A row outside the list still returns a cell, just without new data.
    if (selected < photoInfoTabDataSource_.size() && index >= 0 &&
        static_cast<std::size_t>(index) < photoInfoTabDataSource_[selected].size()) {
        cell->setDataInfo(photoInfoTabDataSource_[selected][static_cast<std::size_t>(index)]);
    }
    return cell;
}

double Photo_Info_Tab_Level2Layout2ViewController::heightForRowAtIndex(VornSimpleTableView& /*tableView*/,
                                                                       int /*index*/) {
    return kRowHeight;
}

void Photo_Info_Tab_Level2Layout2ViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/,
                                                                    int index) {
    const auto selected = static_cast<std::size_t>(currentIndex_);
    if (selected >= photoInfoTabDataSource_.size()) {
        return;
    }
    const platform::Dictionary& article =
        platform::valueAtIndex(photoInfoTabDataSource_[selected], static_cast<std::size_t>(index));
    if (platform::isAbsent(article)) {
        return;
    }
    screens::pushScreen(*this, kArticleDetail,
                        {article, controllerInfo(), platform::stringForKey(article, "title")});
}

// Pull to refresh, from any category's list: the categories again, then page 1 of the chosen one.
void Photo_Info_Tab_Level2Layout2ViewController::reloadDataOfTableView(VornSimpleTableView& /*tableView*/) {
    initCatagoryData();
}

void Photo_Info_Tab_Level2Layout2ViewController::reloadMoreDataOfTableView(
    VornSimpleTableView& /*tableView*/) {
    // Ignores the pull while a load is running, so that the same next page is not asked for twice.
    // didLoadPage and didFailPage clear the flag again.
    if (loading()) {
        return;
    }
    setLoading(true);
    initPhotoInfoTabData(static_cast<std::size_t>(currentIndex_));
}

}  // namespace vorn::information
