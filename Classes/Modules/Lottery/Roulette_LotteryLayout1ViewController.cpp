/*
 * Runs the prize wheel page from activity to claim. Appearing requests the activity, whose reply
 * sets the daily limit and builds the wheel and instruction panels. A press checks the day's
 * plays, then asks the server to draw; showDraw checks the reply, records the play and starts the
 * turn. When the wheel stops, the page opens the claim dialog or tells what plays are left, and a
 * confirmed dialog sends the claim. The draw reply and the result of counting it are kept in
 * fields, because the wheel reports back only seconds later.
 */
#include "Classes/Modules/Lottery/Roulette_LotteryLayout1ViewController.h"

#include "Classes/Modules/Lottery/LotteryDraw.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Vornia_Foundation/Storage/VornLotteryDao.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ProgressHud.h"

namespace vorn {
namespace {

using lottery::Dictionary;
using lottery::hideLoading;
using lottery::showLoading;

const platform::Rect kWheelFrame{20, 20, 280, 280};
// The wheel ends at 20 + 280 = 300, so the panels start 10 below it.
constexpr double kPanelTop = 310;
constexpr double kPanelSide = 10;
constexpr const char* kBackgroundColour = "#318c19";
constexpr const char* kUnselectedTabColour = "#ffe2ae";
constexpr const char* kWheelFace = "turntable_bg.png";
constexpr const char* kWheelButton = "turntable_pointer_bg.png";
constexpr const char* kNotStartedText = "活动尚未开始";
constexpr const char* kWonHeadline = "恭喜你！中了【%@】";
constexpr const char* kPlaysLeftText = "谢谢参与，今天您还有%@次抽奖机会！";
constexpr const char* kThanksText = "谢谢参与！";
// After a draw the device could not count: the plays left are not known.
constexpr const char* kPlayNotCountedText = "谢谢参与，本次抽奖未能计入今天的次数！";
constexpr const char* kUnknownPrizeText = "抽奖结果与奖品不符，请稍后再试";

}  // namespace

// The wheel and the claim dialog hold plain pointers to this page and may outlive it, so both are
// cleared here.
Roulette_LotteryLayout1ViewController::~Roulette_LotteryLayout1ViewController() {
    if (circleView_) {
        circleView_->setDelegate(nullptr);
    }
    if (const auto dialog = claimDialog_.lock()) {
        dialog->setDelegate(nullptr);
    }
}

void Roulette_LotteryLayout1ViewController::loadView() {
    VornBaseViewController::loadView();
    const double width = view()->bounds().width();
    const double height = getViewFrameHeight() - getTopMargin() - getBottomMargin();
    view()->setBackgroundColor(screens::colorOfText(Text(kBackgroundColour)));
    contentScrollView_ = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, width, height});
    view()->addSubview(contentScrollView_);
    // On a view less than 320 high the remaining height would be negative, so it stops at 0.
    contentView_ = std::make_shared<platform::View>(platform::Rect{
        kPanelSide, kPanelTop, width - 2 * kPanelSide, std::max(0.0, height - kPanelTop - 10)});
    contentView_->setBackgroundColor(platform::Color::white());
    contentView_->setClipsToBounds(true);
    contentView_->setCornerRadius(6);
    contentScrollView_->addSubview(contentView_);
    // Built after contentView_ has its frame, as the panels take their sizes from its bounds.
    panels_ = std::make_unique<lottery::InstructionPanels>(*contentView_, *contentScrollView_,
                                                           screens::colorOfText(Text(kUnselectedTabColour)));
    pastLabel_ = std::make_shared<platform::Label>(platform::Rect{0, height / 2 - 20, width, 40});
    pastLabel_->setText(kNotStartedText);
    pastLabel_->setTextAlignment(platform::TextAlignment::Center);
    pastLabel_->setTextColor(platform::Color::white());
    pastLabel_->setHidden(true);
    // Added to the page's view and not to the scroll view, so it can show while the scroll view is
    // hidden.
    view()->addSubview(pastLabel_);
}

