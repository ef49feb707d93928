/*
 * Shows the stored sent forms as a paged table and keeps its rows in step with the store.
 * viewDidLoad sets up the table, reads the first page and then listens for replies; later pulls,
 * replies and returns to the screen lead to initData or rereadStatuses. The shared state is
 * dataSource_: the table and the detail screen take their records from it, and its last row marks
 * where the next older page begins. The loading flag holds off further reads until the delayed
 * refreshTableData clears it.
 */
#include "Classes/Modules/FlexiForm/FlexiFormSentList.h"

#include <cmath>

#include "Classes/Modules/FlexiForm/Flexi_FormLayout1Level2Cell.h"
#include "Classes/Screens/FormMessageStore.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::form {
namespace {

constexpr const char* kRefreshPerform = "refreshTableData";

// Can be null, and its three callers check for that: initData then treats the read as empty, while
// rereadStatuses and commitEditingStyle do nothing.
screens::FormMessageStore* formStore() {
    return screens::ScreenContext::shared().formMessageStore();
}

}  // namespace

FlexiFormSentList::~FlexiFormSentList() {
    // The refresh queued by initData captures a plain this. Without the cancel it could run up to
    // two seconds later on a destroyed list.
    platform::RunLoop::main().cancelPerforms(this);
    // The table exists only after loadView, so a list that was never shown has none to detach.
    if (dataTableView_) {
        dataTableView_->setDelegate(nullptr);
    }
}

void FlexiFormSentList::loadView() {
    VornPageViewController::loadView();
    const platform::Rect bounds = view()->bounds();
    // This height is provisional; initView replaces it once the margins are taken into account.
    dataTableView_ =
        std::make_shared<VornSimpleTableView>(platform::Rect{0, 0, bounds.width(), bounds.height()});
    view()->addSubview(dataTableView_);
}

void FlexiFormSentList::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    pageDit_ = platform::Dictionary::object();
    formPage_ = 0;
    initView();
    // Needs the tab id that initView has just read. Listening starts after this first read, so
    // receiveMessage works on rows that are already loaded.
    initData(true);
    observations_.observe(
        screens::kReceiveFormMessageNotification,
        [this](const platform::Notification& notification) { receiveMessage(notification); });
    observesReplies_ = true;
}

void FlexiFormSentList::initView() {
    dataTableView_->setHeight(
        static_cast<int>(std::trunc(getViewFrameHeight() - getTopMargin() - getBottomMargin())));
    dataTableView_->setDelegate(this);
    const platform::Color darkGrey = platform::Color::white(1.0 / 3.0);
    dataTableView_->setHeaderTextColor(darkGrey);
    dataTableView_->setPlaceHolderTextColor(darkGrey);
    dataTableView_->setFooterTextColor(darkGrey);
    dataTableView_->setHeaderUIActivityIndicatorViewStyle(platform::ActivityIndicatorStyle::Gray);
    dataTableView_->enableReloadMore(true);
    dataTableView_->setEnableEdit(true);
    if (const auto title = deleteTitle()) {
        dataTableView_->setEditText(*title);
    }
    // The store reads below are keyed by this id, so the controller info has to be set before the
    // view loads.
    customTabId_ = platform::stringForKey(controllerInfo(), "TabId");
}

