/*
 * Drives a twenty-row list through the console's drag command and checks both what the command
 * reports and what the list asks of its delegate. The fixture writes the band's texts, builds the
 * screen and shows it; the list exists once the view has loaded, and the first test then uses it
 * directly. The screen only counts the refresh and load-more requests, so a refresh stays in
 * progress until the test calls reloadTableData.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Classes/Widgets/VornSimpleTableView.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "tests/Runtime/ConsoleFixture.h"

namespace vorn::runtime {
namespace {

using namespace vorn::platform;

// A screen listing twenty rows through the list widget, on pages 1 of 3; it ends a refresh when told.
class ListScreen : public ViewController, public VornSimpleTableViewDelegate {
  public:
    ListScreen() {
        for (int i = 0; i < 20; ++i) {
            rows_.push_back({{"title", "茶 " + std::to_string(i)}});
        }
    }

    void viewDidLoad() override {
        list = std::make_shared<VornSimpleTableView>(Rect(0, 0, 320, 400));
        list->setDelegate(this);
        list->setHeight(400);
        list->enableReloadMore(true);
        list->setPageInfo(1, 3);
        view()->addSubview(list);
    }

    // Hands out a pointer into the screen itself, so it is valid only as long as the screen lives.
    Dictionary* arrayOfTableView(VornSimpleTableView&) override { return &rows_; }
    void reloadDataOfTableView(VornSimpleTableView&) override { ++refreshes; }
    void reloadMoreDataOfTableView(VornSimpleTableView&) override { ++loadMores; }
    std::shared_ptr<TableViewCell> cellForRowAtIndex(VornSimpleTableView&, int index) override {
        auto cell = std::make_shared<TableViewCell>();
        cell->textLabel().setText(stringForKey(rows_[index], "title"));
        return cell;
    }
    double heightForRowAtIndex(VornSimpleTableView&, int) override { return 44; }

    std::shared_ptr<VornSimpleTableView> list;
    int refreshes = 0;
    int loadMores = 0;

  private:
    Dictionary rows_ = Dictionary::array();
};

class ListConsoleTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        // Written before useBundle and before the screen is built, so the texts are in place when
        // the list looks them up.
        writePropertyList(bundle_.file("multilanguage-chn_simplify.plist"),
                          {{"UPDATE_PULL_STRING", "下拉可以刷新"},
                           {"UPDATE_REFRESH_STRING", "松开即可刷新"},
                           {"UPDATE_REFRESHING_STRING", "正在刷新..."},
                           {"UPDATE_DRAG_STRING", "上拉加载更多"},
                           {"UPDATE_TIME_STRING_TEMPLATE", "最后更新: %@"}});
        useBundle(bundle_.path());
        screen_ = std::make_shared<ListScreen>();
        showInKeyWindow(screen_);
    }

    std::shared_ptr<ListScreen> screen_;
};

TEST_F(ListConsoleTest, APullShowsTheRefreshBandUntilTheScreenHasReloaded) {
    // The finger going down 80 takes the offset to -80; the list then settles at -60 rather than
    // 0, which keeps the band in view while the refresh runs.
    EXPECT_EQ(run("drag 0 80"), "dragged the TableView: released at 0,-80, rests at 0,-60\n");
    EXPECT_EQ(screen_->refreshes, 1);
    const std::string refreshing = run("screen");
    EXPECT_NE(refreshing.find("\"正在刷新...\""), std::string::npos) << refreshing;
    EXPECT_NE(refreshing.find("\"最后更新: "), std::string::npos) << refreshing;
    EXPECT_EQ(run("drag 0 80"), "the TableView takes no touches now: nothing moved\n");

    screen_->list->reloadTableData();
    // Lets the band's animation run out, so that the next drag starts from 0 and ends at 30; a
    // start from the band's -60 would end at -30.
    clock().advance(Duration(VornSimpleTableView::kBandAnimationSeconds));
    EXPECT_EQ(run("drag 0 -30"), "dragged the TableView: released at 0,30, rests at 0,30\n");
    EXPECT_EQ(screen_->refreshes, 1);
}

TEST_F(ListConsoleTest, ADragPastTheEndLoadsTheNextPage) {
    // Twenty rows of 44 end 480 below the list's 400 points.
    EXPECT_EQ(run("drag 0 -541"), "dragged the TableView: released at 0,541, rests at 0,480\n");
    EXPECT_EQ(screen_->loadMores, 1);
    // Starts from the resting 480, so 60 more gives 540. No reloadTableData has run since the
    // first request, and the count stays at 1.
    EXPECT_EQ(run("drag 0 -60"), "dragged the TableView: released at 0,540, rests at 0,480\n");
    EXPECT_EQ(screen_->loadMores, 1);
    EXPECT_EQ(run("drag 1"),
              "error: drag needs two numbers: DX DY (the finger's movement; 0 80 pulls down), then where if "
              "you like\n");
}

}  // namespace
}  // namespace vorn::runtime
