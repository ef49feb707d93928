/*
 * Runs the card as a loop of callbacks. Each appearance of the page fetches the activity;
 * checkLotteryAction then asks the device's own play count, and either locks the card or lets
 * initAwardData draw, whose reply setResult lays under a new cover. The scratch view reports back
 * through showScratchViewSuccess, and from there the alert's button, the closed dialog or the
 * claim's reply leads back to checkLotteryAction. activityInfo_ supplies the count's key and the
 * allowance, while awardInfo_, isWin_ and playCounted_ describe the card last drawn and hold until
 * the next draw replaces them.
 */
#include "Classes/Modules/Lottery/Roulette_LotteryLayout2ViewController.h"

#include <algorithm>

#include "Classes/Modules/Lottery/LotteryDraw.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Vornia_Foundation/Storage/VornLotteryDao.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/ProgressHud.h"
#include "Platform/UI/Screen.h"

namespace vorn {
namespace {

using lottery::Dictionary;
using lottery::hideLoading;
using lottery::showLoading;

// The rest of the layout follows from this height: the band runs from 130 to 240, the card from
// 145 to 225 with 15 points of band above and below it, and the panels start at 250.
constexpr double kTopHeight = 130;
const platform::Rect kBandFrame{0, kTopHeight, 320, 110};
const platform::Rect kCardFrame{30, kTopHeight + 15, 260, 80};
constexpr double kResultHeight = 40;
constexpr double kPanelTop = kTopHeight + 120;
constexpr double kPanelSide = 10;
constexpr float kBrushWidth = 15;
constexpr const char* kBandColour = "#f6e3b4";
constexpr const char* kUnselectedTabColour = "#E6E6E6";
constexpr const char* kCoverText = "刮奖区域";
// The cover of a card locked for the day says why.
constexpr const char* kLockedCoverText = "今日机会已用完";
// The cover of a card whose draw the server refused; a touch tells the server's reason.
constexpr const char* kRefusedCoverText = "本次未能抽奖";
constexpr const char* kTopPicture = "draw_scratch_top_pic.png";
constexpr const char* kComeTomorrowText = "谢谢您的参与，请明天再来！";
constexpr const char* kAllScratchedText = "奖项已刮完，谢谢支持!";
constexpr const char* kWonHeadline = "恭喜你中了%@";
constexpr const char* kLostText = "你抽到了【%@】,别灰心,您今天还有%@次机会";
// After a draw the device could not count: the plays left are not known.
constexpr const char* kLostUncountedText = "你抽到了【%@】,本次抽奖未能计入今天的次数";
constexpr const char* kLostLeftUnknownText = "你抽到了【%@】,别灰心";

// A value that is missing, blank or not a string gives nullopt, so callers have one test for
// having nothing to show.
std::optional<std::string> textUnlessBlank(const Dictionary& record, const char* key) {
    const Dictionary& value = platform::valueForKey(record, key);
    if (!value.is_string() || platform::isBlank(value.get<std::string>())) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

}  // namespace

// The scratch view and the dialog may be held elsewhere and outlive the page, and both call it
// through their delegate, so both are detached here. scratchView_ is still null when loadView
// never ran.
Roulette_LotteryLayout2ViewController::~Roulette_LotteryLayout2ViewController() {
    if (scratchView_) {
        scratchView_->setDelegate(nullptr);
    }
    if (const auto dialog = claimDialog_.lock()) {
        dialog->setDelegate(nullptr);
    }
}

void Roulette_LotteryLayout2ViewController::loadView() {
    VornBaseViewController::loadView();
    const double width = view()->bounds().width();
    const double height = getViewFrameHeight() - getTopMargin() - getBottomMargin();
    contentScrollView_ = std::make_shared<VornEventScrollView>(platform::Rect{0, 0, width, height});
    view()->addSubview(contentScrollView_);

    topView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kTopHeight});
    topImageView_ = std::make_shared<VornImageView>(platform::Rect{0, 0, width, kTopHeight});
    topView_->addSubview(topImageView_);
    contentScrollView_->addSubview(topView_);
    topBgView_ = std::make_shared<platform::View>(kBandFrame);
    topBgView_->setBackgroundColor(screens::colorOfText(Text(kBandColour)));
    contentScrollView_->addSubview(topBgView_);
    bgView_ = std::make_shared<platform::View>(kCardFrame);
    bgView_->setBackgroundColor(platform::Color::white());
    contentScrollView_->addSubview(bgView_);
    resultLabel_ = std::make_shared<platform::Label>(
        platform::Rect{kCardFrame.x(), kCardFrame.y() + (kCardFrame.height() - kResultHeight) / 2,
                       kCardFrame.width(), kResultHeight});
    resultLabel_->setFont(platform::Font::boldSystemFont(20));
    resultLabel_->setTextColor(platform::Color::rgba(0.8, 0.1, 0.1));
    resultLabel_->setTextAlignment(platform::TextAlignment::Center);
    contentScrollView_->addSubview(resultLabel_);
    // Added after the label and with the card's exact frame, so that the cover lies over the
    // prize's name; added earlier, it would leave the name in plain view.
    scratchView_ = std::make_shared<STScratchView>(kCardFrame);
    contentScrollView_->addSubview(scratchView_);