void Roulette_LotteryLayout1ViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    lotteryDao_ = &VornLotteryDao::sharedDao();
}

void Roulette_LotteryLayout1ViewController::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    // Asks again on each appearance, so the limit, state and prizes follow the server after the
    // person returns to the page.
    initData();
}

std::string Roulette_LotteryLayout1ViewController::activityId() const {
    return lottery::activityIdOf(drawDit_);
}

// Recording a play, reading the count and checking the limit must share this key; otherwise the
// limit would be checked against plays stored elsewhere.
std::string Roulette_LotteryLayout1ViewController::playCountKey() const {
    return lottery::playCountKeyOf(drawDit_, platform::stringForKey(controllerInfo(), "TabId"));
}

void Roulette_LotteryLayout1ViewController::creatMessageAlert(const std::string& message) {
    screens::showMessageAlert(message);
}

void Roulette_LotteryLayout1ViewController::initData() {
    showLoading();
    customizeTabId_ = platform::stringForKey(controllerInfo(), "TabId");
    Dictionary params = Dictionary::object();
    // The parameter is left out when the page was opened without a tab, instead of being sent
    // empty.
    if (platform::hasKey(controllerInfo(), "TabId")) {
        params["customizetabId"] = customizeTabId_;
    }
    sendRequest(
        lottery::kActivityAction, std::move(params), [this](const Dictionary& reply) { showActivity(reply); },
        [](const platform::HttpError& /*error*/) {
            hideLoading();
            screens::showLoadErrorAlert();
        });
}

void Roulette_LotteryLayout1ViewController::showActivity(const Dictionary& reply) {
    // A reply that is not a dictionary becomes an empty one, so limit and state read as 0. The
    // page then shows its content but rebuilds nothing: an earlier wheel and its panels stay.
    drawDit_ = reply.is_object() ? reply : Dictionary::object();
    attendTimes_ = platform::integerForKey(drawDit_, "attendTimes");
    reason_ = platform::integerForKey(drawDit_, "reason");
    // Returns before the prizes are read, so no wheel is built for an activity that has not begun.
    if (reason_ == lottery::kNotStarted) {
        contentScrollView_->setHidden(true);
        contentView_->setHidden(true);
        if (circleView_) {
            circleView_->setHidden(true);
        }
        pastLabel_->setHidden(false);
        creatMessageAlert(screens::languageText("UNACTIVATE_ACTION"));
        hideLoading();
        return;
    }
    // Undoes the hiding above, for an activity that has started since the page last appeared.
    contentScrollView_->setHidden(false);
    contentView_->setHidden(false);
    if (circleView_) {
        circleView_->setHidden(false);
    }
    pastLabel_->setHidden(true);
    if (lottery::isFilled(drawDit_)) {
        // The wheel reports a segment as an index into this list, so list and wheel must be
        // replaced together.
        nameArray_ = platform::arrayForKey(drawDit_, "drawPrizes");
        if (nameArray_.empty()) {
            removeWheel();  // no prizes now: a wheel of earlier prizes must not draw
        } else {
            refreshView();
        }
    }
    hideLoading();
    // An ended activity keeps its wheel and instructions on view; the message is added on top.
    if (reason_ == lottery::kEnded) {
        creatMessageAlert(screens::languageText("PASS_ACTION"));
    }
}

void Roulette_LotteryLayout1ViewController::removeWheel() {
    if (circleView_) {
        // Cleared first, so a wheel dropped in mid-turn cannot report a segment to the page
        // afterwards.
        circleView_->setDelegate(nullptr);
        circleView_->removeFromSuperview();
        circleView_.reset();
    }
}

