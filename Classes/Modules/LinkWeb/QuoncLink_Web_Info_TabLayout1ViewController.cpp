/*
 * Lists a module's links page by page and opens a tapped one in the web page screen. First load,
 * refresh and load-more all go through initData, which takes a ticket from latest_ for each
 * request; an answer whose ticket has been replaced is dropped. An accepted reply goes through
 * showReply into dataSource_, which the cells, the taps and the placeholder all read. The first
 * page is also stored, and stands in when a refresh fails with nothing on screen.
 */
#include "Classes/Modules/LinkWeb/QuoncLink_Web_Info_TabLayout1ViewController.h"

#include <cmath>

#include "Classes/Modules/LinkWeb/QuonLink_Web_Info_TabLayout1WebViewController.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/WebLinks.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHud.h"

namespace vorn {
namespace {

// Must equal the name given in registerLinkWebScreens, since the screen is created by looking it
// up.
constexpr const char* kWebPageClassName = "QuonLink_Web_Info_TabLayout1WebViewController";

}  // namespace

QuoncLink_Web_Info_TabLayout1ViewController::~QuoncLink_Web_Info_TabLayout1ViewController() {
    // The view tree shares the table, which may outlive this screen. It is null if loadView never
    // ran.
    if (dataTableView_) {
        dataTableView_->setDelegate(nullptr);
    }
}

void QuoncLink_Web_Info_TabLayout1ViewController::loadView() {
    VornPageViewController::loadView();
    const platform::Rect bounds = view()->bounds();
    dataTableView_ =
        std::make_shared<VornSimpleTableView>(platform::Rect{0, 0, bounds.width(), bounds.height()});
    view()->addSubview(dataTableView_);
}

void QuoncLink_Web_Info_TabLayout1ViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    // The fraction is dropped, not rounded, so the table never exceeds the space between the
    // margins: 455.5 becomes 455.
    dataTableView_->setHeight(
        static_cast<int>(std::trunc(getViewFrameHeight() - getTopMargin() - getBottomMargin())));
    // The delegate is set before the first load, so the table already has its source of cells when
    // a reply arrives.
    dataTableView_->setDelegate(this);
    screens::stylePagedList(*dataTableView_);
    dataTableView_->setBackgroundColor(platform::Color::clear());
    initData(true);
}

std::string QuoncLink_Web_Info_TabLayout1ViewController::tabIdOrEmpty() const {
    return platform::stringForKey(controllerInfo(), "TabId");
}

void QuoncLink_Web_Info_TabLayout1ViewController::reloadMoreDataOfTableView(
    VornSimpleTableView& /*tableView*/) {
    // A next page while page 1 reloads would ask for page 1 again.
    if (loading() || latest_.running()) {
        return;
    }
    // Set before the request goes out, so that a second call stops at the check above. Both
    // callbacks clear it; a dropped answer leaves that to the request that replaced it.
    setLoading(true);
    initData(false);
}

void QuoncLink_Web_Info_TabLayout1ViewController::initData(bool refresh) {
    if (refresh) {
        setCurrentPage(0);
    }
    // Starting a new request outdates the ticket of the one before. Both callbacks carry their own
    // copy and must present it before they touch the list.
    const screens::LatestRequest::Ticket ticket = latest_.start();
    platform::ProgressHud::shared()->show(screens::languageText("LOADING_STRING"));
    sendRequest(
        kAction,
        platform::Dictionary{{"customizeTabId", tabIdOrEmpty()},
                             {"current", std::to_string(currentPage() + 1)}},
        [this, refresh, ticket](const platform::Dictionary& reply) {
            if (!latest_.finish(ticket)) {
                return;  // a pull replaced the list this page belonged to
            }
            showReply(reply, refresh);
            // Only a first page with rows is stored. showReply has already forgotten the old copy,
            // so this has to come after it, and a refresh that brings no rows leaves nothing
            // stored.
            if (refresh && !dataSource_.empty()) {
                screens::storeReply(kAction, tabIdOrEmpty(), reply);
            }
            dataTableView_->reloadTableData();
            setLoading(false);
            refreshData();
        },
        [this, refresh, ticket](const platform::HttpError& /*error*/) {
            // The failure of a replaced request is silent: no alert, and the list, the loading
            // flag and the progress display are left to the newer request.
            if (!latest_.finish(ticket)) {
                return;
            }
            dataTableView_->stopRefreshData();
            // The stored page is used only for a refresh while the list is empty. If a pull fails
            // over 20 links, or a further page fails, the links stay and the null value leads to
            // the alert.
            const platform::Dictionary cached = refresh && dataSource_.empty()
                                                    ? screens::storedReply(kAction, tabIdOrEmpty())
                                                    : platform::Dictionary(nullptr);
            if (cached.is_object()) {
                dataSource_ = platform::Dictionary::array();
                // False is needed here: with true, showReply would forget the very reply being
                // shown. That is why the list is emptied by hand just above.
                showReply(cached, false);
                dataTableView_->reloadTableData();
            } else {
                screens::showLoadErrorAlert();
            }
            setLoading(false);
            refreshData();
        });
}

