/*
 * Shows one order and lets the member pay for it or cancel it. loadView builds a hidden scroll
 * view with the items block above and the order's fields below; initData then asks the server for
 * the order, and its reply goes through refreshViewByOrderInfo, which fills the labels, measures
 * both parts and ends in refreshView, where everything is placed and revealed. orderInfo_ and
 * orderItems_ hold the last order read and feed the table, the buttons and the payment. A
 * successful payment reads the order again, while a successful cancellation leaves the screen
 * after a short message.
 */
#include "Classes/Modules/Mall/MicroMallLayout1OrderDetailViewController.h"

#include "Classes/Modules/Mall/MallLook.h"
#include "Classes/Modules/Mall/Money.h"
#include "Classes/Modules/Mall/OrderItemCells.h"
#include "Classes/Modules/Mall/OrderWords.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/LoginGate.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/OwnedCallback.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Animation.h"

namespace vorn::mall {
namespace {

constexpr const char* kDetailAction = "tabs_getWJOrderDetail.action";
constexpr const char* kStatusAction = "tabs_updateWJOrderStatus.action";
constexpr const char* kNoNetwork = "暂无网络连接";
constexpr const char* kPopPerform = "popAfterCancel";
// The screen's own layout: field rows 39 points apart in two blocks.
constexpr double kWidth = 320;
constexpr double kRowStep = 39;
constexpr double kFirstRowY = 11;
// Four rows of 39 starting at 11 end at 11 + 4 * 39 = 167, which is also where the block's last
// rule is drawn.
constexpr double kBlock1Height = 167;
constexpr double kSeparatorHeight = 10;
const platform::Rect kPayFrame{20, 0, 130, 36};
const platform::Rect kCancelFrame{170, 0, 130, 36};
constexpr double kCentredCancelX = 90;

// The bottom margin is taken off only when the home layout keeps its bar on this screen; otherwise
// the scroll view runs down to the end of the frame.
double contentHeight() {
    return VornBaseViewController::getViewFrameHeight() - VornBaseViewController::getTopMargin() -
           (screens::homeLayoutKeepsBottomBar() ? VornBaseViewController::getBottomMargin() : 0);
}

// Both labels are returned because the postcode row moves as a whole when the address above it
// grows. The other rows keep their places, so addField hands back only the value.
struct FieldRow {
    std::shared_ptr<platform::Label> title;
    std::shared_ptr<platform::Label> value;
};

// A field row: its caption at the left and the label of its value.
FieldRow addFieldRow(platform::View& block, double y, const char* caption) {
    auto title = std::make_shared<platform::Label>(platform::Rect{10, y, 80, 28});
    title->setText(caption);
    title->setFont(platform::Font::systemFont(14));
    title->setTextColor(platform::Color::gray());
    auto value = std::make_shared<platform::Label>(platform::Rect{90, y, 220, 28});
    value->setFont(platform::Font::systemFont(14));
    block.addSubview(title);
    block.addSubview(value);
    return {title, value};
}

std::shared_ptr<platform::Label> addField(platform::View& block, double y, const char* caption) {
    return addFieldRow(block, y, caption).value;
}

// The member logged in: the server shows and cancels an order only for a request that names its member.
std::string currentMemberId() {
    return textOrEmpty(VornSessionCenter::defaultCenter().getCurrentMemberId());
}

// A blank value, an object or an array leaves the label's text as it was; a number is accepted as
// well as a string, since a field such as an order number may arrive as either.
void setIfPresent(platform::Label& label, const platform::Dictionary& value) {
    if (!platform::isBlankValue(value) && (value.is_string() || value.is_number())) {
        label.setText(platform::stringValue(value));
    }
}

}  // namespace

MicroMallLayout1OrderDetailViewController::MicroMallLayout1OrderDetailViewController() {
    setTitle("订单管理");
}

// The delayed pop is registered under this object's address, so it is withdrawn before the address
// goes. The table is held by shared pointers and may outlive the screen, so it must not keep
// pointing here; items_ is null when loadView never ran.
MicroMallLayout1OrderDetailViewController::~MicroMallLayout1OrderDetailViewController() {
    platform::RunLoop::main().cancelPerforms(this);
    if (items_) {
        items_->dataTableView().setDataSource(nullptr);
        items_->dataTableView().setDelegate(nullptr);
    }
}

void MicroMallLayout1OrderDetailViewController::loadView() {
    VornPageViewController::loadView();
    scrollView_ = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, kWidth, contentHeight()});
    // Stays hidden until refreshView finishes, so the captions are not seen without their values
    // while the first request runs.
    scrollView_->setHidden(true);
    view()->addSubview(scrollView_);
    items_ = std::make_unique<OrderItemsBlock>([this] { externButtonAction(); });
    items_->dataTableView().setDataSource(this);
    items_->dataTableView().setDelegate(this);
    scrollView_->addSubview(items_->topView().shared_from_this());
    buildLowerPart();
}

