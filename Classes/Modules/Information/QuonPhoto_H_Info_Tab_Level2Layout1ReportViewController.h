// The report screen: the member picks one of five reasons and submits it with the id of the reported
// item and a member id. One behaviour under four class names (articles and comments, posts, forum
// topics, circle posts); only the post's screen titles itself.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/UI/ScrollView.h"

namespace vorn::information {

class QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController : public VornBaseViewController,
                                                               public ReportReceiver {
  public:
    static constexpr int kFirstReasonTag = 10;
    static constexpr int kAcceptedAlertTag = 650;

    void setCommentId(const std::string& commentId) override { commentId_ = commentId; }
    void setMemberId(const std::string& memberId) override { memberId_ = memberId; }
    const std::optional<std::string>& commentId() const { return commentId_; }
    const std::optional<std::string>& memberId() const { return memberId_; }
    // The chosen reason's text; none until one is chosen.
    const std::optional<std::string>& reason() const { return reason_; }
    // A report is on its way; submitting does nothing until it is answered.
    bool isReporting() const { return reporting_; }

    void initView();
    // A reason row was tapped: its tag chooses the reason.
    void reportTypeAction(int tag);
    // Shows the mark of reason `index` (0-4) alone.
    void changeTypeStates(std::size_t index);
    // Sends the chosen reason, unless a report is already on its way.
    void submitAction();

    platform::ScrollView& contentView() const { return *contentView_; }
    platform::View& containView() const { return *containView_; }
    const std::array<std::shared_ptr<platform::Label>, 5>& reasonLabels() const { return reasonLabels_; }
    // The selection marks, in reason order.
    const std::array<std::shared_ptr<platform::Label>, 5>& array() const { return marks_; }
    const std::array<std::shared_ptr<platform::Button>, 5>& reasonButtons() const { return reasonButtons_; }
    platform::Button& submitButton() const { return *submitButton_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    void didReply(const platform::Dictionary& reply);

    std::optional<std::string> commentId_;
    std::optional<std::string> memberId_;
    std::optional<std::string> reason_;
    bool reporting_ = false;
    std::shared_ptr<platform::ScrollView> contentView_;
    std::shared_ptr<platform::View> containView_;
    std::array<std::shared_ptr<platform::Label>, 5> reasonLabels_;
    std::array<std::shared_ptr<platform::Label>, 5> marks_;
    std::array<std::shared_ptr<platform::Button>, 5> reasonButtons_;
    std::shared_ptr<platform::Button> submitButton_;
};

// The supply-and-demand post's report screen, titled "举报" from the start.
class ReportViewController : public QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController {
  public:
    ReportViewController() { setTitle("举报"); }
};

class QuonforumLayout1ReportViewController : public QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController {};
class CircleLayout1ReportViewController : public QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController {};

}  // namespace vorn::information
