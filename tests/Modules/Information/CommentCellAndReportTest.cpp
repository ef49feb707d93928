/*
 * Checks the comment cell by itself and the form that reports a comment. The cell tests hand
 * records to a bare cell and read back its frames, texts and delegate calls. The form tests go the
 * whole way: arrange the server's reply, open the form, choose a reason, submit, let it settle,
 * then read the recorded request and the alert. The reply must be in place before submission,
 * since an answered report shows the reply's own text.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController.h"
#include "Classes/Screens/QuonDiscussListCell.h"
#include "tests/Modules/Information/InformationTest.h"

namespace vorn::testing {
namespace {

using information::QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController;

constexpr const char* kReportAction = "tabs_sendComplaint.action";

class CommentCellAndReportTest : public InformationTest {
  protected:
    // Without the entry the form gets neither title nor tab id, and its request then leaves out
    // customizetabId. The comment id is set in both cases, before the view is asked for.
    std::shared_ptr<QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController> openReport(
        const std::string& className, bool withEntry = true) {
        auto screen = showScreen<QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController>(
            className, [withEntry](QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController& shown) {
                if (withEntry) {
                    shown.setControllerInfo({{"Title", "资讯"}, {"TabId", "77"}});
                }
                shown.setCommentId("501");
            });
        screen->view();
        return screen;
    }
    // Goes through the button's event, so its wiring to the form is tested too; the later tests
    // call the form's actions directly.
    static void tap(platform::Button& button) { button.sendActions(platform::ControlEvent::TouchUpInside); }
};

// The row is as high as its content: comment, photo when there is one, the author line and the separator.
TEST_F(CommentCellAndReportTest, ACommentCellSizesItselfToItsRecord) {
    QuonDiscussListCell cell;
    const double commentTop = cell.contentLabel().frame().y();
    struct Case {
        Dictionary pic;
        bool photo;
    };
    // Null, empty and blank names mean no photo. One cell serves all four records, so each layout
    // must be worked out afresh.
    for (const Case& c : {Case{nullptr, false}, Case{"", false}, Case{"  ", false}, Case{"c.png", true}}) {
        SCOPED_TRACE(c.pic.dump());
        cell.setDataInfo({{"comment", "好茶"}, {"pic", c.pic}, {"createDate", "2026-03-01"}});
        const double comment = cell.contentLabel().frame().height();
        const double time = cell.timeLabel().frame().height();
        EXPECT_EQ(cell.photoView().isHidden(), !c.photo);
        // With the comment at y 5 and 20 high, the time line is at 5 + 20 + 2 = 27, or 112 lower,
        // at 139, under a photo.
        EXPECT_EQ(cell.timeLabel().frame().y(), commentTop + comment + 2 + (c.photo ? 110 + 2 : 0));
        // The 6 is the gap of 2 above the time line and 4 below it; a photo adds its 110 and one
        // more gap of 2.
        EXPECT_EQ(cell.frame().height(), commentTop + comment + time + (c.photo ? 110 + 8 : 6));
    }
}

// A reused cell never keeps the author of the record it showed before; the place needs a known location.
TEST_F(CommentCellAndReportTest, ACommentCellShowsAuthorTimeAndPlace) {
    QuonDiscussListCell cell;
    knowsLocation_ = true;
    cell.setDataInfo(
        {{"comment", "a"}, {"memberVO", {{"surname", "王"}}}, {"createDate", "昨天"}, {"address", "杭州"}});
    EXPECT_EQ(cell.userLabel().text(), "来自王");
    EXPECT_EQ(cell.timeLabel().text(), "昨天");
    EXPECT_EQ(cell.cityLabel().text(), "杭州");

    knowsLocation_ = false;
    // The address is there but the location isn't known, so the place reads 未知.
    cell.setDataInfo({{"comment", "b"}, {"memberVO", nullptr}, {"address", "杭州"}});
    EXPECT_EQ(cell.userLabel().text(), "");
    EXPECT_EQ(cell.cityLabel().text(), "未知");
}

TEST_F(CommentCellAndReportTest, TheCellReportsItsTapsToItsDelegate) {
    struct Taps : QuonDiscussListCellDelegate {
        void imageButtonClick(QuonDiscussListCell&, int tag) override { photoTags.push_back(tag); }
        void quonDiscussListCell(QuonDiscussListCell&) override { ++reports; }
        std::vector<int> photoTags;
        int reports = 0;
    } taps;
    QuonDiscussListCell cell;
    cell.setTag(103);
    cell.reportButtonAction();  // no delegate yet: nothing
    // The cell gets a plain pointer; taps is declared before it and so outlives it.
    cell.setDelegate(&taps);
    cell.imageButtonAction();
    cell.reportButtonAction();
    EXPECT_EQ(taps.photoTags, std::vector<int>{103});
    // One, not two: the tap made before there was a delegate is not kept for later.
    EXPECT_EQ(taps.reports, 1);
}

// Each of the four names opens the same form; only the post's screen titles itself.
TEST_F(CommentCellAndReportTest, TheReportSendsTheChosenReason) {
    for (const char* name : {"QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController", "ReportViewController",
                             "QuonforumLayout1ReportViewController", "CircleLayout1ReportViewController"}) {
        SCOPED_TRACE(name);
        serve(kReportAction, {{"status", "1"}, {"result", "举报成功"}});
        // Requests pile up over the loop, so the count before submission is the index of this
        // pass's own request: 0 in the first pass, 1 in the second.
        const std::size_t asked = requestsOf(kReportAction).size();
        const auto screen = openReport(name);
        // The post's screen titles itself; the others take the title their opener gives.
        EXPECT_EQ(screen->title(), std::string(name) == "ReportViewController" ? "举报" : "资讯");

        // The later choice replaces the earlier: only the entry at index 0 stays visible, and the
        // text of that label is what gets sent.
        tap(*screen->reasonButtons()[2]);
        tap(*screen->reasonButtons()[0]);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(screen->array()[i]->isHidden(), i != 0);
        }
        tap(screen->submitButton());
        settle();

        const RecordedRequest request = requestsOf(kReportAction).at(asked);
        EXPECT_EQ(request.queryValue("reason"), screen->reasonLabels()[0]->text());
        EXPECT_EQ(request.queryValue("commentId"), "501");
        EXPECT_EQ(request.queryValue("customizetabId"), "77");
        EXPECT_EQ(request.queryValue("token"), "tok_1001");
        EXPECT_EQ(request.query.count("memberId"), 0u);  // the opener set none
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), "举报成功");
        EXPECT_EQ(visibleAlert()->tag(),
                  QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController::kAcceptedAlertTag);
    }
}

TEST_F(CommentCellAndReportTest, AnAcceptedReportLeavesWhenItsMessageCloses) {
    // Here status is the number 1, in the test above it was the text "1"; both count as accepted.
    serve(kReportAction, {{"status", 1}, {"result", "ok"}});
    // A screen underneath gives the report something to return to when it leaves.
    registerScreen<VornBaseViewController>("Below");
    const auto below = showScreen<VornBaseViewController>("Below");
    auto report = std::make_shared<QuonPhoto_H_Info_Tab_Level2Layout1ReportViewController>();
    navigation_->pushViewController(report, false);
    report->view();
    // Reason tags start at 10, so 13 is the fourth reason.
    report->reportTypeAction(13);
    report->submitAction();
    settle();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_TRUE(visibleAlert()->tapButton("确定"));
    settle();
    EXPECT_EQ(topScreen(), below.get());
}

TEST_F(CommentCellAndReportTest, ARefusedOrFailedReportKeepsTheScreenAndTheReason) {
    const auto screen = openReport("ReportViewController", /*withEntry=*/false);
    screen->submitAction();  // no reason yet
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "请选择举报原因");
    EXPECT_TRUE(visibleAlert()->tapButton("确定"));
    EXPECT_TRUE(requestsOf(kReportAction).empty());

    // No reason is chosen again after this, so the two submissions below and the last check rely
    // on the form keeping it: tag 11 is label 1.
    screen->reportTypeAction(11);
    serve(kReportAction, {{"status", 0}, {"result", "已举报过"}});
    screen->submitAction();
    settle();
    EXPECT_EQ(requestsOf(kReportAction).at(0).query.count("customizetabId"), 0u);
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "已举报过");
    EXPECT_TRUE(visibleAlert()->tapButton("确定"));
    EXPECT_EQ(topScreen(), screen.get());

    fail(kReportAction);
    screen->submitAction();
    settle();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), "加载失败");
    EXPECT_EQ(screen->reason(), screen->reasonLabels()[1]->text());
}

}  // namespace
}  // namespace vorn::testing