// Needs scrollView_ to exist already. The heights given as 0 here are not known yet: they depend
// on the address and on which actions the order offers, and are set once an order has been read.
void MicroMallLayout1OrderDetailViewController::buildLowerPart() {
    bottomView_ =
        std::make_shared<platform::View>(platform::Rect{0, OrderItemsBlock::kMiddleHeight, kWidth, 0});
    separateView1_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, kSeparatorHeight});
    contentView1_ =
        std::make_shared<platform::View>(platform::Rect{0, kSeparatorHeight, kWidth, kBlock1Height});
    separateView2_ = std::make_shared<platform::View>(
        platform::Rect{0, kSeparatorHeight + kBlock1Height, kWidth, kSeparatorHeight});
    contentView2_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, 0});
    for (const auto& separator : {separateView1_, separateView2_}) {
        separator->setBackgroundColor(platform::Color(0.95, 0.95, 0.95, 1));
        separator->setBorderWidth(0.5);
        separator->setBorderColor(ruleGrey());
    }
    orderNoLabel_ = addField(*contentView1_, kFirstRowY, "订单号");
    timeLabel_ = addField(*contentView1_, kFirstRowY + kRowStep, "下单时间");
    statusLabel_ = addField(*contentView1_, kFirstRowY + 2 * kRowStep, "订单状态");
    postNoLabel_ = addField(*contentView1_, kFirstRowY + 3 * kRowStep, "快递单号");
    nameLabel_ = addField(*contentView2_, kFirstRowY, "收货人");
    phoneLabel_ = addField(*contentView2_, kFirstRowY + kRowStep, "联系电话");
    addressLabel_ = addField(*contentView2_, kFirstRowY + 2 * kRowStep, "收货地址");
    const FieldRow code = addFieldRow(*contentView2_, kFirstRowY + 3 * kRowStep, "邮政编码");
    codeTitleLabel_ = code.title;
    codeLabel_ = code.value;
    // These rules stand still, so nothing keeps them. The one under the address and the one above
    // the buttons are stored because they move with the length of the address.
    for (const double y : {50.0, 89.0, 128.0, 167.0}) {
        addRule(*contentView1_, {10, y, 300, 0.5});
    }
    for (const double y : {50.0, 89.0}) {
        addRule(*contentView2_, {10, y, 300, 0.5});
    }
    addressRule_ = addRule(*contentView2_, {10, 128, 300, 0.5});
    actionRule_ = addRule(*contentView2_, {0, 0, kWidth, 0.5});
    actionRule_->setHidden(true);
    payAgainButton_ = std::make_shared<platform::Button>(kPayFrame);
    payAgainButton_->setTitle("立即支付");
    payAgainButton_->setTitleColor(blue());
    cancelButton_ = std::make_shared<platform::Button>(kCancelFrame);
    cancelButton_->setTitle("取消订单");
    cancelButton_->setTitleColor(cancelRed());
    for (const auto& [button, pressed] :
         {std::pair{payAgainButton_, orange()}, std::pair{cancelButton_, cancelRed()}}) {
        // The handler outlives this loop and its list, so it needs a colour of its own. The copy
        // also gives the lambda an ordinary variable, as a structured binding cannot be captured
        // before C++20.
        const platform::Color down = pressed;
        button->setHidden(true);
        // The fill lasts from the press until the button's own action runs, which sets the
        // background back to clear.
        button->addTarget(this, platform::ControlEvent::TouchDown,
                          [down](platform::Control& control) { control.setBackgroundColor(down); });
        contentView2_->addSubview(button);
    }
    payAgainButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                               [this](platform::Control&) { payButtonAction(); });
    cancelButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { cancelButtonDidSelected(); });
    for (const auto& part : {separateView1_, contentView1_, separateView2_, contentView2_}) {
        bottomView_->addSubview(part);
    }
    scrollView_->addSubview(bottomView_);
}

void MicroMallLayout1OrderDetailViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    initData();
}

