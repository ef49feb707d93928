#include "Classes/Screens/PagedListScreen.h"

#include <cmath>

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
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
    dataTableView_->setHeight(static_cast<int>(std::floor(height)));
    dataTableView_->setDelegate(this);
    stylePagedList(*dataTableView_);
}

void PagedListScreen::refreshData() {
    dataTableView_->showPlaceHolder(dataSource_.empty());
}

platform::Dictionary* PagedListScreen::arrayOfTableView(VornSimpleTableView& /*tableView*/) {
    return &dataSource_;
}

// Pull to refresh: ignored while a page loads.
void PagedListScreen::reloadDataOfTableView(VornSimpleTableView& /*tableView*/) {
    if (loading()) {
        dataTableView_->stopRefreshData();
        return;
    }
    setLoading(pullSetsLoading_);
    setCurrentPage(0);
    initData(true);
}

void PagedListScreen::reloadMoreDataOfTableView(VornSimpleTableView& /*tableView*/) {
    if (loading() || pageRequests_.running()) {
        return;
    }
    setLoading(true);
    initData(false);
}

void PagedListScreen::requestPage(const char* action, platform::Dictionary params, PageHandler onPage,
                                  FailureHandler onFailure) {
    progressHUD()->show(languageText("LOADING_STRING"));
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

void PagedListScreen::takePage(bool fresh, const platform::Dictionary& records,
                               const platform::Dictionary& reply, const std::string& cacheAction,
                               const std::string& cacheKey) {
    const bool keeps = !cacheAction.empty();
    if (fresh) {
        dataSource_ = platform::Dictionary::array();
        if (keeps) {
            forgetReply(cacheAction, cacheKey);
        }
    }
    if (records.is_array() && !records.empty()) {
        if (fresh) {
            appendDataSource(records);
            if (keeps) {
                storeReply(cacheAction, cacheKey, reply);
            }
        } else {
            filterCachedData(records);
        }
    }
    reloadRows();
}

namespace {

platform::Dictionary listPageOf(const platform::Dictionary& reply) {
    return VornJsonParser::parseListDataFromPhotoInfoTabList(reply, "", 0);
}

}  // namespace

void PagedListScreen::takeListReply(bool fresh, const platform::Dictionary& reply,
                                    const std::string& cacheAction, const std::string& cacheKey) {
    const platform::Dictionary page = listPageOf(reply);
    takePageNumbers(page);
    takePage(fresh, platform::arrayForKey(page, "DataList"), reply, cacheAction, cacheKey);
}

bool PagedListScreen::showStoredListReply(const std::string& cacheAction, const std::string& cacheKey) {
    const platform::Dictionary stored = storedReply(cacheAction, cacheKey);
    if (stored.is_null()) {
        return false;
    }
    const platform::Dictionary page = listPageOf(stored);
    takePageNumbers(page);
    dataSource_ = platform::arrayForKey(page, "DataList");
    dataTableView_->reloadTableData();
    return true;
}

void PagedListScreen::takePageNumbers(const platform::Dictionary& page) {
    filterPageInfomation(page);
    dataTableView_->setPageInfo(currentPage(), totalPage());
}

void PagedListScreen::failPage(bool fresh, const std::function<bool()>& showStored) {
    setLoading(false);
    dataTableView_->stopRefreshData();
    progressHUD()->dismiss();
    if (!fresh || !dataSource_.empty() || !showStored()) {
        showLoadErrorAlert();
    }
    refreshData();
}

void PagedListScreen::reloadRows() {
    dataTableView_->reloadTableData();
    setLoading(false);
    progressHUD()->dismiss();
    refreshData();
}

}  // namespace vorn::screens
