// The base of the paged list screens (the information lists, the product list, the pickers, the
// supply-and-demand boards): a list widget between the bars whose pages are merged by id, pull to refresh
// and load more guarded by the loading flag, the first page kept in the response cache and shown when the
// server cannot be reached. Only the newest page request is applied: a reply that a later request has
// superseded is dropped, and no next page is asked while a fresh first page is on its way.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/LatestRequest.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/VornSimpleTableView.h"

namespace vorn::screens {

// The dark grey of the lists' texts and of the no-data panel over them.
platform::Color listTextGrey();
// The look of the lists: dark grey texts and the grey spinner.
void styleList(VornSimpleTableView& list);
// The look of the paged lists: that of the lists, with the load-more footer on.
void stylePagedList(VornSimpleTableView& list);

class PagedListScreen : public VornPageViewController, public VornSimpleTableViewDelegate {
  public:
    PagedListScreen();
    ~PagedListScreen() override;

    VornSimpleTableView& dataTableView() const { return *dataTableView_; }

    // Sizes the widget between the bars, makes this screen its delegate and colours its texts.
    virtual void initView();
    // Loads page 1 afresh (true) or the page after the current one (false).
    virtual void initData(bool fresh) = 0;
    // Shows the widget's placeholder exactly when there is nothing to show.
    virtual void refreshData();

    platform::Dictionary* arrayOfTableView(VornSimpleTableView& tableView) override;
    void reloadDataOfTableView(VornSimpleTableView& tableView) override;
    void reloadMoreDataOfTableView(VornSimpleTableView& tableView) override;

    void loadView() override;

  protected:
    // The page's reply, handed over: the handler may move its records out of it.
    using PageHandler = std::function<void(platform::Dictionary&& reply)>;
    using FailureHandler = std::function<void()>;

    // Sends a page request with the loading text up; only the newest request's reply or failure runs.
    void requestPage(const char* action, platform::Dictionary params, PageHandler onPage,
                     FailureHandler onFailure);
    // The same with texts for parameters, written as a braced list: no dictionary is made for them.
    void requestPage(const char* action, platform::TextEntries params, PageHandler onPage,
                     FailureHandler onFailure);
    // A page arrived: a fresh one replaces the rows and the stored reply (forgotten when it has no
    // records); a further one is merged by id. An empty cache action keeps nothing. The reply a page
    // handler was handed is stored as the bytes it came in; any other reply is written out.
    void takePage(bool fresh, platform::Dictionary records, const platform::Dictionary& reply,
                  const std::string& cacheAction, const std::string& cacheKey);
    // A page failed: a fresh first page with nothing listed falls back on `showStored` (which answers
    // whether there was a stored reply); any other failure alerts. The rows stay.
    void failPage(bool fresh, const std::function<bool()>& showStored);
    // The same for a reply that holds its records as its "pageList": the reply is stored (as it came)
    // before its records are moved into the rows, so a long page is never copied.
    void takeRecordsOfReply(bool fresh, platform::Dictionary&& reply, const std::string& cacheAction,
                            const std::string& cacheKey);
    // A page reply in the form of the information lists ("pageList" with the page fields): its page
    // numbers taken, its records taken as by `takeRecordsOfReply`.
    void takeListReply(bool fresh, platform::Dictionary&& reply, const std::string& cacheAction,
                       const std::string& cacheKey);
    // The stored first page of that form put on display with its page numbers; false when none is stored.
    bool showStoredListReply(const std::string& cacheAction, const std::string& cacheKey);
    // A page of a list that appends every page as it comes (the forum's and the circle's): its page
    // numbers taken and its "pageList" records moved behind the rows (a fresh page replaces them).
    // Answers what is left of the reply: its page fields.
    platform::Dictionary appendPageOfReply(bool fresh, platform::Dictionary&& reply);
    // The reply's page numbers, also on the list widget.
    void takePageNumbers(const platform::Dictionary& page);
    // The rows reloaded; `firstChanged`: the first item that changed, the items before it being as
    // they were (only the rows from it on are laid out again).
    void reloadRows(std::size_t firstChanged = 0);
    // The text to store for a reply: the page's own bytes while its handler runs, else the reply written.
    std::string storedTextOf(const platform::Dictionary& reply) const;
    // A pull sets the loading flag too, so no next page is asked until it is answered (off by default:
    // a pull is then ignored only while a next page loads).
    void setPullSetsLoading(bool sets) { pullSetsLoading_ = sets; }

  private:
    struct PageCallbacks {
        VornJsonEngine::CompletionWithText onReply;
        VornJsonEngine::ErrorHandler onError;
    };
    // Puts the loading text up and makes this the newest page request: its callbacks run the handlers only
    // while no newer request has started.
    PageCallbacks startPageRequest(PageHandler onPage, FailureHandler onFailure);
    // The rows of a page (moved in), and the stored first page replaced by `storedText` (none: forgotten).
    void takeRecords(bool fresh, platform::Dictionary records, std::optional<std::string> storedText,
                     const std::string& cacheAction, const std::string& cacheKey);

    std::shared_ptr<VornSimpleTableView> dataTableView_;
    screens::LatestRequest pageRequests_;
    // The JSON text of the page whose handler runs, in the transfer's body: none outside a handler.
    std::optional<std::string_view> pageText_;
    bool pullSetsLoading_ = false;
};

}  // namespace vorn::screens