// Runs when the view loads and again after a successful payment, so everything it leads to must
// cope with a screen already filled. A reply that is empty or not an object leaves the order held
// so far untouched.
void MicroMallLayout1OrderDetailViewController::initData() {
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    sendRequest(
        kDetailAction, {{"orderId", orderId()}, {"memberId", currentMemberId()}},
        [this](const platform::Dictionary& reply) {
            if (reply.is_object() && !reply.empty()) {
                orderInfo_ = reply;
                refreshViewByOrderInfo();
            }
            progressHUD()->dismiss();
        },
        [this](const platform::HttpError&) {
            // The error replaces the loading message, so this path does not dismiss it as the
            // other one does.
            progressHUD()->showError(kNoNetwork);
            refreshView(false);
        });
}

// The order of steps matters: the items are stored before the table reloads and is measured, the
// address is sized before what lies below it is moved, and the block's height is known before
// bottomHeight_ is added up. It may run more than once, so positions are worked out from the
// current order and not added to earlier ones.
void MicroMallLayout1OrderDetailViewController::refreshViewByOrderInfo() {
    items_->totalPriceLabel().setText(orderTotalText(platform::valueForKey(orderInfo_, "totalMoney")));
    const platform::Dictionary& group = parent();
    setIfPresent(*orderNoLabel_, platform::valueForKey(group, "orderNO"));
    setIfPresent(*codeLabel_, platform::valueForKey(group, "postCode"));
    setIfPresent(*addressLabel_, platform::valueForKey(group, "personAddress"));
    setIfPresent(*nameLabel_, platform::valueForKey(group, "personName"));
    setIfPresent(*phoneLabel_, platform::valueForKey(group, "personMobilePhone"));
    setIfPresent(*postNoLabel_, platform::valueForKey(orderInfo_, "expressNO"));
    timeLabel_->setText(platform::stringForKey(orderInfo_, "createDate"));
    const std::int64_t status = platform::integerForKey(orderInfo_, "status");
    // Black is set first so that a status without a word does not keep the colour of the status
    // shown before.
    statusLabel_->setTextColor(platform::Color::black());
    if (const auto word = orderStatusWord(status)) {
        statusLabel_->setText(*word);
        statusLabel_->setTextColor(orderStatusColor(status));
    }

    // numberOfRows and cellForRow read orderItems_, so it has to be replaced before reloadData.
    orderItems_ = platform::arrayForKey(orderInfo_, "productOrderVOList");
    items_->totalAmountLabel().setText(piecesText(totalPieces(orderItems_)));
    items_->dataTableView().reloadData();
    items_->measure(heightForRow(items_->dataTableView(), {0, 0}).value_or(0), orderItems_.size());

    addressLabel_->setNumberOfLines(0);
    platform::Rect address = addressLabel_->frame();
    // The address wraps within its 220 points and takes at least 28, the height of a plain row. It
    // starts at 89, so a short one ends at 117, with the rule at 125 and the postcode from 134 to
    // 162. One 51 high ends at 140 and pushes the rule to 148 and the postcode to 157.
    address.size.height = std::max(28.0, addressLabel_->sizeThatFits({address.width(), 0}).height);
    addressLabel_->setFrame(address);
    const double belowAddress = screens::bottomOf(*addressLabel_);
    screens::setTop(*addressRule_, belowAddress + 8);
    screens::setTop(*codeTitleLabel_, belowAddress + 17);
    screens::setTop(*codeLabel_, belowAddress + 17);
    layOutActions(screens::bottomOf(*codeLabel_));

    const double blockTop = screens::bottomOf(*separateView2_) + 5;
    // layOutActions has just set this block's height; only its top is decided here. The second
    // separator ends at 10 + 167 + 10 = 187, so the block starts at 192.
    contentView2_->setFrame({0, blockTop, kWidth, contentView2_->frame().height()});
    // A block 162 high without actions gives 162 + 192 + 20 = 374 for the whole lower part, the
    // last 20 being free space at the end of the scroll.
    bottomHeight_ = contentView2_->frame().height() + blockTop + 20;
    // layOutActions shows the cancel button for every unshipped order, so this has to come after
    // it to take the button away from one already paid online.
    if (isPaid(group) && platform::integerForKey(group, "payType") == kPayOnline) {
        cancelButton_->setHidden(true);
    }
    refreshView(false);
}

