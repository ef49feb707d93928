/*
 * Turns a list of cart lines into a saved order and, if the member chose so, leads on to online
 * payment. The steps run strictly in turn: login and form checks, a price check with the server, a
 * confirmation of the new total, the save, and then either a closing message or the pay panel.
 * submitting_ spans the steps from the price check to the save, so a second tap cannot start
 * another run, and isPayNow_ remembers which button began it. orderList_ and total_ are shared by
 * all steps, and total_ has to be computed again whenever the list changes.
 */
#include "Classes/Modules/Mall/MicroMallLayout1OrderSubmitViewController.h"

#include "Classes/Modules/Mall/MallLook.h"
#include "Classes/Modules/Mall/OrderItemCells.h"
#include "Classes/Modules/Mall/OrderedLinesInCart.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/LoginGate.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Classes/Vornia_Foundation/Storage/VornCartDao.h"
#include "Classes/Vornia_Foundation/Storage/VornLocalManager.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/OwnedCallback.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"

namespace vorn::mall {
namespace {

constexpr const char* kPriceAction = "tabs_getWJProductList.action";
constexpr const char* kSaveAction = "tabs_saveBranchInfoOrderWithQuantity.action";
// The screen's own layout.
constexpr double kWidth = 320;
// Holds four rows from 10 on at steps of 40, which end at 170, and buttons from 190 to 230; the
// rest stays empty. A further row needs this checked again.
constexpr double kFormHeight = 310;
// Extra content below the form, which leaves room to scroll the lower fields upward while they are
// being edited.
constexpr double kScrollSlack = 200;
constexpr double kFieldScrollMargin = 100;
constexpr double kRowHeight = 34;
// Measured from top to top: rows of 34 leave gaps of 6 and start at 10, 50, 90 and 130.
constexpr double kRowSpacing = 40;

double contentHeight() {
    return VornBaseViewController::getViewFrameHeight() - VornBaseViewController::getTopMargin() -
           (screens::homeLayoutKeepsBottomBar() ? VornBaseViewController::getBottomMargin() : 0);
}

std::string projectId() {
    const auto& project = screens::ScreenContext::shared().projectInfo();
    return project ? textOrEmpty(project->projectID) : std::string();
}

std::shared_ptr<platform::Label> plainLabel(const platform::Rect& frame, double size) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(platform::Font::systemFont(size));
    return label;
}

}  // namespace

MicroMallLayout1OrderSubmitViewController::MicroMallLayout1OrderSubmitViewController() {
    setTitle("购物车");
}

// The table, the text fields and the warning were given this screen as a plain pointer and may be
// held elsewhere too, so they are detached before it goes. items_ and warnView_ can be null here,
// when the view was never loaded or no warning was shown.
MicroMallLayout1OrderSubmitViewController::~MicroMallLayout1OrderSubmitViewController() {
    if (items_) {
        items_->dataTableView().setDataSource(nullptr);
        items_->dataTableView().setDelegate(nullptr);
    }
    for (const FormField& field : fields_) {
        field.field->setDelegate(nullptr);
    }
    if (warnView_) {
        warnView_->setDelegate(nullptr);
        warnView_->removeFromSuperview();
    }
}

// The order of the steps matters: both blocks are added to scrollView_, which must exist first,
// and the pay panel is added to the view last so that it lies on top.
void MicroMallLayout1OrderSubmitViewController::loadView() {
    VornPageViewController::loadView();
    const double height = contentHeight();
    scrollView_ = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, kWidth, height});
    view()->addSubview(scrollView_);
    buildOrderBlock();
    buildFormBlock();
    buildPayPanel();
}

void MicroMallLayout1OrderSubmitViewController::buildOrderBlock() {
    items_ = std::make_unique<OrderItemsBlock>([this] { externButtonAction(); });
    items_->dataTableView().setDataSource(this);
    items_->dataTableView().setDelegate(this);
    scrollView_->addSubview(items_->topView().shared_from_this());
}