// Forms that cannot be read leave the rows as they were, and the list says so: in its placeholder, or,
// over rows read before, in an alert. The first page is read again when the list comes back into view.
void FlexiFormSentList::initData(bool firstPage) {
    screens::FormMessageStore* store = formStore();
    // Starts as an empty but successful read. Only a store call can turn it into no value, so a
    // missing store, or a request for older rows when there are none yet, counts as nothing found
    // and not as unreadable.
    std::optional<screens::FormMessageStore::Rows> read = screens::FormMessageStore::Rows();
    if (firstPage) {
        setCurrentPage(0);
        formPage_ = 1;
        if (store != nullptr) {
            read = store->readRecentFormMessages(kPageSize, customTabId_);
        }
        // Set by first-page reads alone. A failed read of an older page raises the alert but does
        // not make viewWillAppear start again from the first page.
        unreadable_ = !read;
    } else if (store != nullptr && !dataSource_.empty()) {
        // The last row is the oldest, and its coreid is the point from which the store continues.
        // Unlike a row offset, it does not shift when rows are deleted.
        const std::int64_t oldest = platform::integerForKey(dataSource_.back(), "coreid");
        read = store->readNextPageFormMessages(oldest, kPageSize, customTabId_);
    }
    if (!read) {
        platform::logLine("the sent forms could not be read for their list");
        if (!dataSource_.empty()) {
            screens::showMessageAlert(kSentFormsUnreadableText);
        }
    }
    dataTableView_->setPlaceHolder(unreadable_ ? kSentFormsUnreadableText
                                               : screens::languageText("NO_DATA_STRING"));
    // A failed read becomes an empty list here and takes the same path as an empty page, which
    // leaves the rows alone. The value is moved out, so read must not be used after this.
    const screens::FormMessageStore::Rows fetched =
        std::move(read).value_or(screens::FormMessageStore::Rows());
    const std::int64_t count =
        store != nullptr ? store->loadTotalFormRecordCountByCustomizetabid(customTabId_) : 0;
    // With 23 stored forms the first read gives count "23", current "1" and pageCount "10":
    // pageCount is the size of a page, not the number of pages. formPage_ moves on only after a
    // page that brought rows.
    pageDit_ = {{"count", platform::format("%i", count)},
                {"current", platform::format("%i", formPage_)},
                {"pageCount", platform::format("%i", kPageSize)}};
    filterPageInfomation(pageDit_);
    dataTableView_->setPageInfo(currentPage(), totalPage());
    if (fetched.empty()) {
        dataTableView_->stopRefreshData();
    } else {
        if (firstPage) {
            clearDataSource();
        }
        // Walks the page backwards so that the newest comes first. Records with coreid 11, 12, 13
        // are appended as 13, 12, 11, which leaves 11 at the back as the start for the next older
        // page.
        for (auto record = fetched.rbegin(); record != fetched.rend(); ++record) {
            dataSource_.push_back(*record);
        }
        dataTableView_->reloadTableData();
        ++formPage_;
    }
    // The placeholder and the loading flag are settled only after kRefreshDelay, so pulls made
    // while the flag is set are turned away until then.
    platform::RunLoop::main().performAfter(this, kRefreshPerform, platform::Duration(kRefreshDelay),
                                           [this] { refreshTableData(); });
}

void FlexiFormSentList::refreshTableData() {
    dataTableView_->showPlaceHolder(dataSource_.empty());
    setLoading(false);
}

void FlexiFormSentList::reloadDataOfTableView(VornSimpleTableView& tableView) {
    if (loading()) {
        tableView.stopRefreshData();  // the pull is ignored: its band closes at once
        return;
    }
    setCurrentPage(0);
    initData(true);
}

void FlexiFormSentList::reloadMoreDataOfTableView(VornSimpleTableView& tableView) {
    if (loading()) {
        tableView.stopRefreshData();
        return;
    }
    // Set before the read and left set until refreshTableData runs, so continued scrolling cannot
    // request the same older page twice.
    setLoading(true);
    initData(false);
}

void FlexiFormSentList::receiveMessage(const platform::Notification& notification) {
    if (!loading()) {
        setLoading(true);
        initData(false);
    }
    const auto* reply = notification.objectAs<platform::Dictionary>();
    // Stays empty when the notification carries no dictionary or no id; the loop below then
    // matches no row.
    const std::string formId = reply != nullptr ? platform::stringForKey(*reply, "id") : std::string();
    for (auto& row : dataSource_) {
        if (!formId.empty() && platform::stringForKey(row, "id") == formId) {
            // Changes the row in memory and writes nothing to the store. The cell draws any title
            // other than kUnansweredTitle in green.
            row["title"] = screens::languageText("FLEXI_FORM_REPLY");
            break;
        }
    }
    dataTableView_->reloadTableData();
}