// Unshipped orders offer their actions under a rule below the postcode: pay (unless paid or paid on
// delivery) and cancel, alone in the middle when it is the only one. The block ends below them.
void MicroMallLayout1OrderDetailViewController::layOutActions(double below) {
    const std::int64_t status = platform::integerForKey(orderInfo_, "status");
    const platform::Dictionary& group = parent();
    // Both buttons are hidden first because the order may have left the unshipped state since the
    // last reading, and then nothing below would hide them.
    payAgainButton_->setHidden(true);
    cancelButton_->setHidden(true);
    actionRule_->setHidden(status != kOrderUnshipped);
    double blockEnd = below;
    if (status == kOrderUnshipped) {
        const double ruleY = below + 8;
        screens::setTop(*actionRule_, ruleY);
        // An unpaid order that is not paid on delivery gets pay at x 20 and cancel at x 170. A
        // paid one, or one paid on delivery, gets only cancel, at x 90.
        const bool payHidden = isPaid(group) || platform::integerForKey(group, "payType") == kPayOnDelivery;
        if (!payHidden) {
            payAgainButton_->setFrame({kPayFrame.x(), ruleY + 20, kPayFrame.width(), kPayFrame.height()});
            outlineButton(*payAgainButton_, blue());
            payAgainButton_->setHidden(false);
        }
        cancelButton_->setFrame({payHidden ? kCentredCancelX : kCancelFrame.x(), ruleY + 20,
                                 kCancelFrame.width(), kCancelFrame.height()});
        outlineButton(*cancelButton_, cancelRed());
        cancelButton_->setHidden(false);
        // Both buttons share one top and height, so cancel, which is shown in either case, marks
        // the end. With the postcode ending at 162 the rule is at 170, the buttons at 190 and the
        // block's end at 226.
        blockEnd = screens::bottomOf(*cancelButton_);
    }
    contentView2_->setFrame({0, contentView2_->frame().y(), kWidth, blockEnd});
}

// The block changes its state before the layout, so that the animated pass moves towards the new
// heights.
void MicroMallLayout1OrderDetailViewController::externButtonAction() {
    items_->flip();
    refreshView(true);
}

// Places the lower part right under the items block and makes the scroll content end with it. With
// the items block at 0 showing 300 points and a lower part of 374, the lower part starts at 300
// and the content is 674 high. Callers must have bottomHeight_ up to date, as it is only read
// here.
void MicroMallLayout1OrderDetailViewController::refreshView(bool animated) {
    const auto layOut = [this] {
        items_->layOut();
        const double below = items_->topView().frame().y() + items_->shownHeight();
        bottomView_->setFrame({0, below, kWidth, bottomHeight_});
        scrollView_->setContentSize({scrollView_->frame().width(), below + bottomHeight_});
    };
    // An animation can end after the screen has gone, so the closing step runs only while the
    // controller is alive. The toggle is redrawn here, at the end of the slide; without animation
    // the same step follows at once.
    const auto finish = platform::whileAlive(weak_from_this(), std::function<void(bool)>([this](bool) {
                                                 items_->showToggleState();
                                                 scrollView_->setHidden(false);
                                             }));
    if (animated) {
        platform::Animation::animate(platform::Duration(OrderItemsBlock::kSlideSeconds), layOut, finish);
    } else {
        layOut();
        finish(true);
    }
}

int MicroMallLayout1OrderDetailViewController::numberOfRows(platform::TableView& /*tableView*/,
                                                            int /*section*/) {
    return static_cast<int>(orderItems_.size());
}

std::shared_ptr<platform::TableViewCell> MicroMallLayout1OrderDetailViewController::cellForRow(
    platform::TableView& tableView, platform::IndexPath indexPath) {
    // The cast gives null both when the table has no cell to reuse and when the cell is of another
    // class; either way a new one is made.
    auto cell = std::dynamic_pointer_cast<MicroMallLayout1OrderDetailCell>(
        tableView.dequeueReusableCell(OrderItemCell::kIdentifier));
    if (!cell) {
        cell = std::make_shared<MicroMallLayout1OrderDetailCell>();
    }
    cell->setDataInfo(platform::valueAtIndex(orderItems_, static_cast<std::size_t>(indexPath.row)));
    return cell;
}

std::optional<double> MicroMallLayout1OrderDetailViewController::heightForRow(
    platform::TableView& /*tableView*/, platform::IndexPath /*indexPath*/) {
    // One cell is built on the first call just to be measured, and its height serves every later
    // call. This holds only while a row's height does not depend on its item;
    // refreshViewByOrderInfo relies on it too when it measures the table from a single row.
    static const double height = MicroMallLayout1OrderDetailCell().frame().height();
    return height;
}