void Roulette_LotteryLayout1ViewController::refreshView() {
    removeWheel();
    circleView_ = std::make_shared<CustomCircleView>(
        kWheelFrame, nameArray_, platform::Image::named(kWheelFace), platform::Image::named(kWheelButton));
    circleView_->setDelegate(this);
    contentScrollView_->addSubview(circleView_);
    // The lambda gives a text for both keys and not none, so each rebuild reloads both panels and
    // no earlier activity's text remains.
    const auto htmlOf = [this](const char* key) -> std::optional<std::string> {
        return platform::stringForKey(drawDit_, key);
    };
    panels_->load(htmlOf("prizeInstruction"), htmlOf("drawInstruction"));
}

void Roulette_LotteryLayout1ViewController::customCircleViewStartRotation() {
    showLoading();
    // Checked before the request, so a person whose plays are used up causes no draw on the
    // server.
    if (const auto refusal = playRefusal()) {
        hideLoading();
        creatMessageAlert(*refusal);
        return;
    }
    lotteryAction(activityId());
}

void Roulette_LotteryLayout1ViewController::lotteryAction(const std::string& activityId) {
    sendRequest(
        lottery::kDrawAction, lottery::withDeviceToken({{"drawActivityId", activityId}}),
        [this](const Dictionary& reply) {
            showDraw(reply);
            hideLoading();
        },
        [](const platform::HttpError& /*error*/) {
            hideLoading();
            screens::showLoadErrorAlert();
        });
}

void Roulette_LotteryLayout1ViewController::showDraw(const Dictionary& reply) {
    // The limit comes afresh with the draw reply and the plays are checked against it again, so a
    // limit changed since the page loaded takes effect here.
    attendTimes_ = platform::integerForKey(platform::dictionaryForKey(reply, "drawActivity"), "attendTimes");
    // Kept for the claim, which names the prize by the draw's id and not by the wheel's segment.
    drawPrizeId_ = platform::stringForKey(reply, "id");
    if (const auto refusal = playRefusal()) {
        creatMessageAlert(*refusal);
        return;
    }
    const std::int64_t status = platform::integerForKey(reply, "status");
    if (status == lottery::kPrizeDrawnOut) {
        creatMessageAlert(lottery::kPrizeDrawnOutText);
        return;
    }
    if (status == lottery::kActivityEnded) {
        creatMessageAlert(screens::languageText("PASS_ACTION"));
        return;
    }
    // The server made no draw and says why: the person hears it (the wheel does not turn, no play counts).
    if (const auto refusal = lottery::refusalOf(reply)) {
        // The server's code word for an empty prize pool is replaced by a readable sentence; other
        // refusals are shown as sent.
        creatMessageAlert(*refusal == lottery::kNoPrizeLeft ? std::string(lottery::kPrizeDrawnOutText)
                                                            : *refusal);
        return;
    }
    // The wheel may have gone while the request ran, if the activity was reloaded without prizes.
    // Leaving here counts no play.
    if (!lottery::isFilled(reply) || !circleView_) {
        return;
    }
    // Counted before the wheel turns, so leaving the page or interrupting the turn does not give
    // the play back. A draw whose prize is not on the wheel is counted too.
    playCounted_ = lotteryDao_->addLotteryRecord(playCountKey());
    // Stored before the turn starts, because the finish handler reads the draw from here.
    lastDraw_ = reply;
    if (!circleView_->startRotation(reply)) {
        platform::logFormat("the drawn prize %@ is not on the wheel", drawPrizeId_);
        creatMessageAlert(kUnknownPrizeText);
    }
}

