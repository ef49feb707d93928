/*
 * Drives a paged list from request to rows: initData asks for a page, and the reply goes to
 * takeForumPage or the failure to failForumPage. Both record in lastFetchFailed_ how the load
 * ended, which refreshData reads to choose the panel's text.
 */
#include "Classes/Modules/Community/ForumPagedList.h"

#include <cmath>

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::community {

ForumPagedList::ForumPagedList() {
    setPullSetsLoading(true);
}

void ForumPagedList::initView() {
    screens::PagedListScreen::initView();
    const double bottom = screens::homeLayoutKeepsBottomBar() ? getBottomMargin() : 0;
    dataTableView().setHeight(static_cast<int>(std::floor(getViewFrameHeight() - getTopMargin() - bottom)));
    dataTableView().setBackgroundColor(platform::Color::white());
    noDataView()->setTextColor(screens::listTextGrey());
    // The network's failure is longer than the panel's line: it wraps rather than being cut.
    if (platform::Label* label = noDataView()->label()) {
        label->setNumberOfLines(0);
    }
}

std::string ForumPagedList::cacheKey() const {
    return platform::stringForKey(controllerInfo(), "TabId");
}

void ForumPagedList::initData(bool fresh) {
    if (fresh) {
        // The request sends the current page plus one, so a fresh load asks for page 1, and a list
        // whose current page is 2 asks for 3.
        setCurrentPage(0);
    }
    std::optional<platform::Dictionary> params = pageParameters();
    if (!params) {
        // Nothing was sent, so the panel shows the plain empty text and not the network's failure.
        failForumPage(false);
        return;
    }
    (*params)["current"] = platform::format("%d", currentPage() + 1);
    requestPage(
        pageAction(), std::move(*params),
        [this, fresh](platform::Dictionary&& reply) { takeForumPage(fresh, std::move(reply)); },
        [this] { failForumPage(true); });
}

std::string ForumPagedList::emptyListText() const {
    return screens::languageText("NO_DATA_STRING");
}

void ForumPagedList::refreshData() {
    noDataView()->setTextTitle(lastFetchFailed_ ? screens::languageText("APP_NO_NETWORK_STRING")
                                                : emptyListText());
    showNoDataView(dataSource_.empty());
}

// The page is stored before its records move into the rows.
void ForumPagedList::takeForumPage(bool fresh, platform::Dictionary&& reply) {
    const std::string key = cacheKey();
    // Old rows go only once the fresh reply is here; a failed pull leaves them on screen.
    if (fresh) {
        clearDataSource();
    }
    if (!reply.is_null()) {
        VornCacheDao& cache = VornCacheDao::sharedDao();
        if (fresh) {
            cache.replace(pageAction(), key, storedTextOf(reply));
        } else {
            cache.append(pageAction(), key, storedTextOf(reply));
        }
        reply = appendPageOfReply(false, std::move(reply));
    } else if (fresh) {
        // A fresh reply that is no JSON also drops the stored pages, while a later page of that
        // kind leaves rows and cache alone.
        screens::forgetReply(pageAction(), key);
    }
    forumDataInfo_ = std::move(reply);
    lastFetchFailed_ = false;
    reloadRows();
}

void ForumPagedList::failForumPage(bool fetchFailed) {
    lastFetchFailed_ = fetchFailed;
    // This path does not reach reloadRows, so loading, the pull and the progress display end here.
    // A loading flag left set would block later loads.
    setLoading(false);
    dataTableView().stopRefreshData();
    progressHUD()->dismiss();
    refreshData();
}

}  // namespace vorn::community
