/*
 * Drives a paged list through its requests. A pull to refresh or a call for more rows ends in
 * initData, and requestPage sends the request under a ticket so that a superseded answer is
 * dropped. takePage then puts the records into dataSource_ and keeps the first page for offline
 * use, while failPage may fall back to that stored page. Both clear the loading flag, without
 * which no further page could be asked for.
 */
#include "Classes/Modules/Information/InformationPagedList.h"

#include <cmath>

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Platform/UI/Screen.h"

namespace vorn::information {
platform::Color informationTextGrey() {
    return platform::Color::white(1.0 / 3.0);
}

void styleInformationList(VornSimpleTableView& list) {
    list.setHeaderTextColor(informationTextGrey());
    list.setPlaceHolderTextColor(informationTextGrey());
    list.setFooterTextColor(informationTextGrey());
    list.setHeaderUIActivityIndicatorViewStyle(platform::ActivityIndicatorStyle::Gray);
    list.enableReloadMore(true);
}

InformationPagedList::InformationPagedList() = default;

// The list holds this screen as its delegate and is also owned by the view it was added to, so the
// link is cut here. The list is null if loadView never ran.
InformationPagedList::~InformationPagedList() {
    if (dataTableView_) {
        dataTableView_->setDelegate(nullptr);
    }
}

void InformationPagedList::loadView() {
    VornPageViewController::loadView();
    dataTableView_ = std::make_shared<VornSimpleTableView>(view()->bounds());
    view()->addSubview(dataTableView_);
}

void InformationPagedList::initView() {
    const double height = getViewFrameHeight() - getTopMargin() - getBottomMargin();
    dataTableView_->setHeight(static_cast<int>(std::floor(height)));
    dataTableView_->setDelegate(this);
    styleInformationList(*dataTableView_);
}

void InformationPagedList::refreshData() {
    dataTableView_->showPlaceHolder(dataSource_.empty());
}

platform::Dictionary* InformationPagedList::arrayOfTableView(VornSimpleTableView& /*tableView*/) {
    return &dataSource_;
}

// Pull to refresh: ignored only while a next page loads; it does not set the loading flag itself.
void InformationPagedList::reloadDataOfTableView(VornSimpleTableView& /*tableView*/) {
    if (loading()) {
        dataTableView_->stopRefreshData();
        return;
    }
    setCurrentPage(0);
    initData(true);
}

void InformationPagedList::reloadMoreDataOfTableView(VornSimpleTableView& /*tableView*/) {
    // A refresh does not set the loading flag, so the running ticket is checked as well; otherwise
    // a next page could start during a refresh and supersede it.
    if (loading() || pageRequests_.running()) {
        return;
    }
    setLoading(true);
    initData(false);
}

void InformationPagedList::requestPage(const char* action, platform::Dictionary params, PageHandler onPage,
                                       FailureHandler onFailure) {
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    // If a second request starts before the first answers, the first one's finish(ticket) is false
    // and neither of its handlers runs; the newer request's handlers are left to end the progress
    // indicator.
    const screens::LatestRequest::Ticket ticket = pageRequests_.start();
    sendRequest(
        action, std::move(params),
        [this, ticket, onPage = std::move(onPage)](const platform::Dictionary& reply) {
            if (pageRequests_.finish(ticket)) {
                onPage(reply);
            }
        },
        [this, ticket, onFailure = std::move(onFailure)](const platform::HttpError& /*error*/) {
            if (pageRequests_.finish(ticket)) {
                onFailure();
            }
        });
}

void InformationPagedList::takePage(bool fresh, const platform::Dictionary& records,
                                    const platform::Dictionary& reply, const std::string& cacheAction,
                                    const std::string& cacheKey) {
    // The old rows and the stored reply go even when the fresh page is empty, so a list emptied on
    // the server does not come back offline. Later pages are merged but not stored.
    if (fresh) {
        dataSource_ = platform::Dictionary::array();
        screens::forgetReply(cacheAction, cacheKey);
    }
    if (records.is_array() && !records.empty()) {
        if (fresh) {
            appendDataSource(records);
            screens::storeReply(cacheAction, cacheKey, reply);
        } else {
            filterCachedData(records);
        }
    }
    reloadRows();
}

void InformationPagedList::failPage(bool fresh, const std::function<bool()>& showStored) {
    setLoading(false);
    dataTableView_->stopRefreshData();
    progressHUD()->dismiss();
    // showStored runs only for a first page with no rows on screen, and returns true when it had
    // something to show. A failed next page, or a failed refresh over existing rows, keeps the
    // rows and raises the alert.
    if (!fresh || !dataSource_.empty() || !showStored()) {
        screens::showLoadErrorAlert();
    }
    refreshData();
}

void InformationPagedList::reloadRows() {
    dataTableView_->reloadTableData();
    setLoading(false);
    progressHUD()->dismiss();
    refreshData();
}

}  // namespace vorn::information