void FlexiFormSentList::rereadStatuses() {
    screens::FormMessageStore* store = formStore();
    if (store == nullptr) {
        return;
    }
    bool changed = false;
    for (auto& row : dataSource_) {
        // A record the store no longer returns keeps its row as it is; only a differing title is
        // taken over, and the table is redrawn once at the end if any row changed.
        const auto stored = store->loadFormMessageById(platform::integerForKey(row, "coreid"), customTabId_);
        if (stored && platform::stringForKey(*stored, "title") != platform::stringForKey(row, "title")) {
            row["title"] = platform::stringForKey(*stored, "title");
            changed = true;
        }
    }
    if (changed) {
        dataTableView_->reloadTableData();
    }
}

void FlexiFormSentList::viewWillAppear(bool animated) {
    VornPageViewController::viewWillAppear(animated);
    // Assume that the next departure is final; didSelectedAtIndex clears this when a row opens its
    // detail.
    cancelController_ = true;
    if (unreadable_ && !loading()) {
        initData(true);
        // Settles the placeholder at once instead of after the delay. The refresh that initData
        // queued still runs later and merely repeats the same settings.
        refreshTableData();
        return;
    }
    rereadStatuses();
}

void FlexiFormSentList::viewWillDisappear(bool animated) {
    VornPageViewController::viewWillDisappear(animated);
    // Leaving for a detail keeps the replies coming; leaving otherwise ends them.
    if (cancelController_) {
        observations_.stopObservingAll();
        observesReplies_ = false;
    }
}

platform::Dictionary* FlexiFormSentList::arrayOfTableView(VornSimpleTableView& /*tableView*/) {
    // The table works on the list's own rows, so a change to them has to be followed by a reload
    // or a row deletion in the table.
    return &dataSource_;
}

std::shared_ptr<platform::TableViewCell> FlexiFormSentList::cellForRowAtIndex(VornSimpleTableView& tableView,
                                                                              int index) {
    // The cast gives null when no spare cell is available, and a new one is made. A reused cell
    // gets its texts and status colour rewritten by setDataInfo.
    auto cell = std::dynamic_pointer_cast<Flexi_FormLayout1Level2Cell>(
        tableView.dequeueReusableCellWithIdentifier(Flexi_FormLayout1Level2Cell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<Flexi_FormLayout1Level2Cell>();
    }
    cell->setDataInfo(dataSource_.at(static_cast<std::size_t>(index)));
    return cell;
}

void FlexiFormSentList::didSelectedAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    cancelController_ = false;
    auto detail = screens::createScreen(detailClassName());
    if (!detail || navigationController() == nullptr) {
        return;
    }
    // Both hand-overs must come before the push, which moves detail away and leaves nothing to
    // cast.
    if (auto* receiver = dynamic_cast<DataInfoReceiver*>(detail.get())) {
        receiver->setDataInfo(dataSource_.at(static_cast<std::size_t>(index)));
    }
    if (auto* receiver = dynamic_cast<ControllerInfoReceiver*>(detail.get())) {
        receiver->setControllerInfo(controllerInfo());
    }
    navigationController()->pushViewController(std::move(detail), true);
}

void FlexiFormSentList::commitEditingStyle(VornSimpleTableView& tableView,
                                           platform::TableViewCellEditingStyle style, int index) {
    screens::FormMessageStore* store = formStore();
    // The negative check comes before the cast, which would turn -1 into a huge unsigned index.
    if (style != platform::TableViewCellEditingStyle::Delete || store == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= dataSource_.size()) {
        return;
    }
    // The store goes first: if it refuses, the row stays and the list still matches what is kept.
    if (!store->deleteFormMessage(
            platform::integerForKey(dataSource_.at(static_cast<std::size_t>(index)), "coreid"))) {
        screens::showMessageAlert(screens::kDeleteFailedText);
        return;
    }
    dataSource_.erase(static_cast<std::size_t>(index));
    // The record has already left dataSource_, so the table's data agrees with the row it now
    // removes.
    tableView.dataTableView().deleteRows({platform::IndexPath{0, index}}, true);
    tableView.showPlaceHolder(dataSource_.empty());  // the last one gone: the list says it has none
}

}  // namespace vorn::form
