// The scratch-card lottery (layout 2): a picture on top, a scratch card over the prize's name and the
// prize description and draw rules. The draw comes before the play: while the activity runs and a play is
// allowed today, the page draws once against the server and writes the prize's name under a grey cover
// that the user scratches away. Enough scratched, the result is told; a real prize opens the claim
// dialog; then the next card is drawn while plays remain today, else the card stays locked.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Modules/Lottery/InstructionPanels.h"
#include "Classes/Modules/Lottery/STScratchView.h"
#include "Classes/Modules/Lottery/SubmitAlertView.h"
#include "Classes/Modules/Lottery/VornEventScrollView.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/UI/Label.h"

namespace vorn {

class VornLotteryDao;

class Roulette_LotteryLayout2ViewController : public VornBaseViewController,
                                              public STScratchViewDelegate,
                                              public SubmitAlertViewDelegate {
  public:
    ~Roulette_LotteryLayout2ViewController() override;

    void initActivityData();
    void refreshData();
    void checkLotteryAction();
    void initAwardData();
    void setResult(const std::optional<std::string>& name);
    void sendAwardRecord(const platform::Dictionary& info);

    // --- The card and the claim dialog --------------------------------------------------------------
    void showScratchViewSuccess() override;
    void touchScratchViewBegin(bool canScratch) override;
    void submitAlertViewConfirm(SubmitAlertView& alertView, const platform::Dictionary& info) override;
    void submitAlertViewCancel(SubmitAlertView& alertView) override;

    const platform::Dictionary& activityInfo() const { return activityInfo_; }
    const platform::Dictionary& awardInfo() const { return awardInfo_; }
    bool isWin() const { return isWin_; }
    VornEventScrollView& contentScrollView() { return *contentScrollView_; }
    STScratchView& scratchView() { return *scratchView_; }
    platform::Label& resultLabel() { return *resultLabel_; }
    platform::View& topBgView() { return *topBgView_; }
    platform::View& bgView() { return *bgView_; }
    VornImageView& topImageView() { return *topImageView_; }
    lottery::InstructionPanels& panels() { return *panels_; }
    std::shared_ptr<SubmitAlertView> claimDialog() const { return claimDialog_.lock(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  private:
    std::string activityId() const;
    std::string playCountKey() const;
    std::int64_t allowance() const;
    // An alert with the message whose button, besides closing it, runs `then` while the page lives.
    void showMessage(const std::string& message, std::function<void()> then = {});
    void hideCard();
    // A fresh cover reading `cover` over an empty name; the card takes no scratching, and a touch on it
    // hears `reason` again.
    void lockCard(const std::string& cover, const std::string& reason);
    // After the day's last card: the cover and the words of a card locked until tomorrow.
    void lockForTheDay();
    void showDrawRefused(const std::string& reason);
    void openClaimDialog();

    VornLotteryDao* lotteryDao_ = nullptr;
    platform::Dictionary activityInfo_ = platform::Dictionary::object();
    platform::Dictionary awardInfo_ = platform::Dictionary::object();
    bool isWin_ = false;
    // Whether the card's draw was counted among the day's plays; false when the count could not be kept.
    bool playCounted_ = true;
    // What a touch on the locked card is told.
    std::string lockedReason_;
    std::shared_ptr<VornEventScrollView> contentScrollView_;
    std::shared_ptr<platform::View> topView_;
    std::shared_ptr<platform::View> topBgView_;
    std::shared_ptr<VornImageView> topImageView_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::Label> resultLabel_;
    std::shared_ptr<STScratchView> scratchView_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::View> hideView_;
    std::shared_ptr<platform::Label> tagNameLabel_;
    std::unique_ptr<lottery::InstructionPanels> panels_;
    std::weak_ptr<SubmitAlertView> claimDialog_;
};

}  // namespace vorn
