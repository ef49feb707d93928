/*
 * Lists the member's orders and opens the detail of the one tapped. Each appearance calls
 * initData, which asks the server for a page; the reply is parsed, ordersOfGroups flattens its
 * payment groups into single orders, and takePage of the base class takes these in. The table
 * callbacks then read the rows from dataSource_ by index. The tapped row travels whole to the
 * detail screen, which takes the order's id from it.
 */
#include "Classes/Modules/Mall/MicroMallLayout1OrderListViewController.h"

#include <cmath>

#include "Classes/Modules/Mall/MicroMallLayout1OrderCell.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::mall {
namespace {

constexpr const char* kListAction = "tabs_getWJOrderList.action";
constexpr const char* kDetailScreen = "MicroMallLayout1OrderDetailViewController";

}  // namespace

MicroMallLayout1OrderListViewController::MicroMallLayout1OrderListViewController() {
    setTitle("订单管理");
    setPullSetsLoading(true);
}

void MicroMallLayout1OrderListViewController::viewDidLoad() {
    PagedListScreen::viewDidLoad();
    initView();
}

// This also runs when the screen shows for the first time, so viewDidLoad above starts no read of
// its own; doing so would ask for the first page twice.
void MicroMallLayout1OrderListViewController::viewWillAppear(bool animated) {
    PagedListScreen::viewWillAppear(animated);
    initData(true);
}

void MicroMallLayout1OrderListViewController::initView() {
    PagedListScreen::initView();
    const double height =
        getViewFrameHeight() - getTopMargin() - (screens::homeLayoutKeepsBottomBar() ? getBottomMargin() : 0);
    // Rounded down to whole points, so a height of 460.5 becomes 460 and the table never reaches
    // past the space computed above.
    dataTableView().setHeight(static_cast<int>(std::floor(height)));
    dataTableView().dataTableView().setBackgroundColor(platform::Color::clear());
}

platform::Dictionary MicroMallLayout1OrderListViewController::ordersOfGroups(
    const platform::Dictionary& groups) {
    platform::Dictionary orders = platform::Dictionary::array();
    if (!groups.is_array()) {
        return orders;
    }
    for (const platform::Dictionary& group : groups) {
        for (const platform::Dictionary& child : platform::arrayForKey(group, "children")) {
            // The group's fields are written into the order by key below, which needs an object,
            // so a child of another kind is dropped and the rest of the group still counts.
            if (!child.is_object()) {
                continue;
            }
            // Copied because the reply is const. The group's two values replace values of the same
            // name in the child, so a group with two children yields two rows with the same
            // payType and payStatus.
            platform::Dictionary order = child;
            order["payType"] = platform::valueForKey(group, "payType");
            order["payStatus"] = platform::valueForKey(group, "payStatus");
            orders.push_back(std::move(order));
        }
    }
    return orders;
}

void MicroMallLayout1OrderListViewController::initData(bool fresh) {
    if (fresh) {
        setCurrentPage(0);
    }
    const auto& project = screens::ScreenContext::shared().projectInfo();
    platform::Dictionary params = {
        {"projectId", project ? textOrEmpty(project->projectID) : std::string()},
        {"memberId", textOrEmpty(VornSessionCenter::defaultCenter().getCurrentMemberId())},
        {"current", std::to_string(currentPage() + 1)}};
    requestPage(
        kListAction, std::move(params),
        [this, fresh](const platform::Dictionary& reply) {
            const platform::Dictionary page = VornJsonParser::parseListDataFromPhotoInfoTabList(reply, "", 0);
            takePageNumbers(page);
            takePage(fresh, ordersOfGroups(platform::arrayForKey(page, "DataList")), reply, "", "");
        },
        [this] {
            // takePage is not reached on this path, so the loading state and the pull indicator
            // are ended by hand. dataSource_ and the page number are left as they are.
            setLoading(false);
            dataTableView().stopRefreshData();
            progressHUD()->showError("暂无网络连接");
            refreshData();
        });
}

std::shared_ptr<platform::TableViewCell> MicroMallLayout1OrderListViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    auto cell = std::dynamic_pointer_cast<MicroMallLayout1OrderCell>(
        tableView.dequeueReusableCellWithIdentifier(MicroMallLayout1OrderCell::kIdentifier));
    // The cast gives null both when no cell is waiting for reuse and when the waiting one has
    // another type, so either case ends in a new cell.
    if (!cell) {
        cell = std::make_shared<MicroMallLayout1OrderCell>();
    }
    cell->setDataInfo(platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index)));
    return cell;
}

double MicroMallLayout1OrderListViewController::heightForRowAtIndex(VornSimpleTableView& /*tableView*/,
                                                                    int /*index*/) {
    // Measured once from a throwaway cell and kept for the life of the program. This holds only
    // while the cell's height does not depend on the order it shows.
    static const double height = MicroMallLayout1OrderCell().rowHeight();
    return height;
}

void MicroMallLayout1OrderListViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/,
                                                                 int index) {
    const platform::Dictionary& order = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    if (!order.is_object()) {
        return;
    }
    screens::pushScreen(*this, kDetailScreen, {.dataInfo = order, .controllerInfo = controllerInfo()});
}

}  // namespace vorn::mall
