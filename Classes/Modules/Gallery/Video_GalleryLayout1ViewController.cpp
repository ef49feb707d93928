/*
 * Fetches a tab's videos and lists them in pairs. initData fills dataSource_, the one array that
 * the table reads, the cells are built from and a tap is looked up in. A good reply is also stored
 * under the action and tab id, and a failed request falls back to what is stored there. A tap
 * hands the chosen record to a new player screen and presents it in a navigation stack of its own.
 */
#include "Classes/Modules/Gallery/Video_GalleryLayout1ViewController.h"

#include <cmath>

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHud.h"

namespace vorn {
namespace {

constexpr const char* kDetailClassName = "Video_GalleryLayout1DetailViewController";

}  // namespace

// The table is shared and may outlive this screen, so its pointer back to the screen is cleared
// here.
Video_GalleryLayout1ViewController::~Video_GalleryLayout1ViewController() {
    if (dataTableView_) {
        dataTableView_->setDelegate(nullptr);
    }
}

void Video_GalleryLayout1ViewController::loadView() {
    VornPageViewController::loadView();
    const platform::Rect bounds = view()->bounds();
    dataTableView_ =
        std::make_shared<VornSimpleTableView>(platform::Rect{0, 0, bounds.width(), bounds.height()});
    view()->addSubview(dataTableView_);
}

// The list gets its height and delegate first, so that it is ready when the reply reloads it.
void Video_GalleryLayout1ViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    initView();
    initData(true);
}

void Video_GalleryLayout1ViewController::initView() {
    // The fraction is cut off, not rounded: 455.5 becomes 455.
    dataTableView_->setHeight(
        static_cast<int>(std::trunc(getViewFrameHeight() - getTopMargin() - getBottomMargin())));
    dataTableView_->setDelegate(this);
    screens::styleList(*dataTableView_);
    dataTableView_->setBackgroundColor(platform::Color::clear());
}

// The same id names the tab in the request and keys the stored reply, so a saved list comes back
// only for its own tab.
std::string Video_GalleryLayout1ViewController::tabIdOrEmpty() const {
    return platform::stringForKey(controllerInfo(), "TabId");
}

// The progress display goes up before the request, and both outcomes must take it down.
void Video_GalleryLayout1ViewController::initData(bool replace) {
    platform::ProgressHud::shared()->show(screens::languageText("LOADING_STRING"));
    sendRequest(
        kAction, platform::Dictionary{{"customizeTabId", tabIdOrEmpty()}},
        [this, replace](const platform::Dictionary& reply) {
            const platform::Dictionary rows =
                VornJsonParser::parseVideoGalleryListFromVideoGalleryList(reply);
            // Emptied even when the reply has no rows, so that a list the server has cleared shows
            // the placeholder and not the old videos.
            if (replace) {
                dataSource_ = platform::Dictionary::array();
            }
            // An empty reply is not stored, so the last list that had videos stays available for a
            // failed request.
            if (!rows.empty()) {
                // Rows meant to be appended would be only part of the list, so they are not stored
                // as the whole.
                if (replace) {
                    screens::storeReply(kAction, tabIdOrEmpty(), rows);
                }
                for (const platform::Dictionary& row : rows) {
                    dataSource_.push_back(row);
                }
            }
            dataTableView_->reloadTableData();
            platform::ProgressHud::shared()->dismiss();
            refreshData();
        },
        [this, replace](const platform::HttpError& /*error*/) {
            dataTableView_->stopRefreshData();
            platform::ProgressHud::shared()->dismiss();
            // Only a replacing load may fall back on the stored list. For an appending one the
            // null value fails the array test below and leads to the alert.
            const platform::Dictionary cached =
                replace ? screens::storedReply(kAction, tabIdOrEmpty()) : platform::Dictionary(nullptr);
            // A stored list is shown without an alert; with none, the rows already on screen stay
            // and the user is told of the failure.
            if (cached.is_array() && !cached.empty()) {
                dataSource_ = cached;
                dataTableView_->reloadTableData();
                return;
            }
            screens::showLoadErrorAlert();
        });
}

void Video_GalleryLayout1ViewController::refreshData() {
    dataTableView_->showPlaceHolder(dataSource_.empty());
}

std::shared_ptr<platform::TableViewCell> Video_GalleryLayout1ViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    // The screen passes itself as the cell's delegate, which is how a tap on either item of the
    // pair reaches didSelectItem. The factory supplies this gallery's cell type.
    return PairedItemsCell::forRow(tableView, dataSource_, index, this,
                                   [] { return std::make_shared<Video_GalleryLayout1Cell>(); });
}

void Video_GalleryLayout1ViewController::didSelectItem(PairedItemsCell& /*cell*/, std::int64_t row,
                                                       int index) {
    // Null when the place holds no video; such a tap is ignored.
    const platform::Dictionary* video = PairedItemsCell::itemAt(dataSource_, row, index);
    if (video == nullptr) {
        return;
    }
    auto player = screens::createScreen(kDetailClassName);
    if (!player) {
        return;
    }
    // The record goes in before the player is presented, because the player reads its video
    // address only once, while its view loads.
    if (auto* receiver = dynamic_cast<DataInfoReceiver*>(player.get())) {
        receiver->setDataInfo(*video);
    }
    if (auto* receiver = dynamic_cast<ControllerInfoReceiver*>(player.get())) {
        // The player takes its title from the gallery's own controller info.
        receiver->setControllerInfo(controllerInfo());
    }
    // The player closes itself through its navigation controller, so it is wrapped in one before
    // being presented. The move leaves the local pointer empty, so all setup has to be done above.
    auto stack = std::make_shared<VornUINavigationViewController>(std::move(player));
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->presentViewController(std::move(stack), true);
    }
}

}  // namespace vorn
