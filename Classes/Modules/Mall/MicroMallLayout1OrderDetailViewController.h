// One order of the member, "订单管理": its items (the first one, or all when expanded), its totals,
// number, time, state, express number and consignee. While it is not shipped it offers paying online
// and cancelling, as its state, pay type and payment allow. The order is read when the screen loads and
// again after a successful payment; a cancellation closes the screen, and the order list reads its page
// again when it reappears.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Modules/Mall/OrderItemsBlock.h"
#include "Classes/Modules/Mall/OrderPayment.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"

namespace vorn::mall {

// The screen works with two dictionaries: dataInfo_, handed in by whoever opens it, which supplies
// the order's id, and orderInfo_, whose "parent" entry is read through parent(). It acts as data
// source and delegate for the items table and as receiver of the payment result, so objects that
// hold it in one of these roles must not call it after it is destroyed.
class MicroMallLayout1OrderDetailViewController : public VornPageViewController,
                                                  public DataInfoReceiver,
                                                  public platform::TableViewDataSource,
                                                  public platform::TableViewDelegate,
                                                  public VornAlipayClientDelegate {
  public:
    static constexpr double kCancelledSeconds = 1.5;
    static constexpr double kRefusedSeconds = 2;
    static constexpr int kPaidAlertTag = 1000;

    MicroMallLayout1OrderDetailViewController();
    ~MicroMallLayout1OrderDetailViewController() override;

    // Stores the dictionary and nothing more: no request starts and no view changes. It therefore
    // has to be called before the screen loads, because the order's id is taken from it.
    void setDataInfo(const platform::Dictionary& order) override { dataInfo_ = order; }
    // Returns a reference to the member, so the content changes under the caller when the order is
    // read again. Copy it if an earlier state is needed.
    const platform::Dictionary& orderInfo() const { return orderInfo_; }

    void loadView() override;
    void viewDidLoad() override;

    void initData();
    void refreshViewByOrderInfo();
    void refreshView(bool animated);
    void externButtonAction();
    void payButtonAction();
    void cancelButtonDidSelected();
    void cancelOrder();
    void didPayResult(VornAlipayClient& client, int result) override;

    // The accessors from here to cancelButton() dereference their pointers without a check. Those
    // pointers start out null, so call them only after the views have been built.
    platform::ScrollView& scrollView() const { return *scrollView_; }
    OrderItemsBlock& items() const { return *items_; }
    platform::Label& orderNoLabel() const { return *orderNoLabel_; }
    platform::Label& timeLabel() const { return *timeLabel_; }
    platform::Label& statusLabel() const { return *statusLabel_; }
    platform::Label& postNoLabel() const { return *postNoLabel_; }
    platform::Label& nameLabel() const { return *nameLabel_; }
    platform::Label& phoneLabel() const { return *phoneLabel_; }
    platform::Label& addressLabel() const { return *addressLabel_; }
    platform::Label& codeLabel() const { return *codeLabel_; }
    platform::Button& payAgainButton() const { return *payAgainButton_; }
    platform::Button& cancelButton() const { return *cancelButton_; }

    int numberOfRows(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) override;
    std::optional<double> heightForRow(platform::TableView& tableView,
                                       platform::IndexPath indexPath) override;

  private:
    void buildLowerPart();
    void layOutActions(double below);
    // Reads the id from the dictionary handed in and not from orderInfo_, which is still an empty
    // object until an order has been read. The id is thus available for the first request.
    std::string orderId() const { return platform::stringForKey(dataInfo_, "id"); }
    // The reference may point into orderInfo_, so don't hold it across an assignment to that
    // member.
    const platform::Dictionary& parent() const { return platform::dictionaryForKey(orderInfo_, "parent"); }

    // Starts as an empty object and not as null, so looking up a key before setDataInfo works on a
    // value of the right kind.
    platform::Dictionary dataInfo_ = platform::Dictionary::object();
    platform::Dictionary orderInfo_ = platform::Dictionary::object();
    // Starts as an empty array, which stands for no item rows, where the two dictionaries above
    // start as objects.
    platform::Dictionary orderItems_ = platform::Dictionary::array();
    double bottomHeight_ = 0;
    OrderPayment payment_;

    std::shared_ptr<platform::ScrollView> scrollView_;
    // Owned by this screen alone, unlike the views around it, which are held through shared
    // pointers so that the view tree can hold them too.
    std::unique_ptr<OrderItemsBlock> items_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::View> separateView1_;
    std::shared_ptr<platform::View> separateView2_;
    std::shared_ptr<platform::View> contentView1_;
    std::shared_ptr<platform::View> contentView2_;
    std::shared_ptr<platform::Label> orderNoLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::Label> postNoLabel_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> phoneLabel_;
    std::shared_ptr<platform::Label> addressLabel_;
    std::shared_ptr<platform::Label> codeTitleLabel_;
    std::shared_ptr<platform::Label> codeLabel_;
    std::shared_ptr<platform::View> addressRule_;
    std::shared_ptr<platform::View> actionRule_;
    std::shared_ptr<platform::Button> payAgainButton_;
    std::shared_ptr<platform::Button> cancelButton_;
};

}  // namespace vorn::mall