// Takes a page's counters and rows; a refresh first empties the list and its stored page.
void QuoncLink_Web_Info_TabLayout1ViewController::showReply(const platform::Dictionary& reply, bool refresh) {
    const platform::Dictionary section = VornJsonParser::parseListDataFromPhotoInfoTabList(reply, "", 0);
    // The counters are taken from the reply before the table is told of them; in the other order
    // it would get those of the page before.
    filterPageInfomation(section);
    dataTableView_->setPageInfo(currentPage(), totalPage());
    if (refresh) {
        dataSource_ = platform::Dictionary::array();
        screens::forgetReply(kAction, tabIdOrEmpty());
    }
    const platform::Dictionary rows =
        VornJsonParser::parseVideoGalleryListFromVideoGalleryList(platform::arrayForKey(section, "DataList"));
    // Rows are appended, so a further page extends the list: 20 links and 10 more make 30, while a
    // refresh has emptied it first.
    for (const platform::Dictionary& row : rows) {
        dataSource_.push_back(row);
    }
}

void QuoncLink_Web_Info_TabLayout1ViewController::refreshData() {
    // Ends the progress display that initData put up; both outcomes call this as their last step.
    platform::ProgressHud::shared()->dismiss();
    dataTableView_->showPlaceHolder(dataSource_.empty());
}

std::shared_ptr<platform::TableViewCell> QuoncLink_Web_Info_TabLayout1ViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    // Table rows and links are not counted alike, so forRow works out which links belong to a row,
    // and itemAt finds the tapped one from its row and its place in it. The screen passes itself
    // to hear of taps.
    return PairedItemsCell::forRow(tableView, dataSource_, index, this,
                                   [] { return std::make_shared<QuoncLink_Web_Info_TabLayout1Cell>(); });
}

void QuoncLink_Web_Info_TabLayout1ViewController::didSelectItem(PairedItemsCell& /*cell*/, std::int64_t row,
                                                                int index) {
    const platform::Dictionary* link = PairedItemsCell::itemAt(dataSource_, row, index);
    // A place without a link and a "URL" that gives no address both end as nullopt, and the tap
    // does nothing.
    const std::optional<std::string> address =
        link != nullptr ? screens::webAddressOf(platform::valueForKey(*link, "URL")) : std::nullopt;
    if (!address) {
        return;
    }
    auto page = screens::createScreen(kWebPageClassName);
    if (!page) {
        return;
    }
    // The factory hands back a general screen, so each value is passed only if the page accepts
    // it.
    if (auto* receiver = dynamic_cast<ControllerInfoReceiver*>(page.get())) {
        receiver->setControllerInfo(controllerInfo());
    }
    if (auto* web = dynamic_cast<QuonLink_Web_Info_TabLayout1WebViewController*>(page.get())) {
        // The address must be set before the push, because the page loads it in viewDidLoad and
        // does not look at it again.
        web->setLoadingUrl(*address);
    }
    // Without a navigation controller nothing is shown, and the new page is released on return.
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->pushViewController(std::move(page), true);
    }
}

}  // namespace vorn