    bottomView_ =
        std::make_shared<platform::View>(platform::Rect{kPanelSide, kPanelTop, width - 2 * kPanelSide, 200});
    bottomView_->setBackgroundColor(platform::Color::white());
    contentScrollView_->addSubview(bottomView_);
}

void Roulette_LotteryLayout2ViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    lotteryDao_ = &VornLotteryDao::sharedDao();
    const double height = contentScrollView_->bounds().height();
    const platform::Rect bottom = bottomView_->frame();
    // Stretches the panel to 10 points above the bottom of the scroll view: with a height of 480
    // and a top of 250 it becomes 220 high. A screen too short for it gives 0 instead of a
    // negative height.
    bottomView_->setFrame({bottom.x(), bottom.y(), bottom.width(), std::max(0.0, height - bottom.y() - 10)});
    bottomView_->setCornerRadius(3);
    bottomView_->setBorderWidth(0.2);
    bottomView_->setBorderColor(platform::Color::white(0.75));
    panels_ = std::make_unique<lottery::InstructionPanels>(*bottomView_, *contentScrollView_,
                                                           screens::colorOfText(Text(kUnselectedTabColour)));

    // This view is a template and is not put on the page: setResult hands it to the scratch view,
    // which takes a picture and the words from it at that moment. Changing tagNameLabel_ later
    // therefore changes only the next cover, not the one already laid.
    hideView_ =
        std::make_shared<platform::View>(platform::Rect{0, 0, kCardFrame.width(), kCardFrame.height()});
    hideView_->setBackgroundColor(platform::Color::white(0.33));
    tagNameLabel_ = std::make_shared<platform::Label>(hideView_->bounds());
    tagNameLabel_->setText(kCoverText);
    tagNameLabel_->setTextColor(platform::Color::white(0.67));
    tagNameLabel_->setFont(platform::Font::boldSystemFont(15));
    tagNameLabel_->setTextAlignment(platform::TextAlignment::Center);
    hideView_->addSubview(tagNameLabel_);

    // Set before any card is laid, because the scratch view reads the brush width when it prepares
    // a cover's mask.
    scratchView_->setSizeBrush(kBrushWidth);
    scratchView_->setCornerRadius(3);
    scratchView_->setClipsToBounds(true);
    // The casts give the braced list a single element type, without which it would not compile.
    // The panels must exist by now, since two of the listed views are their buttons.
    for (const std::shared_ptr<platform::View>& listed :
         {topView_, std::static_pointer_cast<platform::View>(scratchView_),
          std::static_pointer_cast<platform::View>(panels_->prizeButton().shared_from_this()),
          std::static_pointer_cast<platform::View>(panels_->rulesButton().shared_from_this()), topBgView_}) {
        contentScrollView_->addEndEventView(listed);
    }
}

void Roulette_LotteryLayout2ViewController::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    initActivityData();
}

std::string Roulette_LotteryLayout2ViewController::activityId() const {
    return lottery::activityIdOf(activityInfo_);
}

std::string Roulette_LotteryLayout2ViewController::playCountKey() const {
    return lottery::playCountKeyOf(activityInfo_, platform::stringForKey(controllerInfo(), "TabId"));
}

std::int64_t Roulette_LotteryLayout2ViewController::allowance() const {
    return platform::integerForKey(activityInfo_, "attendTimes");
}

void Roulette_LotteryLayout2ViewController::showMessage(const std::string& message,
                                                        std::function<void()> then) {
    lottery::showMessage(weak_from_this(), message, std::move(then));
}

void Roulette_LotteryLayout2ViewController::hideCard() {
    scratchView_->setHidden(true);
    topBgView_->setHidden(true);
    bgView_->setHidden(true);
}

