/*
 * Runs the request cycle behind the search result pages: a load sends the keyword and a page
 * number, and the answer either replaces the rows or is merged into them before the table is
 * redrawn. The Results record and the virtual hooks supply what differs between the pages. Pulls
 * and load-mores are turned away while the loading flag is up, and both endings of a request lower
 * it again.
 */
#include "Classes/Modules/Home/HomeSearchResultsViewController.h"

#include <cmath>

#include "Classes/Screens/CellFactory.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

constexpr const char* kReuseIdentifier = "Cell";

platform::Color darkGrey() {
    return platform::Color::white(1.0 / 3);
}

}  // namespace

void HomeSearchResultsViewController::loadView() {
    VornPageViewController::loadView();
    dataTableView_ = std::make_shared<VornSimpleTableView>(view()->bounds());
    view()->addSubview(dataTableView_);
}

void HomeSearchResultsViewController::viewDidLoad() {
    setTitle(platform::stringForKey(moduleEntry(), "Title"));
    VornPageViewController::viewDidLoad();
    // The list gets its delegate and height here, before the first request goes out, so the reply
    // finds a list that can already ask for its rows.
    initView();
    load(true);
}

double HomeSearchResultsViewController::listHeight() const {
    return getViewFrameHeight() - getTopMargin() - getBottomMargin();
}

void HomeSearchResultsViewController::initView() {
    VornSimpleTableView& list = *dataTableView_;
    list.setDelegate(this);
    list.setHeaderTextColor(darkGrey());
    list.setPlaceHolderTextColor(darkGrey());
    list.setFooterTextColor(darkGrey());
    list.setHeaderUIActivityIndicatorViewStyle(platform::ActivityIndicatorStyle::Gray);
    list.enableReloadMore(true);
    // The height the footer rests at under a short list, not only the frame.
    list.setHeight(static_cast<int>(std::floor(listHeight())));
    noDataView()->setTextColor(darkGrey());
}

// A refresh sets the current page to 0 before pageToSend is asked, so the default hook answers 1.
// A load-more with current page 2 sends 3. Reading the page number any earlier would make a
// refresh ask for the wrong page.
void HomeSearchResultsViewController::load(bool refresh) {
    if (refresh) {
        setCurrentPage(0);
        willRefresh();
    }
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    const std::int64_t page = pageToSend();
    platform::Dictionary params = {{"customizeTabId", platform::stringForKey(moduleEntry(), "TabId")},
                                   {"current", std::to_string(page)},
                                   {results_.keywordParameter, keyWord_}};
    // The hook runs after the common parameters are in place and before the request is sent, so a
    // subclass can add to them or change them.
    addParameters(params);
    sendRequest(
        results_.action, std::move(params),
        [this, refresh, page](const platform::Dictionary& reply) { didReceive(reply, refresh, page); },
        [this](const platform::HttpError&) { didFail(); });
}

void HomeSearchResultsViewController::didReceive(const platform::Dictionary& reply, bool refresh,
                                                 std::int64_t sentPage) {
    // The page information is taken over before setPageInfo, which passes the list the new current
    // and total page.
    const platform::Dictionary page = VornJsonParser::parseListDataFromPhotoInfoTabList(reply, "", 0);
    pageWasAnswered(sentPage);
    filterPageInfomation(page);
    dataTableView_->setPageInfo(currentPage(), totalPage());
    const platform::Dictionary& records = platform::arrayForKey(page, "DataList");
    if (refresh) {
        dataSource_ = records;
    } else {
        filterCachedData(records);
    }
    dataTableView_->reloadTableData();
    setLoading(false);
    progressHUD()->dismiss();
    // Judged on the whole row list, not on the page just received: an empty further page leaves
    // the earlier rows without a placeholder.
    dataTableView_->showPlaceHolder(dataSource_.empty());
}

void HomeSearchResultsViewController::didFail() {
    // The rows stay as they were, and didFail does not move the current page on, so after a failed
    // load-more the default hook sends the same page number again.
    dataTableView_->stopRefreshData();
    setLoading(false);
    progressHUD()->dismiss();
    screens::showLoadErrorAlert();
}

void HomeSearchResultsViewController::reloadDataOfTableView(VornSimpleTableView& /*tableView*/) {
    if (loading()) {
        return;
    }
    if (results_.pullSetsLoading) {
        setLoading(true);
    }
    load(true);
}

void HomeSearchResultsViewController::reloadMoreDataOfTableView(VornSimpleTableView& /*tableView*/) {
    if (loading()) {
        return;
    }
    // Raised before the request is sent, so a second call during the wait stops at the check
    // above.
    setLoading(true);
    load(false);
}

std::shared_ptr<platform::TableViewCell> HomeSearchResultsViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    std::shared_ptr<VornBaseTableViewCell> cell;
    if (results_.reusesCells) {
        cell = std::dynamic_pointer_cast<VornBaseTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
    }
    // The cast gives null both when nothing is waiting for reuse and when the waiting cell is of
    // another type, so either case ends in a new cell, as does a page that does not reuse cells.
    if (!cell) {
        cell = screens::createCellOrPlaceholder(results_.cellClass);
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // The subclass prepares the cell before the record is set, so its settings are in place when
    // the data arrives.
    prepareCell(*cell);
    cell->setDataInfo(platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index)));
    return cell;
}

void HomeSearchResultsViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    const platform::Dictionary& row = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    // A value that is not an object has no record to show, so the tap does nothing.
    if (row.is_object()) {
        openDetail(row);
    }
}

}  // namespace vorn
