// The wheel lottery (layout 1): a prize wheel over the prize description and the draw rules. Every time
// it shows, it fetches the activity; the wheel's start button draws once against the server within the
// day's allowance and turns the wheel to the prize drawn; a won prize opens the claim dialog, whose
// name and number go to the server.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Modules/Lottery/CustomCircleView.h"
#include "Classes/Modules/Lottery/InstructionPanels.h"
#include "Classes/Modules/Lottery/SubmitAlertView.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

class VornLotteryDao;

class Roulette_LotteryLayout1ViewController : public VornBaseViewController,
                                              public CustomCircleViewDelegate,
                                              public SubmitAlertViewDelegate {
  public:
    ~Roulette_LotteryLayout1ViewController() override;

    void initData();
    void refreshView();
    void lotteryAction(const std::string& activityId);
    static void creatMessageAlert(const std::string& message);

    // --- The wheel and the claim dialog -------------------------------------------------------------
    void customCircleViewStartRotation() override;
    void customCircleViewFinishRotation(int index) override;
    void submitAlertViewConfirm(SubmitAlertView& alertView, const platform::Dictionary& info) override;

    const platform::Dictionary& drawDit() const { return drawDit_; }
    std::int64_t attendTimes() const { return attendTimes_; }
    bool isWin() const { return isWin_; }
    CustomCircleView* circleView() const { return circleView_.get(); }
    platform::ScrollView& contentScrollView() { return *contentScrollView_; }
    platform::View& contentView() { return *contentView_; }
    platform::Label& pastLabel() { return *pastLabel_; }
    lottery::InstructionPanels& panels() { return *panels_; }
    // The claim dialog while it is open.
    std::shared_ptr<SubmitAlertView> claimDialog() const { return claimDialog_.lock(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  private:
    std::string activityId() const;
    std::string playCountKey() const;
    void showActivity(const platform::Dictionary& reply);
    void showDraw(const platform::Dictionary& reply);
    void showClaimResult(const platform::Dictionary& reply);
    void openClaimDialog(const std::string& prizeName);
    void removeWheel();
    std::optional<std::string> claimPrompt() const;
    std::optional<std::string> playRefusal();

    VornLotteryDao* lotteryDao_ = nullptr;
    std::string customizeTabId_;
    platform::Dictionary drawDit_ = platform::Dictionary::object();
    std::int64_t attendTimes_ = 0;
    std::int64_t reason_ = 0;
    platform::Dictionary nameArray_ = platform::Dictionary::array();
    platform::Dictionary lastDraw_ = platform::Dictionary::object();
    std::string drawPrizeId_;
    bool isWin_ = false;
    // Whether the last draw was counted among the day's plays; false when the count could not be kept.
    bool playCounted_ = true;
    std::shared_ptr<platform::ScrollView> contentScrollView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::Label> pastLabel_;
    std::shared_ptr<CustomCircleView> circleView_;
    std::unique_ptr<lottery::InstructionPanels> panels_;
    std::weak_ptr<SubmitAlertView> claimDialog_;
};

}  // namespace vorn