void Roulette_LotteryLayout2ViewController::initActivityData() {
    showLoading();
    sendRequest(
        lottery::kActivityAction,
        Dictionary{{"customizetabId", platform::stringForKey(controllerInfo(), "TabId")}},
        [this](const Dictionary& reply) {
            activityInfo_ = reply.is_object() ? reply : Dictionary::object();
            const std::int64_t reason = platform::integerForKey(activityInfo_, "reason");
            // This branch leaves the loading sign up on purpose: checkLotteryAction takes it down
            // when no draw is allowed, and otherwise the draw's reply or error does.
            if (reason == lottery::kRunning) {
                refreshData();
                checkLotteryAction();
                contentScrollView_->setHidden(false);
                return;
            }
            if (reason == lottery::kEnded) {
                refreshData();
            }
            contentScrollView_->setHidden(true);
            showMessage(
                screens::languageText(reason == lottery::kEnded ? "PASS_ACTION" : "UNACTIVATE_ACTION"),
                [this] { hideCard(); });
            hideLoading();
        },
        [](const platform::HttpError& /*error*/) {
            hideLoading();
            screens::showLoadErrorAlert();
        });
}

void Roulette_LotteryLayout2ViewController::refreshData() {
    panels_->load(textUnlessBlank(activityInfo_, "prizeInstruction"),
                  textUnlessBlank(activityInfo_, "drawInstruction"));
    if (const auto picture = textUnlessBlank(activityInfo_, "pic1")) {
        // Takes the old picture away first, so that it does not stand in for the new one while
        // that is loading.
        topImageView_->setImage(nullptr);
        topImageView_->setNetworkImageByLocalFirst(*picture, topImageView_->bounds().size, true);
    } else {
        topImageView_->setImage(screens::bundleImage(kTopPicture, "css"));
    }
}

// With no play left today the card is covered again at once and locked, on a later visit too.
// A count that cannot be read makes no draw: the card is covered and says so.
void Roulette_LotteryLayout2ViewController::checkLotteryAction() {
    const std::optional<bool> allowed = lotteryDao_->isValidateLottery(playCountKey(), allowance());
    // The answer has three states. An empty optional is not equal to true, so an unreadable count
    // falls through to the refusal below along with a plain false, and no draw is made for either.
    if (allowed == true) {
        initAwardData();
        return;
    }
    hideLoading();
    if (!allowed) {
        showDrawRefused(lottery::kPlaysUnreadableText);
        return;
    }
    lockForTheDay();
    showMessage(kComeTomorrowText);
}

void Roulette_LotteryLayout2ViewController::lockCard(const std::string& cover, const std::string& reason) {
    // The order matters: setResult copies the label's words into the cover, so the lock's words
    // must be set before it and the usual ones put back after it. Without the second step the next
    // drawn card would still carry the lock's words.
    tagNameLabel_->setText(cover);
    setResult(std::nullopt);
    tagNameLabel_->setText(kCoverText);
    scratchView_->setCanScatch(false);
    lockedReason_ = reason;
}

void Roulette_LotteryLayout2ViewController::lockForTheDay() {
    lockCard(kLockedCoverText, kComeTomorrowText);
}

// A play counts only when the server made a draw: a refused one (the server's count of the day used up,
// no prize left) is no play, and the person hears the server's reason over a covered, locked card.
void Roulette_LotteryLayout2ViewController::initAwardData() {
    showLoading();
    sendRequest(
        lottery::kDrawAction, lottery::withDeviceToken({{"drawActivityId", activityId()}}),
        [this](const Dictionary& reply) {
            hideLoading();
            awardInfo_ = reply.is_object() ? reply : Dictionary::object();
            if (const auto refusal = lottery::refusalOf(awardInfo_)) {
                if (*refusal == lottery::kNoPrizeLeft) {
                    showMessage(kAllScratchedText, [this] { hideCard(); });
                } else {
                    showDrawRefused(*refusal);
                }
                return;
            }
            // The play is counted when the draw arrives, not when the card is scratched, so a card
            // left untouched has used up a play. A refusal has returned above and a failed request
            // never gets here, so neither is counted.
            playCounted_ = lotteryDao_->addLotteryRecord(playCountKey());
            isWin_ = platform::boolForKey(awardInfo_, "win");
            setResult(platform::stringForKey(awardInfo_, "name"));
            scratchView_->setCanScatch(true);  // a card locked by an earlier refusal takes this draw
        },
        [](const platform::HttpError& /*error*/) {
            hideLoading();
            screens::showMessageAlert(screens::languageText("NETWORK_IS_NOT_SMOOTH_SCRATCH_STRING"));
        });
}