void MicroMallLayout1OrderSubmitViewController::buildFormBlock() {
    // The vertical position is provisional; refreshView moves the form to just below the items.
    bottomView_ = std::make_shared<platform::View>(
        platform::Rect{0, OrderItemsBlock::kMiddleHeight, kWidth, kFormHeight});
    // The order is a contract: consignee() reads the fields by position, and the keyboard types
    // below are set on positions 1 and 2. The second string of each pair is also the key under
    // which payOrOrdreSubmit saves the value, so both places must change together.
    const std::vector<std::pair<const char*, const char*>> captions = {{"收货人姓名", "receiveName"},
                                                                       {"收货人电话", "receiveTel"},
                                                                       {"邮政编码(可不填)", "postCode"},
                                                                       {"收货地址", "receiveAddress"}};
    double top = 10;
    for (const auto& [caption, key] : captions) {
        FormField field{std::make_shared<platform::View>(platform::Rect{10, top, 300, kRowHeight}),
                        std::make_shared<platform::TextField>(platform::Rect{8, 0, 284, kRowHeight}),
                        plainLabel({8, 0, 284, kRowHeight}, 14), key};
        field.row->setCornerRadius(3);
        field.row->setBorderWidth(0.5);
        field.row->setBorderColor(ruleGrey());
        field.placeholder->setText(caption);
        field.placeholder->setTextColor(platform::Color::gray());
        field.field->setFont(platform::Font::systemFont(14));
        // fields_ does not hold this field yet, so its size is the field's own index, and the tags
        // run from kFirstFieldTag to kFirstFieldTag + 3.
        field.field->setTag(kFirstFieldTag + static_cast<int>(fields_.size()));
        field.field->setDelegate(this);
        // The caption goes in before the text field, so the field lies above it and receives the
        // touches.
        field.row->addSubview(field.placeholder);
        field.row->addSubview(field.field);
        bottomView_->addSubview(field.row);
        // The field is moved from here, so nothing after this line may use it.
        fields_.push_back(std::move(field));
        top += kRowSpacing;
    }
    fields_[1].field->setKeyboardType(platform::KeyboardType::PhonePad);
    fields_[2].field->setKeyboardType(platform::KeyboardType::NumberPad);
    std::vector<platform::TextInput*> inputs;
    for (const FormField& field : fields_) {
        inputs.push_back(field.field.get());
    }
    // The phone and number pads have no return key, so shouldReturn cannot close them; the
    // toolbar's button does.
    screens::attachDoneToolbar(inputs, [this] { doneButtonAction(); });

    // After four rows top is 170, which puts the rule at 175 and the buttons at 190.
    bottomLineView_ = std::make_shared<platform::View>(platform::Rect{0, top + 5, kWidth, 0.5});
    bottomLineView_->setBorderWidth(0.5);
    bottomLineView_->setBorderColor(ruleGrey());
    payButton_ = std::make_shared<platform::Button>(platform::Rect{10, top + 20, 140, 40});
    payButton_->setTitle("立即支付");
    payButton_->setTitleColor(orange());
    outlineButton(*payButton_, orange());
    payButton_->setHidden(true);
    // Takes the full width and overlaps the hidden pay button. viewDidLoad narrows it when both
    // are to be shown.
    orderButton_ = std::make_shared<platform::Button>(platform::Rect{10, top + 20, 300, 40});
    orderButton_->setTitle("提交订单");
    orderButton_->setTitleColor(blue());
    outlineButton(*orderButton_, blue());
    // Pressed looks: filled while the finger is down, clear again when it lifts or leaves.
    for (const auto& [button, pressed] : {std::pair{payButton_, orange()}, std::pair{orderButton_, blue()}}) {
        button->addTarget(this, platform::ControlEvent::TouchDown,
                          [pressed](platform::Control& control) { control.setBackgroundColor(pressed); });
    }
    payButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this](platform::Control&) { payButtonAction(); });
    orderButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { submitOrderButtonAction(); });
    bottomView_->addSubview(bottomLineView_);
    bottomView_->addSubview(payButton_);
    bottomView_->addSubview(orderButton_);
    scrollView_->addSubview(bottomView_);
}