// The pressed fill is cleared before the checks, since a missing login or a refused amount returns
// early and would otherwise leave the button filled.
void MicroMallLayout1OrderDetailViewController::payButtonAction() {
    payAgainButton_->setBackgroundColor(platform::Color::clear());
    cancelButton_->setBackgroundColor(platform::Color::clear());
    if (!VornSessionCenter::defaultCenter().isLogin()) {
        screens::presentLoginScreen();
        return;
    }
    // Yields either the amount in cents or the text that says why the order cannot be paid. The
    // refusal is shown and nothing is started, so std::get below is reached only with an amount.
    const std::variant<Cents, std::string> amount = amountToPay(orderInfo_);
    if (const auto* refusal = std::get_if<std::string>(&amount)) {
        screens::showMessageAlert(*refusal);
        return;
    }
    std::vector<std::string> names;
    for (const platform::Dictionary& item : orderItems_) {
        names.push_back(platform::stringForKey(item, "productName"));
    }
    // The aliasing pointer shares ownership of this controller while pointing at its payment
    // delegate side. The product names go as one text, so items A and B are sent as "A,B".
    payment_.pay(std::shared_ptr<VornAlipayClientDelegate>(shared_from_this(), this),
                 platform::stringForKey(parent(), "orderNO"), platform::join(names, ","),
                 std::get<Cents>(amount));
}

// The payment is told of the outcome whatever the result. A failure only shows its alert, and the
// screen stays as it is; after a success, closing the alert leaves the screen.
void MicroMallLayout1OrderDetailViewController::didPayResult(VornAlipayClient& /*client*/, int result) {
    payment_.outcomeArrived();
    auto alert = std::make_shared<platform::AlertView>("", result == kAlipayPaid ? "支付成功" : "支付失败",
                                                       nullptr, "确定");
    if (result == kAlipayPaid) {
        alert->setTag(kPaidAlertTag);
        // The alert may still be up when the controller has gone, so its handler does nothing
        // then.
        alert->setHandler(platform::whileAlive(
            weak_from_this(),
            platform::AlertView::Handler([this](platform::AlertView&, int) { popController(); })));
        initData();  // the state and the actions follow the server
    }
    alert->show();
}

// Nothing is sent from here: the request goes out only if the member presses the alert's other
// button, not the one that closes it.
void MicroMallLayout1OrderDetailViewController::cancelButtonDidSelected() {
    cancelButton_->setBackgroundColor(platform::Color::clear());
    auto alert = std::make_shared<platform::AlertView>(
        "", "取消当前订单?", nullptr, screens::languageText("CANCEL_STRING"),
        std::vector<std::string>{screens::languageText("CONFIRM_STRING")});
    alert->setHandler(platform::whileAlive(
        weak_from_this(), platform::AlertView::Handler([this](platform::AlertView& shown, int index) {
            if (index != shown.cancelButtonIndex()) {
                cancelOrder();
            }
        })));
    alert->show();
}

void MicroMallLayout1OrderDetailViewController::cancelOrder() {
    progressHUD()->show(screens::languageText("SUBMITING_STRING"));
    sendRequest(
        kStatusAction, {{"orderId", orderId()}, {"status", "5"}, {"memberId", currentMemberId()}},
        [this](const platform::Dictionary& reply) {
            progressHUD()->dismiss();
            // An answer from the server is not yet a success: the reply must be a non-empty object
            // with a status other than 0. So {"status": 1} counts as cancelled, while {"status":
            // 0} or an empty reply shows the failure message and keeps the screen open.
            const bool done =
                reply.is_object() && !reply.empty() && platform::integerForKey(reply, "status") != 0;
            if (!done) {
                showWithStatusWithTimeInterval("订单取消失败", kRefusedSeconds);
                return;
            }
            showWithStatusWithTimeInterval("订单已取消", kCancelledSeconds);
            // The screen leaves after the same time the message is given, so the message can be
            // read first. If the member goes back earlier, the destructor withdraws this call, and
            // the guard keeps it from touching a controller that no longer exists.
            platform::RunLoop::main().performAfter(
                this, kPopPerform, platform::Duration(kCancelledSeconds),
                platform::whileAlive(weak_from_this(), std::function<void()>([this] { popController(); })));
        },
        [this](const platform::HttpError&) { progressHUD()->showError(kNoNetwork); });
}

}  // namespace vorn::mall