// The name lies under a fresh cover; the counted area is the name's size, centred in the card.
void Roulette_LotteryLayout2ViewController::setResult(const std::optional<std::string>& name) {
    resultLabel_->setText(name.value_or(""));
    resultLabel_->setNumberOfLines(0);
    const platform::Rect frame = resultLabel_->frame();
    // The label shrinks to its text and is then centred on the screen. On a screen 320 wide, a
    // name 100 wide gets x from 110 to 210, which is the middle of the card, as that runs from 30
    // to 290.
    const double width = resultLabel_->sizeThatFits({0, frame.height()}).width;
    resultLabel_->setFrame({0, frame.y(), width, frame.height()});
    resultLabel_->setCenter({platform::Screen::main().bounds().width() / 2, resultLabel_->center().y});

    // These three calls depend on their order. initScratch empties the list of cells and
    // setAcitvityArea fills it; the other way round the list would stay empty, and the first move
    // inside the area would count as a finished card. Only the size of the label's frame matters
    // to setAcitvityArea, which centres it in the card itself.
    scratchView_->setHideView(*hideView_);
    scratchView_->initScratch();
    scratchView_->setAcitvityArea(resultLabel_->frame());
    scratchView_->setDelegate(this);
    topBgView_->setHidden(false);
    bgView_->setHidden(false);
}

void Roulette_LotteryLayout2ViewController::showDrawRefused(const std::string& reason) {
    lockCard(kRefusedCoverText, reason);
    showMessage(reason);
}

void Roulette_LotteryLayout2ViewController::touchScratchViewBegin(bool canScratch) {
    if (!canScratch) {
        showMessage(lockedReason_);
    }
}

// The plays left never read below none, whatever allowance the server gave.
void Roulette_LotteryLayout2ViewController::showScratchViewSuccess() {
    // A count that cannot be read leaves the plays left unknown: the next play checks again.
    const std::optional<std::int64_t> played = lotteryDao_->getLotteryCount(playCountKey());
    // The finished card is already in the count. With an allowance of 3 and 1 play counted, 2 are
    // left; with an allowance lowered to 2 after 3 plays, the result is 0, not -1. An unreadable
    // count gives 1, which only means going on to checkLotteryAction, where the count is read
    // again.
    const std::int64_t left = played ? std::max<std::int64_t>(0, allowance() - *played) : 1;
    if (left == 0) {
        scratchView_->setCanScatch(false);
        lockedReason_ = kComeTomorrowText;
    }
    if (isWin_) {
        // A win returns here without asking for the next card; that happens once the claim dialog
        // is confirmed or cancelled.
        lottery::claimWonPrize(playCounted_, weak_from_this(), [this] { openClaimDialog(); });
        return;
    }
    const std::string lost = !playCounted_ ? platform::format(kLostUncountedText, resultLabel_->text())
                             : played
                                 ? platform::format(kLostText, resultLabel_->text(), std::to_string(left))
                                 : platform::format(kLostLeftUnknownText, resultLabel_->text());
    // The number left is captured by value, so the button acts on the same number the message was
    // built from. The next card replaces the result only after the person has closed the message.
    showMessage(lost, [this, left] {
        if (left != 0) {
            checkLotteryAction();
            return;
        }
        lockForTheDay();
        showMessage(kComeTomorrowText);
    });
}

void Roulette_LotteryLayout2ViewController::openClaimDialog() {
    auto dialog = SubmitAlertView::create(
        std::string(lottery::kDefaultClaimPrompt),
        platform::format(kWonHeadline, platform::stringForKey(awardInfo_, "name")), this);
    // Only a weak reference is kept, so the page does not prolong the dialog's life; the
    // destructor uses it to detach a dialog that is still open.
    claimDialog_ = dialog;
    dialog->show();
}

void Roulette_LotteryLayout2ViewController::submitAlertViewConfirm(SubmitAlertView& /*alertView*/,
                                                                   const Dictionary& info) {
    sendAwardRecord(info);
}

// Giving up the claim sends nothing to the server and goes straight on to the next card or the
// lock.
void Roulette_LotteryLayout2ViewController::submitAlertViewCancel(SubmitAlertView& /*alertView*/) {
    checkLotteryAction();
}

// A claim the server did not accept says why before the next card.
void Roulette_LotteryLayout2ViewController::sendAwardRecord(const Dictionary& info) {
    showLoading();
    // The prize's id comes from awardInfo_, so the claim must be put together before another
    // draw's reply replaces it. The dialog's "mobile" entry travels as "phone".
    sendRequest(
        lottery::kClaimAction,
        lottery::withDeviceToken({{"drawPrizeId", platform::stringForKey(awardInfo_, "id")},
                                  {"phone", platform::stringForKey(info, "mobile")},
                                  {"name", platform::stringForKey(info, "name")}}),
        [this](const Dictionary& reply) {
            hideLoading();
            if (platform::integerForKey(reply, "status") == 1) {
                checkLotteryAction();
                return;
            }
            showMessage(lottery::claimOutcomeText(reply), [this] { checkLotteryAction(); });
        },
        [](const platform::HttpError& /*error*/) {
            hideLoading();
            screens::showLoadErrorAlert();
        });
}

}  // namespace vorn