// The three labels are filled at different times: label2_ with the total by initTotalPriceData,
// label1_ with the order number once the save succeeds, and label3_ with the time when the panel
// opens.
void MicroMallLayout1OrderSubmitViewController::buildPayPanel() {
    payView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, contentHeight()});
    payView_->setBackgroundColor(platform::Color::white());
    label1_ = plainLabel({20, 30, 280, 24}, 15);
    label2_ = plainLabel({20, 64, 280, 24}, 15);
    label2_->setTextColor(orange());
    label3_ = plainLabel({20, 98, 280, 24}, 15);
    payOnlineButton_ = std::make_shared<platform::Button>(platform::Rect{20, 150, 280, 44});
    payOnlineButton_->setTitle("支付宝支付");
    payOnlineButton_->setTitleColor(platform::Color::white());
    payOnlineButton_->setBackgroundColor(orange());
    payOnlineButton_->setCornerRadius(3);
    payOnlineButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                                [this](platform::Control&) { payOnlineAction(); });
    for (const auto& part : {label1_, label2_, label3_}) {
        payView_->addSubview(part);
    }
    payView_->addSubview(payOnlineButton_);
    // Laid over the screen, fully transparent, and out of the way of touches until an order is saved.
    payView_->setAlpha(0);
    payView_->setHidden(true);
    view()->addSubview(payView_);
}

void MicroMallLayout1OrderSubmitViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    // With this information present both buttons share the row: the pay button runs from 10 to 150
    // and the order button from 170 to 310, the same outer edges as the single wide button.
    if (screens::ScreenContext::shared().passwodInfo()) {
        payButton_->setHidden(false);
        platform::Rect order = orderButton_->frame();
        order.origin.x = 170;
        order.size.width = 140;
        orderButton_->setFrame(order);
        orderButton_->setTitle("货到付款");
    }
    if (!orderList_.empty()) {
        items_->totalAmountLabel().setText(piecesText(totalPieces(orderList_)));
        initTotalPriceData();
        // The items block is sized from the number of lines at this moment, so orderList_ must be
        // filled before the view loads. The index path is a dummy, since heightForRow ignores it.
        items_->measure(heightForRow(items_->dataTableView(), {0, 0}).value_or(0), orderList_.size());
    }
    refreshView();
    fillStoredConsignee();
}

void MicroMallLayout1OrderSubmitViewController::viewWillAppear(bool animated) {
    VornPageViewController::viewWillAppear(animated);
    initTotalPriceData();
}

void MicroMallLayout1OrderSubmitViewController::fillStoredConsignee() {
    for (const FormField& field : fields_) {
        const platform::Dictionary stored = VornLocalManager::sharedManager().getDataByKey(field.defaultsKey);
        // The type is checked before get, since a key that was never saved need not hold a string.
        // A blank value leaves the caption visible.
        if (stored.is_string() && !platform::isBlankValue(stored)) {
            field.field->setText(stored.get<std::string>());
            // Setting text from code does not begin editing, so didBeginEditing will not hide the
            // caption here.
            field.placeholder->setHidden(true);
        }
    }
}

// Derives everything that shows the total from orderList_, so it must run after each change of the
// list. total_ is optional and can be empty; later steps depend on that to tell whether there is
// an amount to charge.
void MicroMallLayout1OrderSubmitViewController::initTotalPriceData() {
    total_ = totalCents(orderList_);
    items_->totalPriceLabel().setText(moneyLabelText(total_));
    label2_->setText(items_->totalPriceLabel().text());
    items_->dataTableView().reloadData();
}

void MicroMallLayout1OrderSubmitViewController::externButtonAction() {
    items_->flip();
    refreshView();
}

void MicroMallLayout1OrderSubmitViewController::refreshView() {
    platform::Animation::animate(
        platform::Duration(OrderItemsBlock::kSlideSeconds),
        [this] {
            // The block must be laid out first, because the form's position is read from its new
            // frame. With the block at 0 and 200 points shown, the form starts at 200 and the
            // content is 200 + 310 + 200 = 710 high.
            items_->layOut();
            const double below = items_->topView().frame().y() + items_->shownHeight();
            bottomView_->setFrame({0, below, kWidth, kFormHeight});
            scrollView_->setContentSize({kWidth, below + kFormHeight + kScrollSlack});
        },
        platform::whileAlive(weak_from_this(),
                             std::function<void(bool)>([this](bool) { items_->showToggleState(); })));
}

