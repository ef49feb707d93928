// The member's orders, "订单管理", page by page as the server sends them: each payment group's orders
// become rows that carry the group's pay type and payment state. The list is read afresh every time the
// screen shows, so a cancellation or a payment made on the detail shows on return. Pages are merged by
// order id, so appearing, pulling and paging never show an order twice. Nothing is kept in the
// response cache: a failed read leaves the rows as they were and says so.
#pragma once

#include "Classes/Screens/PagedListScreen.h"

namespace vorn::mall {

class MicroMallLayout1OrderListViewController : public screens::PagedListScreen {
  public:
    MicroMallLayout1OrderListViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initView() override;
    void initData(bool fresh) override;

    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;

    // The orders of a page's payment groups, in order, each with its group's "payType" and "payStatus".
    static platform::Dictionary ordersOfGroups(const platform::Dictionary& groups);
};

}  // namespace vorn::mall
