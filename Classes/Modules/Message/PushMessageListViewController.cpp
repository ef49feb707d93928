/*
 * Shows one module's stored push messages in a table and keeps the rows, icon badge and
 * placeholder in step with what is stored. An appearance, an incoming push, a deletion and a tap
 * on a row all lead to initData, which rebuilds dataSource_ from messageTable() and ends in
 * refreshDataView; cells and details are then filled from those rows by index. The observers and
 * the table's delegate are dropped when the view is about to disappear and set again on the next
 * appearance. Subclasses supply the table, the row shape and the class names.
 */
#include "Classes/Modules/Message/PushMessageListViewController.h"

#include <cmath>

#include "Classes/Screens/CellFactory.h"
#include "Classes/Screens/PushRoutingAnnouncement.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationController.h"

namespace vorn {
namespace {

constexpr const char* kRefreshPerform = "refreshData";

platform::Color darkGray() {
    return platform::Color::white(1.0 / 3.0);
}

}  // namespace

// A refresh delayed by a tap captures this list, so it is cancelled before the object goes.
// Setting the push count to 0 undoes the 1 set in initView.
PushMessageListViewController::~PushMessageListViewController() {
    platform::RunLoop::main().cancelPerforms(this);
    removeAllNotificationObservers();
    screens::ScreenContext& context = screens::ScreenContext::shared();
    context.changePushStatus(0);
    context.changePushCount(0);
}

void PushMessageListViewController::loadView() {
    VornPageViewController::loadView();
    // The base class has to make the view before its bounds are read. The height taken here is
    // provisional, since initView sets the final one.
    const platform::Rect bounds = view()->bounds();
    dataTableView_ =
        std::make_shared<VornSimpleTableView>(platform::Rect{0, 0, bounds.width(), bounds.height()});
    view()->addSubview(dataTableView_);
}

void PushMessageListViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    initView();
}

void PushMessageListViewController::initView() {
    screens::ScreenContext::shared().changePushCount(1);
    dataTableView_->setEnableEdit(true);
    dataTableView_->setEditText(screens::languageText("DELETE_STRING"));
    // Any non-blank hideTabBar_, whatever it says, gives the bottom margin to the table. With a
    // frame height of 568, a top margin of 64 and a bottom margin of 49, the table is 455 high, or
    // 504 when the text is set; a fraction is cut off, not rounded.
    const double bottomMargin = platform::isBlank(hideTabBar_) ? getBottomMargin() : 0;
    dataTableView_->setHeight(
        static_cast<int>(std::trunc(getViewFrameHeight() - getTopMargin() - bottomMargin)));
    dataTableView_->setDelegate(this);
    dataTableView_->setPlaceHolderTextColor(darkGray());
    dataTableView_->setHeaderTextColor(darkGray());
    dataTableView_->setFooterTextColor(darkGray());
    dataTableView_->setBackgroundColor(platform::Color::clear());
    dataTableView_->setHeaderUIActivityIndicatorViewStyle(platform::ActivityIndicatorStyle::Gray);
}

// Messages that cannot be read (the table reads them once more first) leave the rows and the badge as
// they were, and the list says so, in its placeholder or, over rows read before, in an alert: an empty
// list never stands for messages it could not read.
void PushMessageListViewController::initData(bool reload) {
    // An empty vector is a successful read and clears the rows and the badge; only a missing one
    // counts as unreadable.
    const std::optional<std::vector<VornPushMessage>> messages = messageTable().loadAllPushMessage();
    unreadable_ = !messages;
    if (unreadable_) {
        platform::logLine("the push messages could not be read for their list");
        if (!dataSource_.empty()) {
            screens::showMessageAlert(kMessagesUnreadableText);  // over the rows read before
        }
    } else {
        dataSource_ = platform::Dictionary::array();
        bool anyUnread = false;
        for (const VornPushMessage& message : *messages) {
            dataSource_.push_back(rowOfMessage(message));
            anyUnread = anyUnread || message.symbol == VornPushMessage::kUnread;
        }
        platform::Application::shared().setApplicationIconBadgeNumber(anyUnread ? 1 : 0);
    }
    // Without a reload the new rows are in place but the widget is not told; the placeholder is
    // brought up to date either way.
    if (reload) {
        dataTableView_->reloadTableData();
    }
    refreshDataView();
}