// The server's reply says whether the prize drawn is won; the segment the wheel landed on must be the
// prize drawn, and names it.
void Roulette_LotteryLayout1ViewController::customCircleViewFinishRotation(int index) {
    const Dictionary& prize = platform::valueAtIndex(nameArray_, static_cast<std::size_t>(index));
    const bool landedOnDraw = platform::stringForKey(prize, "id") == platform::stringForKey(lastDraw_, "id");
    // The reply's `win` overrules the prize's own flag, which is used only when the reply has no
    // such key: a reply with false on a prize marked true is no win.
    isWin_ = landedOnDraw && (platform::hasKey(lastDraw_, "win") ? platform::boolForKey(lastDraw_, "win")
                                                                 : platform::boolForKey(prize, "win"));
    if (isWin_) {
        lottery::claimWonPrize(
            playCounted_, weak_from_this(),
            [this, name = platform::stringForKey(prize, "name")] { openClaimDialog(name); });
        return;
    }
    // This play is already in the count. With a limit of 3, the second play leaves 3 - 2 = 1 and
    // the third leaves 0, which gives the used-up message.
    const std::optional<std::int64_t> played = lotteryDao_->getLotteryCount(playCountKey());
    // Tested first: if the play was not recorded, the stored count is one short and the number
    // left would be wrong.
    if (!playCounted_) {
        creatMessageAlert(kPlayNotCountedText);
    } else if (!played) {
        creatMessageAlert(kThanksText);  // counted, but what is left cannot be read now
    } else if (attendTimes_ - *played < 1) {
        creatMessageAlert(lottery::kPlaysUsedUpText);
    } else {
        creatMessageAlert(platform::format(kPlaysLeftText, std::to_string(attendTimes_ - *played)));
    }
}

// Why no draw may be made now: the day's plays used up, or a count that cannot be read.
std::optional<std::string> Roulette_LotteryLayout1ViewController::playRefusal() {
    // The DAO answers none when the count cannot be read, which refuses the draw just as false
    // does but with a different message.
    const std::optional<bool> allowed = lotteryDao_->isValidateLottery(playCountKey(), attendTimes_);
    if (!allowed) {
        return lottery::kPlaysUnreadableText;
    }
    return *allowed ? std::nullopt : std::optional<std::string>(lottery::kPlaysUsedUpText);
}

void Roulette_LotteryLayout1ViewController::openClaimDialog(const std::string& prizeName) {
    auto dialog = SubmitAlertView::create(claimPrompt(), platform::format(kWonHeadline, prizeName), this);
    // A weak pointer, so the page does not keep a closed dialog alive, yet its destructor can
    // still reach an open one.
    claimDialog_ = dialog;
    dialog->show();
}

// The activity's `prompt`: the empty text asks for the default line, a missing or null one for none.
std::optional<std::string> Roulette_LotteryLayout1ViewController::claimPrompt() const {
    const Dictionary& prompt = platform::valueForKey(drawDit_, "prompt");
    if (platform::isAbsent(prompt) || prompt.is_null()) {
        return std::nullopt;
    }
    const std::string text = platform::stringValue(prompt);
    return text.empty() ? std::string(lottery::kDefaultClaimPrompt) : text;
}

void Roulette_LotteryLayout1ViewController::submitAlertViewConfirm(SubmitAlertView& /*alertView*/,
                                                                   const Dictionary& info) {
    showLoading();
    sendRequest(
        lottery::kClaimAction,
        lottery::withDeviceToken({{"phone", platform::stringForKey(info, "mobile")},
                                  {"name", platform::stringForKey(info, "name")},
                                  {"drawPrizeId", drawPrizeId_}}),
        [this](const Dictionary& reply) { showClaimResult(reply); },
        [](const platform::HttpError& /*error*/) {
            hideLoading();
            // No handler is set, so neither button sends the claim again.
            std::make_shared<platform::AlertView>(
                "", screens::languageText("NETWORK_IS_NOT_SMOOTH_TURNTABLE_STRING"), nullptr,
                screens::languageText("CANCEL_STRING"),
                std::vector<std::string>{screens::languageText("CONFIRM_STRING")})
                ->show();
        });
}

void Roulette_LotteryLayout1ViewController::showClaimResult(const Dictionary& reply) {
    // Shown for success and failure alike; the wording comes from the reply, so no status is
    // tested here.
    creatMessageAlert(lottery::claimOutcomeText(reply));
    hideLoading();
}

}  // namespace vorn