int MicroMallLayout1OrderSubmitViewController::numberOfRows(platform::TableView& /*tableView*/,
                                                            int /*section*/) {
    return static_cast<int>(orderList_.size());
}

std::shared_ptr<platform::TableViewCell> MicroMallLayout1OrderSubmitViewController::cellForRow(
    platform::TableView& tableView, platform::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<MicroMallLayout1OrderCell2>(
        tableView.dequeueReusableCell(OrderItemCell::kIdentifier));
    if (!cell) {
        cell = std::make_shared<MicroMallLayout1OrderCell2>();
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row outside the list leaves the cell without a new item. A negative row turns into a huge
    // unsigned number in the cast and fails this test too.
    if (row < orderList_.size()) {
        cell->setItem(orderList_[row]);
    }
    return cell;
}

std::optional<double> MicroMallLayout1OrderSubmitViewController::heightForRow(
    platform::TableView& /*tableView*/, platform::IndexPath /*indexPath*/) {
    // One measurement serves every row and every later screen, so the cell's height must not
    // depend on its item.
    static const double height = MicroMallLayout1OrderCell2().frame().height();
    return height;
}

// --- The consignee ------------------------------------------------------------------------------------

void MicroMallLayout1OrderSubmitViewController::didBeginEditing(platform::TextInput& input) {
    for (const FormField& field : fields_) {
        if (field.field.get() == &input) {
            field.placeholder->setHidden(true);
            // Places the edited row 100 points below the top of the scroll view. With the form at
            // 200 and the address row at 130, the offset is 200 + 130 - 100 = 230.
            scrollView_->setContentOffset(
                {0, bottomView_->frame().y() + field.row->frame().y() - kFieldScrollMargin}, true);
        }
    }
}

void MicroMallLayout1OrderSubmitViewController::didEndEditing(platform::TextInput& input) {
    for (const FormField& field : fields_) {
        // The caption was hidden when editing began, so it has to come back if the field is left
        // blank.
        if (field.field.get() == &input && platform::isBlank(input.text())) {
            field.placeholder->setHidden(false);
        }
    }
}

bool MicroMallLayout1OrderSubmitViewController::shouldReturn(platform::TextInput& input) {
    input.resignFirstResponder();
    scrollView_->setContentOffset({0, 0}, true);
    return true;
}

void MicroMallLayout1OrderSubmitViewController::doneButtonAction() {
    endFormEditing();
    scrollView_->setContentOffset({0, 0}, true);
}

void MicroMallLayout1OrderSubmitViewController::endFormEditing() {
    for (const FormField& field : fields_) {
        if (field.field->isFirstResponder()) {
            field.field->resignFirstResponder();
        }
    }
}

// Positions follow the caption list in buildFormBlock: name, phone, post code, address.
Consignee MicroMallLayout1OrderSubmitViewController::consignee() const {
    return {fields_[0].field->text(), fields_[1].field->text(), fields_[2].field->text(),
            fields_[3].field->text()};
}

// --- Submitting ---------------------------------------------------------------------------------------

void MicroMallLayout1OrderSubmitViewController::payButtonAction() {
    // The pressed fill is cleared before the check below, so a tap that is ignored does not leave
    // the button coloured.
    payButton_->setBackgroundColor(platform::Color::clear());
    // Tested before isPayNow_ is written, because submitOrder reads that flag after the price
    // check and the confirmation. A tap in between must not turn a running order into the other
    // kind.
    if (submitting_) {
        return;
    }
    isPayNow_ = true;
    payOrOrdreSubmit();
}

void MicroMallLayout1OrderSubmitViewController::submitOrderButtonAction() {
    orderButton_->setBackgroundColor(platform::Color::clear());
    if (submitting_) {
        return;
    }
    isPayNow_ = false;
    payOrOrdreSubmit();
}

// Checks login first and the form second, and returns before submitting_ is set, so these exits
// have nothing to undo. After a login the member has to press the button again; nothing resumes by
// itself.
void MicroMallLayout1OrderSubmitViewController::payOrOrdreSubmit() {
    endFormEditing();
    if (!VornSessionCenter::defaultCenter().isLogin()) {
        screens::presentLoginScreen();
        return;
    }
    const Consignee person = consignee();
    if (const auto problem = consigneeProblem(person)) {
        showAlert(*problem, "确定", {}, {});
        return;
    }
    VornLocalManager& defaults = VornLocalManager::sharedManager();
    // Saved as soon as the form passes its check and not after the order succeeds, so the form
    // comes back filled even if the order fails. The keys are those fillStoredConsignee reads.
    defaults.saveData(person.name, "receiveName");
    defaults.saveData(person.mobile, "receiveTel");
    defaults.saveData(person.postCode, "postCode");
    defaults.saveData(person.address, "receiveAddress");
    checkProductPrice();
}

// Opens the submission. From here on each path that does not lead to the next step has to call
// finishSubmission, otherwise both buttons keep ignoring taps.
void MicroMallLayout1OrderSubmitViewController::checkProductPrice() {
    submitting_ = true;
    progressHUD()->show("正在更新订单信息...");
    sendRequest(
        kPriceAction, {{"productIds", productIdsOf(orderList_)}},
        [this](const platform::Dictionary& reply) {
            const std::optional<PriceReply> prices = readPriceReply(reply);
            if (!prices) {
                finishSubmission();
                progressHUD()->showError("订单信息更新失败,请稍后再试");
                return;
            }
            // The cart takes over the new prices before anything is decided about the order, so
            // they stay there even if the member cancels.
            for (const auto& [id, price] : prices->prices) {
                VornCartDao::sharedDao().updatePriceByID(id, price);
            }
            // A single ordered line missing from the reply stops the whole order; the remaining
            // lines are not ordered without it.
            const std::vector<VornCartItem> vanished = prices->vanished(orderList_);
            progressHUD()->dismiss();
            if (vanished.empty()) {
                refreshOrderPrice(*prices);
                return;
            }
            finishSubmission();
            // Kept in a member so that the destructor can detach a warning that is still showing.
            warnView_ = std::make_shared<MicroMallNoOrderWarnView>();
            warnView_->setDataSource(vanished);
            warnView_->setDelegate(this);
            warnView_->show();
        },
        [this](const platform::HttpError&) {
            finishSubmission();
            progressHUD()->showError("暂无网络连接");
        });
}

void MicroMallLayout1OrderSubmitViewController::refreshOrderPrice(const PriceReply& prices) {
    orderList_ = prices.repriced(std::move(orderList_));
    // Must come between the repricing and the checks below, since the confirmation shows the
    // total_ computed here.
    initTotalPriceData();
    if (const auto refusal = orderRefusal(orderList_)) {
        finishSubmission();
        showAlert(*refusal, "确定", {}, {});
        return;
    }
    // Reading *total_ relies on orderRefusal having turned away a list without a total.
    // submitting_ stays set while the question is open.
    showAlert(platform::format("您的订单总价为:¥ %@", moneyText(*total_)), "取消", {"购买"},
              [this](int index) {
                  // Index 0 is the cancel button, so 1 is the first entry of the other titles,
                  // "购买".
                  if (index == 1) {
                      submitOrder();
                  } else {
                      finishSubmission();
                  }
              });
}

void MicroMallLayout1OrderSubmitViewController::submitOrder() {
    // The form is read again here, so the order carries what the fields hold at this moment. The
    // result is either a refusal text or the request parameters; once the text is ruled out,
    // std::get below cannot throw.
    const OrderParameters parameters =
        orderSaveParameters(orderList_, consignee(), projectId(),
                            textOrEmpty(VornSessionCenter::defaultCenter().getCurrentMemberId()), isPayNow_);
    if (const auto* refusal = std::get_if<std::string>(&parameters)) {
        finishSubmission();
        showAlert(*refusal, "确定", {}, {});
        return;
    }
    progressHUD()->show("保存订单中...");
    sendRequest(
        kSaveAction, std::get<platform::Dictionary>(parameters),
        [this](const platform::Dictionary& reply) {
            // Ends the submission before the reply is examined, so a refused save leaves the form
            // ready for another try.
            finishSubmission();
            const SaveOutcome outcome = readSaveReply(reply);
            if (!outcome.saved) {
                // The server's own text has priority; the fallback names the action the member
                // chose and is used when that text is blank.
                const std::string fallback = isPayNow_ ? "支付失败" : "购买失败";
                progressHUD()->showError(platform::isBlank(outcome.failureText) ? fallback
                                                                                : outcome.failureText);
                return;
            }
            // Kept beyond this reply, because payOnlineAction passes it to the payment when the
            // member presses the panel's button.
            orderNo_ = outcome.orderNo;
            label1_->setText("订单号：" + orderNo_);
            progressHUD()->dismiss();
            isPayNow_ ? payOrder() : submitDidSuccess();
        },
        [this](const platform::HttpError& error) {
            finishSubmission();
            progressHUD()->showError(
                screens::requestFailureText(error, "暂无网络连接"));  // the form stays filled
        });
}

// Runs only after a successful save, so the cart keeps its lines when an order fails. The screen
// closes once the message is answered.
void MicroMallLayout1OrderSubmitViewController::submitDidSuccess() {
    takeOrderedLinesOutOfCart(orderList_);
    showAlert("订单提交成功", screens::languageText("CONFIRM_STRING"), {}, [this](int) { popController(); });
}

// The lines leave the cart before payment, because the order is already saved at this point
// whether or not it gets paid. The time shown is the device's current time and not one from the
// reply.
void MicroMallLayout1OrderSubmitViewController::payOrder() {
    takeOrderedLinesOutOfCart(orderList_);
    setTitle("在线支付");
    setNavigationBarTitle("在线支付");
    label3_->setText("下单时间：" + platform::currentDateText("yyyy-MM-dd HH:mm"));
    // Made visible before the animation, since a hidden view would not show the fade from 0 to 1.
    payView_->setHidden(false);
    platform::Animation::animate(platform::Duration(kPayPanelSeconds), [this] {
        scrollView_->setAlpha(0);
        payView_->setAlpha(1);
    });
}

void MicroMallLayout1OrderSubmitViewController::payOnlineAction() {
    if (!total_) {
        return;  // never saved: the order was refused before
    }
    std::vector<std::string> titles;
    for (const VornCartItem& line : orderList_) {
        titles.push_back(textOrEmpty(line.title));
    }
    // The pointer shares ownership with the screen but points to its delegate part, so holding it
    // keeps the screen alive for the result. The amount is in cents, and the titles are joined as
    // in "A,B".
    payment_.pay(std::shared_ptr<VornAlipayClientDelegate>(shared_from_this(), this), orderNo_,
                 platform::join(titles, ","), *total_);
}

// Any result other than kAlipayPaid is reported as a failure. Both messages close the screen,
// since the order is saved and must not be submitted a second time from here.
void MicroMallLayout1OrderSubmitViewController::didPayResult(VornAlipayClient& /*client*/, int result) {
    payment_.outcomeArrived();
    showAlert(
        result == kAlipayPaid ? "支付成功" : "支付失败", "确定", {}, [this](int) { popController(); },
        kResultAlertTag);
}

// Closes the screen as well, so an order with vanished lines cannot be continued from the old
// list.
void MicroMallLayout1OrderSubmitViewController::microMallNoOrderWarnViewDismiss() {
    warnView_.reset();
    popController();
}

void MicroMallLayout1OrderSubmitViewController::showAlert(const std::string& message,
                                                          const std::string& cancel,
                                                          std::vector<std::string> others,
                                                          std::function<void(int index)> answer, int tag) {
    auto alert = std::make_shared<platform::AlertView>("", message, nullptr, cancel, std::move(others));
    alert->setTag(tag);
    if (answer) {
        // An alert can outlast the screen, and the answers passed in capture it as a plain
        // pointer. Tying the handler to the weak pointer keeps an answer from running on a
        // destroyed screen; without an answer no handler is set.
        alert->setHandler(platform::whileAlive(
            weak_from_this(),
            platform::AlertView::Handler(
                [answer = std::move(answer)](platform::AlertView&, int index) { answer(index); })));
    }
    alert->show();
}

}  // namespace vorn::mall