void PushMessageListViewController::refreshDataView() {
    dataTableView_->setPlaceHolder(unreadable_ ? kMessagesUnreadableText
                                               : screens::languageText("NO_DATA_STRING"));
    dataTableView_->showPlaceHolder(dataSource_.empty());
}

std::shared_ptr<platform::TableViewCell> PushMessageListViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    auto cell = std::dynamic_pointer_cast<VornBaseTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(PushMessageCell::kReuseIdentifier));
    // With no reusable cell, or one of another type, a new one is created by name:
    // "PushMessageListViewController" gives "PushMessageListCell". A listClassName() without
    // "ViewController" in it would make rfind return npos and replace throw std::out_of_range.
    if (!cell) {
        std::string cellName = listClassName();
        cellName.replace(cellName.rfind("ViewController"), std::string_view("ViewController").size(), "Cell");
        cell = screens::createCellOrPlaceholder(cellName);
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setDataInfo(dataSource_.at(static_cast<std::size_t>(index)));
    return cell;
}

void PushMessageListViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    if (auto detail = screens::createScreen(detailClassName())) {
        // Everything is handed over before the push, because moving the detail into the navigation
        // controller ends this method's access to it.
        if (auto* receiver = dynamic_cast<DataInfoReceiver*>(detail.get())) {
            receiver->setDataInfo(dataSource_.at(static_cast<std::size_t>(index)));
        }
        detail->setTitle(title());
        if (auto* receiver = dynamic_cast<ControllerInfoReceiver*>(detail.get());
            receiver != nullptr && handsControllerInfoToDetail()) {
            receiver->setControllerInfo(controllerInfo());
        }
        if (platform::NavigationController* navigation = navigationController()) {
            navigation->pushViewController(std::move(detail), true);
        }
    }
    // Scheduled whether or not a detail could be created; passing this list as the owner lets the
    // destructor cancel it.
    platform::RunLoop::main().performAfter(this, kRefreshPerform, kRefreshAfterSelection,
                                           [this] { refreshData(); });
}

void PushMessageListViewController::commitEditingStyle(VornSimpleTableView& /*tableView*/,
                                                       platform::TableViewCellEditingStyle style, int index) {
    if (style != platform::TableViewCellEditingStyle::Delete) {
        return;
    }
    if (!messageTable().deletePushMessageById(
            platform::integerForKey(dataSource_.at(static_cast<std::size_t>(index)), "ID"))) {
        screens::showMessageAlert(screens::kDeleteFailedText);
    }
    // The table is read again after a failed delete too, so the list shows what is really stored.
    initData(true);
}

void PushMessageListViewController::viewWillAppear(bool animated) {
    VornPageViewController::viewWillAppear(animated);
    registerNeededNotificationObservers();
    dataTableView_->setDelegate(this);
    initData(true);
}

void PushMessageListViewController::viewWillDisappear(bool animated) {
    VornPageViewController::viewWillDisappear(animated);
    removeAllNotificationObservers();
    dataTableView_->setDelegate(nullptr);
}

void PushMessageListViewController::registerNeededNotificationObservers() {
    // Dropping the old observations first keeps a second call from handling each push twice.
    removeAllNotificationObservers();
    // The list is read before the announcement goes out, so kPushListReadKey reports on this very
    // reading, and the table's address identifies which list was reloaded.
    pushObservations_.observe(screens::kReceivePushMessage, [this](const platform::Notification&) {
        refreshData();
        const PushMessageTable* listed = &messageTable();
        platform::NotificationCenter::defaultCenter().post(screens::kPushListReloadedNotification, listed,
                                                           {{screens::kPushListReadKey, !unreadable_}});
    });
    pushObservations_.observe(
        screens::kClickTab, [this](const platform::Notification& /*notification*/) { moreWillDisappear(); });
}

void PushMessageListViewController::removeAllNotificationObservers() {
    pushObservations_.stopObservingAll();
}

}  // namespace vorn
