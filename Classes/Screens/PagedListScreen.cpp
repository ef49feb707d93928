/*
 * Runs the life of a paged list: a pull or load-more calls the subclass's initData, which can send
 * its request through requestPage and pass the reply to one of the take methods. These update the
 * page numbers, the rows and the stored first page, and most end in reloadRows, which clears the
 * loading flag and the loading text; failPage does the same for errors. Two guards work together:
 * the loading flag holds back new requests, and the ticket of pageRequests_ drops replies that a
 * newer request has overtaken.
 */
#include "Classes/Screens/PagedListScreen.h"

#include <cmath>

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Platform/UI/Screen.h"

namespace vorn::screens {
platform::Color listTextGrey() {
    return platform::Color::white(1.0 / 3.0);
}

void styleList(VornSimpleTableView& list) {
    list.setHeaderTextColor(listTextGrey());
    list.setPlaceHolderTextColor(listTextGrey());
    list.setFooterTextColor(listTextGrey());
    list.setHeaderUIActivityIndicatorViewStyle(platform::ActivityIndicatorStyle::Gray);
}

void stylePagedList(VornSimpleTableView& list) {
    styleList(list);
    list.enableReloadMore(true);
}

PagedListScreen::PagedListScreen() = default;

// The widget is shared and may outlive the screen, so its pointer back to this delegate is
// cleared. The widget is null when loadView never ran.
PagedListScreen::~PagedListScreen() {
    if (dataTableView_) {
        dataTableView_->setDelegate(nullptr);
    }
}

void PagedListScreen::loadView() {
    VornPageViewController::loadView();
    dataTableView_ = std::make_shared<VornSimpleTableView>(view()->bounds());
    view()->addSubview(dataTableView_);
}

void PagedListScreen::initView() {
    const double height = getViewFrameHeight() - getTopMargin() - getBottomMargin();
    // Rounded down to whole points so that the list never reaches under the bottom bar: 454.5
    // becomes 454. The widget must exist by now, so loadView has to run before this.
    dataTableView_->setHeight(static_cast<int>(std::floor(height)));
    dataTableView_->setDelegate(this);
    stylePagedList(*dataTableView_);
}

void PagedListScreen::refreshData() {
    dataTableView_->showPlaceHolder(dataSource_.empty());
}

platform::Dictionary* PagedListScreen::arrayOfTableView(VornSimpleTableView& /*tableView*/) {
    // The widget gets a pointer to the live rows, not a copy, so each change to them must be
    // followed by a reload.
    return &dataSource_;
}

// Pull to refresh: ignored while a page loads.
void PagedListScreen::reloadDataOfTableView(VornSimpleTableView& /*tableView*/) {
    if (loading()) {
        // The pull is turned down, so the widget's refresh state has to be ended here; no reply
        // will do it.
        dataTableView_->stopRefreshData();
        return;
    }
    // By default this leaves the flag false, so a second pull during the first is let through and
    // its newer ticket makes the first reply stale.
    setLoading(pullSetsLoading_);
    setCurrentPage(0);
    initData(true);
}

void PagedListScreen::reloadMoreDataOfTableView(VornSimpleTableView& /*tableView*/) {
    // Both tests are needed: a pull leaves the loading flag false by default, and then only the
    // running ticket shows that a first page is on its way.
    if (loading() || pageRequests_.running()) {
        return;
    }
    // The flag stays set until reloadRows or failPage clears it; a subclass whose handler reaches
    // neither blocks further loading.
    setLoading(true);
    initData(false);
}

void PagedListScreen::requestPage(const char* action, platform::Dictionary params, PageHandler onPage,
                                  FailureHandler onFailure) {
    PageCallbacks callbacks = startPageRequest(std::move(onPage), std::move(onFailure));
    VornJsonEngine::sharedEngine()->submitRequestKeepingText(
        weak_from_this(), action, &params, std::move(callbacks.onReply), std::move(callbacks.onError));
}

void PagedListScreen::requestPage(const char* action, platform::TextEntries params, PageHandler onPage,
                                  FailureHandler onFailure) {
    PageCallbacks callbacks = startPageRequest(std::move(onPage), std::move(onFailure));
    VornJsonEngine::sharedEngine()->submitRequestKeepingText(
        weak_from_this(), action, params, std::move(callbacks.onReply), std::move(callbacks.onError));
}

PagedListScreen::PageCallbacks PagedListScreen::startPageRequest(PageHandler onPage,
                                                                 FailureHandler onFailure) {
    progressHUD()->show(languageText("LOADING_STRING"));
    // With tickets 1 and 2 started, reply 1 finds 2 as the latest and is dropped, whichever comes
    // first; reply 2 runs its handler. The callbacks hold a bare `this` and do not keep the screen
    // alive.
    const screens::LatestRequest::Ticket ticket = pageRequests_.start();
    return {[this, ticket, onPage = std::move(onPage)](platform::Dictionary&& reply, std::string_view text) {
                if (pageRequests_.finish(ticket)) {
                    // This is a view into the transfer's text, not a copy, so it is reset as soon
                    // as the handler returns. A handler that wants the original bytes stored must
                    // do so before returning.
                    pageText_ = text;
                    onPage(std::move(reply));
                    pageText_.reset();
                }
            },
            [this, ticket, onFailure = std::move(onFailure)](const platform::HttpError& /*error*/) {
                if (pageRequests_.finish(ticket)) {
                    onFailure();
                }
            }};
}

void PagedListScreen::takePage(bool fresh, platform::Dictionary records, const platform::Dictionary& reply,
                               const std::string& cacheAction, const std::string& cacheKey) {
    // Decided before the records are moved away, and the text is made only when it will be stored,
    // which spares writing out a long reply for nothing.
    const bool stores = fresh && !cacheAction.empty() && records.is_array() && !records.empty();
    takeRecords(fresh, std::move(records),
                stores ? std::optional<std::string>(storedTextOf(reply)) : std::nullopt, cacheAction,
                cacheKey);
}

std::string PagedListScreen::storedTextOf(const platform::Dictionary& reply) const {
    return pageText_ && !pageText_->empty() ? std::string(*pageText_) : reply.dump();
}

void PagedListScreen::takeRecordsOfReply(bool fresh, platform::Dictionary&& reply,
                                         const std::string& cacheAction, const std::string& cacheKey) {
    platform::Dictionary* records = nullptr;
    if (reply.is_object()) {
        if (const auto found = reply.find("pageList"); found != reply.end() && found->is_array()) {
            // Points into the reply, so the reply must stay unchanged until the records are moved
            // out below.
            records = &*found;
        }
    }
    const bool stores = fresh && !cacheAction.empty() && records != nullptr && !records->empty();
    // The reply's text is taken before its records leave it.
    std::optional<std::string> storedText =
        stores ? std::optional<std::string>(storedTextOf(reply)) : std::nullopt;
    takeRecords(fresh, records != nullptr ? std::move(*records) : platform::Dictionary::array(),
                std::move(storedText), cacheAction, cacheKey);
}

void PagedListScreen::takeRecords(bool fresh, platform::Dictionary records,
                                  std::optional<std::string> storedText, const std::string& cacheAction,
                                  const std::string& cacheKey) {
    const bool hasRecords = records.is_array() && !records.empty();
    // Stays 0 for a fresh page, which makes reloadRows lay out the whole list.
    std::size_t firstChanged = 0;
    if (fresh) {
        if (!cacheAction.empty()) {
            if (storedText) {
                storeReplyText(cacheAction, cacheKey, std::move(*storedText));
            } else {
                forgetReply(cacheAction, cacheKey);
            }
        }
        setDataSource(hasRecords ? std::move(records) : platform::Dictionary::array());
    } else if (hasRecords) {
        firstChanged = filterCachedData(std::move(records));
    } else {
        // Nothing changed, so the first changed position is the row count: with 20 rows the reload
        // starts at 20 and the listed rows are left alone. The call below is still needed to end
        // the loading state.
        firstChanged = dataSource_.size();
    }
    reloadRows(firstChanged);
}

void PagedListScreen::takeListReply(bool fresh, platform::Dictionary&& reply, const std::string& cacheAction,
                                    const std::string& cacheKey) {
    takePageNumbers(reply);
    takeRecordsOfReply(fresh, std::move(reply), cacheAction, cacheKey);
}

bool PagedListScreen::showStoredListReply(const std::string& cacheAction, const std::string& cacheKey) {
    platform::Dictionary stored = storedReply(cacheAction, cacheKey);
    if (stored.is_null()) {
        return false;
    }
    takePageNumbers(stored);
    // A stored value that is not an object takes the end iterator and so shows an empty list, yet
    // still counts as found.
    const auto records = stored.is_object() ? stored.find("pageList") : stored.end();
    setDataSource(records != stored.end() && records->is_array() ? std::move(*records)
                                                                 : platform::Dictionary::array());
    // Reloads the widget directly because failPage has already ended the loading state before it
    // asks for the stored page.
    dataTableView_->reloadTableData();
    return true;
}

// Only changes the data: the caller still has to reload the rows and end the loading state.
platform::Dictionary PagedListScreen::appendPageOfReply(bool fresh, platform::Dictionary&& reply) {
    if (fresh) {
        clearDataSource();
    }
    takePageNumbers(reply);
    if (reply.is_object()) {
        if (const auto records = reply.find("pageList"); records != reply.end()) {
            appendDataSource(std::move(*records));
            reply.erase(records);
        }
    }
    return std::move(reply);
}

void PagedListScreen::takePageNumbers(const platform::Dictionary& page) {
    // The base class reads the numbers first; the widget is then given the values it settled on.
    filterPageInfomation(page);
    dataTableView_->setPageInfo(currentPage(), totalPage());
}

void PagedListScreen::failPage(bool fresh, const std::function<bool()>& showStored) {
    setLoading(false);
    dataTableView_->stopRefreshData();
    progressHUD()->dismiss();
    // The order of the tests matters: showStored replaces the rows, so it is called only for a
    // fresh page with an empty list. A failed page 3 keeps its rows and alerts.
    if (!fresh || !dataSource_.empty() || !showStored()) {
        showLoadErrorAlert();
    }
    refreshData();
}

void PagedListScreen::reloadRows(std::size_t firstChanged) {
    if (firstChanged == 0) {
        dataTableView_->reloadTableData();
    } else {
        dataTableView_->reloadTableDataFrom(firstChanged);
    }
    setLoading(false);
    progressHUD()->dismiss();
    // Comes last because the placeholder depends on the rows as they now stand.
    refreshData();
}

}  // namespace vorn::screens
