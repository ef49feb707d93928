// The order form: the lines to order with their totals, the consignee's name, phone, post code and
// address, and two ways to order: cash on delivery, and pay now when the project holds a payment
// record. Before saving, the server's current prices are asked for: lines whose product is gone are
// listed in a warning and the member goes back to the cart; otherwise the member confirms the total
// at the server's prices, the order is saved and its lines leave the cart. Cash on delivery then ends
// with a message; pay now turns the screen into a pay panel whose button hands the order to the
// payment client, as often as the member likes, one trade number per order until a result comes.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Classes/Modules/Mall/MicroMallNoOrderWarnView.h"
#include "Classes/Modules/Mall/Money.h"
#include "Classes/Modules/Mall/OrderItemsBlock.h"
#include "Classes/Modules/Mall/OrderPayment.h"
#include "Classes/Modules/Mall/OrderSubmission.h"
#include "Classes/Modules/Mall/VornAlipayClient.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextInput.h"

namespace vorn::mall {

class MicroMallLayout1OrderSubmitViewController : public VornPageViewController,
                                                  public OrderListReceiver,
                                                  public platform::TableViewDataSource,
                                                  public platform::TableViewDelegate,
                                                  public platform::TextInputDelegate,
                                                  public MicroMallNoOrderWarnViewDelegate,
                                                  public VornAlipayClientDelegate {
  public:
    static constexpr double kPayPanelSeconds = 0.2;
    static constexpr int kResultAlertTag = 1000;
    // The name, phone, post code and address fields carry the tags 701 to 704, so the console can reach
    // them.
    static constexpr int kFirstFieldTag = 701;

    MicroMallLayout1OrderSubmitViewController();
    ~MicroMallLayout1OrderSubmitViewController() override;

    void setOrderList(const std::vector<VornCartItem>& lines) override { orderList_ = lines; }
    const std::vector<VornCartItem>& orderList() const { return orderList_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Actions.
    void payButtonAction();
    void submitOrderButtonAction();
    void externButtonAction();
    void payOnlineAction();
    void doneButtonAction();

    // Steps.
    void payOrOrdreSubmit();
    void checkProductPrice();
    void refreshOrderPrice(const PriceReply& prices);
    void submitOrder();
    void submitDidSuccess();
    void payOrder();
    void initTotalPriceData();
    void refreshView();

    bool isPayNow() const { return isPayNow_; }
    bool isSubmitting() const { return submitting_; }
    const std::string& orderNo() const { return orderNo_; }
    BoundedCents total() const { return total_; }

    platform::ScrollView& scrollView() const { return *scrollView_; }
    OrderItemsBlock& items() const { return *items_; }
    platform::TableView& dataTableView() const { return items_->dataTableView(); }
    platform::Label& totalPriceLabel() const { return items_->totalPriceLabel(); }
    platform::View& bottomView() const { return *bottomView_; }
    platform::TextField& nameTextField() const { return *fields_[0].field; }
    platform::TextField& mobileTextField() const { return *fields_[1].field; }
    platform::TextField& postCodeTextField() const { return *fields_[2].field; }
    platform::TextField& addressTextField() const { return *fields_[3].field; }
    platform::Label& placeholderOf(std::size_t field) const { return *fields_.at(field).placeholder; }
    platform::Button& payButton() const { return *payButton_; }
    platform::Button& orderButton() const { return *orderButton_; }
    platform::View& payView() const { return *payView_; }
    platform::Label& label1() const { return *label1_; }
    platform::Label& label2() const { return *label2_; }
    platform::Label& label3() const { return *label3_; }
    platform::Button& payOnlineButton() const { return *payOnlineButton_; }

    int numberOfRows(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) override;
    std::optional<double> heightForRow(platform::TableView& tableView,
                                       platform::IndexPath indexPath) override;

    void didBeginEditing(platform::TextInput& input) override;
    void didEndEditing(platform::TextInput& input) override;
    bool shouldReturn(platform::TextInput& input) override;

    void microMallNoOrderWarnViewDismiss() override;
    void didPayResult(VornAlipayClient& client, int result) override;

  private:
    struct FormField {
        std::shared_ptr<platform::View> row;
        std::shared_ptr<platform::TextField> field;
        std::shared_ptr<platform::Label> placeholder;
        const char* defaultsKey;
    };

    void buildOrderBlock();
    void buildFormBlock();
    void buildPayPanel();
    void fillStoredConsignee();
    Consignee consignee() const;
    void endFormEditing();
    void finishSubmission() { submitting_ = false; }
    // An alert whose answer reaches this screen only while it lives.
    void showAlert(const std::string& message, const std::string& cancel, std::vector<std::string> others,
                   std::function<void(int index)> answer, int tag = 0);

    std::vector<VornCartItem> orderList_;
    BoundedCents total_ = 0;
    bool isPayNow_ = false;
    bool submitting_ = false;
    std::string orderNo_;
    OrderPayment payment_;
    std::shared_ptr<MicroMallNoOrderWarnView> warnView_;

    std::shared_ptr<platform::ScrollView> scrollView_;
    std::unique_ptr<OrderItemsBlock> items_;
    std::shared_ptr<platform::View> bottomView_;
    std::vector<FormField> fields_;
    std::shared_ptr<platform::Button> payButton_;
    std::shared_ptr<platform::Button> orderButton_;
    std::shared_ptr<platform::View> bottomLineView_;
    std::shared_ptr<platform::View> payView_;
    std::shared_ptr<platform::Label> label1_;
    std::shared_ptr<platform::Label> label2_;
    std::shared_ptr<platform::Label> label3_;
    std::shared_ptr<platform::Button> payOnlineButton_;
};

}  // namespace vorn::mall
