/*
 * Lets the user pick one reason from a list and sends it as a report. A tap on a row carries its
 * tag to reportTypeAction, which moves the tick and stores the row's text; submitAction refuses to
 * go on without that text, then posts it with whatever ids and token are at hand. A flag blocks a
 * second submission until the reply or the failure clears it. Only an accepted report closes the
 * screen.
 */
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController.h"

#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/AlertView.h"

namespace vorn::information {
namespace {

constexpr const char* kReportAction = "tabs_sendComplaint.action";
// The reasons, in the order of their rows and tags. Every one must have text: an empty one cannot be
// submitted.
constexpr std::array<const char*, 5> kReasons = {"其他", "违反法律法规", "暴力或色情", "虚假信息",
                                                 "骚扰或广告"};
// The form's own layout.
constexpr double kMargin = 10;
constexpr double kRowHeight = 44;
constexpr double kMarkWidth = 30;
constexpr double kSubmitHeight = 40;

}  // namespace

void QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController::loadView() {
    VornBaseViewController::loadView();
    platform::View& root = *view();
    const double width = root.bounds().width();
    contentView_ = std::make_shared<platform::ScrollView>(root.bounds());
    // As tall as its rows: five of 44 make 220.
    containView_ = std::make_shared<platform::View>(
        platform::Rect{kMargin, kMargin, width - 2 * kMargin, kRowHeight * kReasons.size()});
    for (std::size_t i = 0; i < kReasons.size(); ++i) {
        const double top = kRowHeight * static_cast<double>(i);
        const double rowWidth = containView_->frame().width();
        reasonLabels_[i] = std::make_shared<platform::Label>(
            platform::Rect{kMargin, top, rowWidth - kMarkWidth, kRowHeight});
        reasonLabels_[i]->setText(kReasons[i]);
        marks_[i] = std::make_shared<platform::Label>(
            platform::Rect{rowWidth - kMarkWidth, top, kMarkWidth, kRowHeight});
        marks_[i]->setText("✔");
        marks_[i]->setHidden(true);
        // Covers the full row and is added after the label and the mark, so it lies above them and
        // a tap on either lands on the button.
        reasonButtons_[i] = std::make_shared<platform::Button>(platform::Rect{0, top, rowWidth, kRowHeight});
        // The tag is the row number plus a fixed start, which reportTypeAction subtracts again.
        // Both sides must use the same start.
        reasonButtons_[i]->setTag(kFirstReasonTag + static_cast<int>(i));
        reasonButtons_[i]->addTarget(this, platform::ControlEvent::TouchUpInside,
                                     [this](platform::Control& sender) { reportTypeAction(sender.tag()); });
        containView_->addSubview(reasonLabels_[i]);
        containView_->addSubview(marks_[i]);
        containView_->addSubview(reasonButtons_[i]);
    }
    // Follows the list's height: 10 + 220 + 20 puts the button at 250, and another reason would
    // push it down by 44.
    const double submitTop = containView_->frame().y() + containView_->frame().height() + 2 * kMargin;
    submitButton_ = std::make_shared<platform::Button>(
        platform::Rect{kMargin, submitTop, width - 2 * kMargin, kSubmitHeight});
    submitButton_->setTitle("提交");
    submitButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { submitAction(); });
    contentView_->addSubview(containView_);
    contentView_->addSubview(submitButton_);
    root.addSubview(contentView_);
}

void QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

void QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController::initView() {
    platform::Rect frame = contentView_->frame();
    // The scroll view was made as large as the root, so it is cut here to the height left between
    // the margins.
    frame.size.height = getViewFrameHeight() - getTopMargin() - getBottomMargin();
    contentView_->setFrame(frame);
    // Without clipping, the rows would draw over the rounded corners.
    containView_->setClipsToBounds(true);
    containView_->setCornerRadius(6);
    containView_->setBorderWidth(1);
    // Written with decimals because 2 / 3 in integers would be 0, which is black instead of light
    // grey.
    containView_->setBorderColor(platform::Color::white(2.0 / 3.0));
    const platform::Rect submit = submitButton_->frame();
    // Leaves 44 free under the button: 250 + 40 + 44 gives a content height of 334.
    contentView_->setContentSize({frame.width(), submit.y() + submit.height() + 44});
}

void QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController::reportTypeAction(int tag) {
    // Turns the tag back into a row, so the start plus 2 gives index 2, the third reason. Anything
    // outside 0 to 4 is ignored and the earlier choice stands.
    const int index = tag - kFirstReasonTag;
    if (index < 0 || index >= static_cast<int>(kReasons.size())) {
        return;
    }
    changeTypeStates(static_cast<std::size_t>(index));
    // The text shown is also what gets sent, so rewording a row changes the reason the server
    // receives.
    reason_ = reasonLabels_[static_cast<std::size_t>(index)]->text();
}

void QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController::changeTypeStates(std::size_t index) {
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        // Hides every mark except the chosen one, which keeps the choice single without
        // remembering the previous row.
        marks_[i]->setHidden(i != index);
    }
}

void QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController::submitAction() {
    // Further taps are dropped while a report is on its way, so one report is not sent twice.
    if (reporting_) {
        return;
    }
    if (!reason_ || reason_->empty()) {
        screens::showMessageAlert("请选择举报原因");
        return;
    }
    platform::Dictionary params = {{"reason", *reason_}};
    // Ids that are not set are left out of the request altogether, not sent as empty text.
    if (commentId_) {
        params["commentId"] = *commentId_;
    }
    if (memberId_) {
        params["memberId"] = *memberId_;
    }
    // The key changes on the way out, from "TabId" to "customizetabId". An id that is not text,
    // such as a number, is left out.
    if (const platform::Dictionary& tabId = platform::valueForKey(controllerInfo(), "TabId");
        tabId.is_string()) {
        params["customizetabId"] = tabId;
    }
    if (const std::optional<std::string> token = screens::ScreenContext::shared().requestToken()) {
        params["token"] = *token;
    }
    progressHUD()->show("提交中");
    // Set before the request goes out, so that a callback that clears it cannot be overwritten
    // afterwards.
    reporting_ = true;
    sendRequest(
        kReportAction, std::move(params), [this](const platform::Dictionary& reply) { didReply(reply); },
        [this](const platform::HttpError& /*error*/) {
            // Reopens the form for another try; the chosen reason and its tick are untouched.
            reporting_ = false;
            progressHUD()->dismiss();
            screens::showLoadErrorAlert();
        });
}

// An accepted report leaves the screen once its message is closed; a refused one keeps the screen and
// the chosen reason.
void QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController::didReply(const platform::Dictionary& reply) {
    reporting_ = false;
    auto alert = std::make_shared<platform::AlertView>("", platform::stringForKey(reply, "result"), nullptr,
                                                       screens::languageText("CONFIRM_STRING"));
    // Any status other than 1 gets the same alert with the server's message but no handler, so
    // closing it leaves the user on the form.
    if (platform::integerForKey(reply, "status") == 1) {
        alert->setTag(kAcceptedAlertTag);
        // Holds the screen weakly, so an open alert does not keep it alive. If the screen has gone
        // by the time the alert is closed, the lock gives null and nothing is popped.
        alert->setHandler([screen = weak_from_this()](platform::AlertView& /*alert*/, int /*index*/) {
            if (auto shown = std::dynamic_pointer_cast<VornBaseViewController>(screen.lock())) {
                shown->popController();
            }
        });
    }
    alert->show();
    progressHUD()->dismiss();
}

}  // namespace vorn::information
