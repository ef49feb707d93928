#include <gtest/gtest.h>

#include <sstream>

#include "Classes/Screens/RowTitles.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/TouchResponder.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/Window.h"
#include "tests/Runtime/ConsoleFixture.h"

namespace vorn::runtime {
namespace {

using namespace vorn::platform;

// An article list: thirty rows under a banner of three pages that scrolls sideways in the table's
// header, and a "Pay" button on top of the list's middle.
class ArticleList : public ViewController, public TableViewDataSource, public screens::RowTitles {
  public:
    void viewDidLoad() override {
        table = std::make_shared<TableView>(Rect(0, 0, 320, 400));
        banner = std::make_shared<ScrollView>(Rect(0, 0, 320, 100));
        banner->setContentSize({960, 100});
        banner->setPagingEnabled(true);
        table->setTableHeaderView(banner);
        table->setDataSource(this);
        view()->addSubview(table);
    }
    int numberOfRows(TableView&, int) override { return 30; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath indexPath) override {
        auto cell = std::make_shared<TableViewCell>();
        cell->textLabel().setText(titleOfRow(indexPath));
        return cell;
    }
    std::string titleOfRow(IndexPath indexPath) const override {
        return "文章 " + std::to_string(indexPath.row);
    }

    std::shared_ptr<TableView> table;
    std::shared_ptr<ScrollView> banner;
};

class GestureConsoleTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        list_ = std::make_shared<ArticleList>();
        list_->setTitle("文章");
        navigation_ = std::make_shared<NavigationController>(list_);
        showInKeyWindow(navigation_);
    }

    std::shared_ptr<AlertView> showAlert() {
        auto alert = std::make_shared<AlertView>("温馨提示", "是否即刻查看", nullptr, "取消",
                                                 std::vector<std::string>{"确定"});
        alert->setHandler([this](AlertView&, int index) { answered_ = index; });
        alert->show();
        console_.reportEvents();  // "raised ...", told at once at a terminal
        return alert;
    }

    std::shared_ptr<ArticleList> list_;
    std::shared_ptr<NavigationController> navigation_;
    int answered_ = -1;
};

TEST_F(GestureConsoleTest, ScrollingMovesTheListNotTheBannerInItsHeader) {
    EXPECT_EQ(run("scroll 0 200"), "scrolled the TableView to 0,200\n");
    EXPECT_EQ(list_->banner->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(run("drag 0 100"), "dragged the TableView: released at 0,100, rests at 0,100\n");
    // A finger put on the banner moves the banner.
    run("scroll 0 -100");
    const Rect banner = list_->banner->convertRect(list_->banner->bounds(), nullptr);
    const std::string at = " at 160 " + formatNumber(banner.midY());
    EXPECT_EQ(run("scroll 320 0" + at), "scrolled the ScrollView to 320,0\n");
    EXPECT_EQ(run("scroll 0 5 文章 3"), "scrolled the TableView to 0,5\n");
    EXPECT_EQ(run("scroll 0 5 at 1 2 3"), "error: at needs two numbers: X Y (points of the window)\n");
}

// A row not yet scrolled into view (its cell not made) and a view scrolled out of sight are refused with
// where they lie and the scroll that brings them into view, which then lets the tap through; a view of
// the banner's next page names the banner to scroll (the list is the scroll view `scroll` moves alone).
TEST_F(GestureConsoleTest, ARowOrViewOutOfViewIsRefusedWithTheScrollThatBringsItIntoView) {
    // The list shows 64 to 464 of the window; row 20 lies from 100 + 20 * 44 under the banner.
    EXPECT_EQ(run("tap 文章 20"), "error: \"文章 20\" lies below the visible part: scroll 0 624 first\n");
    EXPECT_EQ(run("scroll 0 624"), "scrolled the TableView to 0,624\n");
    EXPECT_EQ(run("tap 文章 20"), "tapped \"文章 20\"\n");
    EXPECT_EQ(run("tap 文章 0"), "error: \"文章 0\" lies above the visible part: scroll 0 -524 first\n");
    EXPECT_EQ(run("tap 文章 3"), "error: \"文章 3\" lies above the visible part: scroll 0 -392 first\n");
    EXPECT_EQ(run("tap 文章 99"), "error: no visible view shows \"文章 99\"\n");
    run("scroll 0 -624");

    auto nextPage = std::make_shared<Label>(Rect(330, 10, 100, 20));
    nextPage->setText("下一页的标题");
    list_->banner->addSubview(nextPage);
    const std::string refused = run("tap 下一页的标题");
    EXPECT_EQ(
        refused,
        "error: \"下一页的标题\" lies to the right of the visible part: scroll 320 0 at 160 114 first\n");
    EXPECT_EQ(run("scroll 320 0 at 160 114"), "scrolled the ScrollView to 320,0\n");
    EXPECT_EQ(run("tap 下一页的标题"),
              "tapped the Label \"下一页的标题\", which takes no touch: nothing happened\n");
}

// Between two commands the screen changes by itself (a banner's timer turns its page and its caption):
// a text the last `screen` showed that no view shows any more is refused with what its view shows now.
TEST_F(GestureConsoleTest, ATextTheLastScreenShowedThatChangedSinceIsRefusedWithWhatShowsNow) {
    auto caption = std::make_shared<Label>(Rect(13, 70, 220, 21));
    caption->setText("春茶上市");
    list_->table->tableHeaderView()->addSubview(caption);
    EXPECT_NE(run("screen").find("Label (13,70,220,21) \"春茶上市\" at (13,134,220,21)\n"),
              std::string::npos);
    caption->setText("茶具展");  // the banner's next page
    EXPECT_EQ(run("tap 春茶上市"),
              "error: no visible view shows \"春茶上市\": the Label at (13,134,220,21) showed it in the last "
              "screen and shows \"茶具展\" since\n");
    EXPECT_EQ(run("tap 茶具展"), "tapped the Label \"茶具展\", which takes no touch: nothing happened\n");
    EXPECT_EQ(run("tap 新品"), "error: no visible view shows \"新品\"\n");
}

// `wait until` notes what shows as `screen` does: a text it found that no view shows by the time a gesture
// names it is refused with what its view shows now.
TEST_F(GestureConsoleTest, ATextWaitUntilFoundThatChangedSinceIsRefusedWithWhatShowsNow) {
    auto caption = std::make_shared<Label>(Rect(13, 70, 220, 21));
    caption->setText("湖滨店");
    list_->table->tableHeaderView()->addSubview(caption);
    EXPECT_EQ(run("wait until 湖滨店 1"), "\"湖滨店\" showed after 0.0 s\n");
    caption->setText("龙井村店");  // the banner's next page
    EXPECT_EQ(
        run("tap 湖滨店"),
        "error: no visible view shows \"湖滨店\": the Label at (13,134,220,21) showed it when wait until "
        "found it and shows \"龙井村店\" since\n");
}

// A pad over the list that follows the finger, as a scratch card does.
class Pad : public View, public TouchResponder {
  public:
    using View::View;
    void touchBegan(const TouchLocation& touch) override { places.push_back(touch.location); }
    void touchMoved(const TouchLocation& touch) override { places.push_back(touch.location); }
    std::vector<Point> places;
};

TEST_F(GestureConsoleTest, ADragOnAViewThatFollowsTheFingerStrokesItPointByPoint) {
    auto pad = std::make_shared<Pad>(Rect(0, 300, 320, 40));
    list_->view()->addSubview(pad);
    const std::string y = formatNumber(pad->convertRect(pad->bounds(), nullptr).midY());
    EXPECT_EQ(run("drag 10 0 at 5 " + y), "stroked the View from 5," + y + " to 15," + y + "\n");
    ASSERT_EQ(pad->places.size(), 11U);  // the landing, then a move at every point of the ten
    EXPECT_EQ(pad->places.front(), (Point{5, 20}));
    EXPECT_EQ(pad->places.back(), (Point{15, 20}));
    EXPECT_EQ(list_->table->contentOffset(), (Point{0, 0}));
}

// A text is shown only where a person can read it: a row of which a sliver lies in sight, its line of
// text scrolled away or under a bar drawn over it, shows no text. `wait until` does not find it and a tap
// is refused, with the scroll that brings it into view.
TEST_F(GestureConsoleTest, ASliverOfARowWhoseTextIsOutOfSightShowsNoText) {
    auto menu = std::make_shared<ScrollView>(Rect(0, 100, 320, 100));
    menu->setContentSize({320, 400});
    int opened = 0;
    auto row = std::make_shared<Button>(Rect(0, 90, 320, 44));  // 10 points of it in sight
    row->setTitle("通知");
    row->addTarget(this, ControlEvent::TouchUpInside, [&opened](Control&) { ++opened; });
    menu->addSubview(row);
    auto sliver = std::make_shared<Label>(Rect(0, 1, 320, 44));  // under the bar but for its last 2 points
    sliver->setText("扫一扫");
    auto bar = std::make_shared<View>(Rect(0, 0, 320, 43));
    bar->setBackgroundColor(Color::white());
    list_->view()->addSubview(menu);
    list_->view()->addSubview(sliver);
    list_->view()->addSubview(bar);

    EXPECT_EQ(run("wait until 通知 0"), "error: \"通知\" did not show within 0 s\n");
    EXPECT_EQ(run("tap 通知"), "error: \"通知\" lies below the visible part: scroll 0 34 at 160 214 first\n");
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(run("wait until 扫一扫 0"), "error: \"扫一扫\" did not show within 0 s\n");
    const std::string covered = run("tap 扫一扫");
    EXPECT_EQ(covered.rfind("error: \"扫一扫\" is covered by View (0,0,320,43)", 0), 0U) << covered;

    run("scroll 0 34 at 160 214");
    EXPECT_EQ(run("wait until 通知 0"), "\"通知\" showed after 0.0 s\n");
    EXPECT_EQ(run("tap 通知"), "tapped \"通知\"\n");
    EXPECT_EQ(opened, 1);
}

// Whatever a drag moves, a swipe over it moves: a paging gallery turns one page that way, a pad that
// follows the finger is stroked. What no drag sideways moves (the list) answers nothing.
TEST_F(GestureConsoleTest, ASwipeMovesWhatADragThatWayMoves) {
    auto gallery = std::make_shared<ScrollView>(Rect(0, 0, 320, 200));
    gallery->setContentSize({960, 200});
    gallery->setPagingEnabled(true);
    auto pad = std::make_shared<Pad>(Rect(0, 300, 320, 40));
    auto caption = std::make_shared<Label>(Rect(100, 10, 120, 20));
    caption->setText("刮奖区域");
    pad->addSubview(caption);
    list_->view()->addSubview(gallery);
    list_->view()->addSubview(pad);

    EXPECT_EQ(run("swipe left"), "swiped left\n");
    EXPECT_EQ(gallery->contentOffset(), (Point{320, 0}));
    EXPECT_EQ(run("swipe left at 160 200"), "swiped left\n");
    EXPECT_EQ(gallery->contentOffset(), (Point{640, 0}));
    EXPECT_EQ(run("swipe left at 160 200"), "swiped left\n");  // the last page: it bounces back
    EXPECT_EQ(gallery->contentOffset(), (Point{640, 0}));
    EXPECT_EQ(run("swipe right at 160 200"), "swiped right\n");
    EXPECT_EQ(gallery->contentOffset(), (Point{320, 0}));

    EXPECT_EQ(run("swipe right 刮奖区域"), "swiped right\n");
    ASSERT_EQ(pad->places.size(), 101U);  // the landing, then a move at every point of the hundred
    EXPECT_EQ(pad->places.back().x - pad->places.front().x, 100);
    EXPECT_EQ(run("swipe left at 160 300"), "nothing answers a swipe left\n");
    EXPECT_EQ(list_->table->contentOffset(), (Point{0, 0}));
}

// A slideshow's page hears the raw touches of a tap and hides or shows its bars: the answer says so,
// rather than that nothing took the tap.
TEST_F(GestureConsoleTest, ATapOnlyAViewHearingTouchesTakesSaysWhatItChanged) {
    class Slides : public ScrollView, public TouchResponder {
      public:
        using ScrollView::ScrollView;
        void touchesEnded() override { bars->setAlpha(bars->alpha() == 1 ? 0 : 1); }
        std::shared_ptr<View> bars = std::make_shared<View>(Rect(0, 360, 320, 40));
    };
    auto slides = std::make_shared<Slides>(Rect(0, 0, 320, 400));
    slides->setContentSize({960, 400});
    auto pause = std::make_shared<Button>(Rect(120, 0, 80, 40));
    pause->setTitle("暂停");
    slides->bars->addSubview(pause);
    list_->view()->addSubview(slides);
    list_->view()->addSubview(slides->bars);

    EXPECT_EQ(run("tap at 160 200"),
              "tapped at 160,200, where ScrollView (0,0,320,400) heard the touch: it hid "
              "View \"暂停\"\n");
    EXPECT_EQ(slides->bars->alpha(), 0);
    EXPECT_EQ(run("tap at 160 200"),
              "tapped at 160,200, where ScrollView (0,0,320,400) heard the touch: it "
              "showed View \"暂停\"\n");
}

TEST_F(GestureConsoleTest, ACoveredViewIsNotReachedAndTheAnswerNamesWhatWasTouched) {
    auto open = std::make_shared<Button>(Rect(10, 300, 100, 40));
    open->setTitle("Open");
    int opened = 0;
    open->addTarget(this, ControlEvent::TouchUpInside, [&opened](Control&) { ++opened; });
    list_->view()->addSubview(open);
    showAlert();

    EXPECT_EQ(run("tap Open"),
              "error: \"Open\" is covered by the alert \"温馨提示\": a finger cannot reach it\n");
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(run("scroll 0 100"), "the TableView is covered by the alert \"温馨提示\": nothing moved\n");
    // A finger put down at a place meets the alert too, which it names.
    for (const char* place : {"160 100", "160 240"}) {
        const std::string at = std::string(place).replace(3, 1, ",");
        EXPECT_EQ(run(std::string("drag 0 -100 at ") + place),
                  at + " is covered by the alert \"温馨提示\": nothing moved\n");
        EXPECT_EQ(run(std::string("scroll 0 100 at ") + place),
                  at + " is covered by the alert \"温馨提示\": nothing moved\n");
    }
    EXPECT_EQ(list_->table->contentOffset().y, 0);

    // A button right under the alert's own button: the finger presses the alert's.
    View* confirm = findViewByText(*window_, "确定");
    ASSERT_NE(confirm, nullptr);
    auto pay = std::make_shared<Button>(confirm->convertRect(confirm->bounds(), list_->view().get()));
    pay->setTitle("Pay");
    list_->view()->addSubview(pay);
    EXPECT_EQ(run("tap Pay"),
              "error: \"Pay\" is covered by the alert \"温馨提示\": a finger cannot reach it\n");
    EXPECT_EQ(answered_, -1);
    EXPECT_EQ(run("tap 确定"), "tapped \"确定\"\n");
    EXPECT_EQ(answered_, 1);
    clock().advance(Duration(1));  // the alert fades out
    EXPECT_EQ(run("tap Open"), "tapped \"Open\"\n");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(run("tap at 5 470"), "nothing took the tap at 5,470\n");
    // Past the glass the finger touches nothing, even where a view hangs out of the window.
    open->setFrame(Rect(10, 300, 100, 400));
    const std::string below = formatNumber(window_->bounds().maxY() + 10);
    const std::pair<std::string, std::string> offScreen[] = {
        {"5 -1", "5,-1"}, {"-1 5", "-1,5"}, {"20 " + below, "20," + below}};
    for (const auto& [words, named] : offScreen) {
        EXPECT_EQ(run("tap at " + words), "error: " + named + " is not on screen\n");
    }
    EXPECT_EQ(opened, 1);
}

TEST_F(GestureConsoleTest, APartOfATextNamesTheOneTextThatHoldsItAndSeveralAreNamedBack) {
    auto welcome = std::make_shared<Button>(Rect(10, 300, 200, 40));
    welcome->setTitle("您好，欢迎光临本店");
    int welcomed = 0;
    welcome->addTarget(this, ControlEvent::TouchUpInside, [&welcomed](Control&) { ++welcomed; });
    list_->view()->addSubview(welcome);
    auto branch = std::make_shared<Label>(Rect(10, 350, 200, 20));
    branch->setText("欢迎光临新店");
    list_->view()->addSubview(branch);

    const std::pair<std::string, std::string> cases[] = {
        {"tap 光临本店", "tapped \"您好，欢迎光临本店\"\n"},
        {"tap 欢迎光临",
         "error: \"欢迎光临\" is part of 2 texts (\"您好，欢迎光临本店\", \"欢迎光临新店\"): give more of "
         "the "
         "one you mean\n"},
        // The whole text comes first, though it is also a part of the rows' texts.
        {"tap 文章", "tapped the Label \"文章\", which takes no touch: nothing happened\n"},
        // A row scrolled out of the window is no text a person can read.
        {"tap 章 29", "error: no visible view shows \"章 29\"\n"},
        {"wait until 新店 0", "\"新店\" showed after 0.0 s\n"},
        {"wait until 光临 0",
         "error: \"光临\" is part of 2 texts (\"您好，欢迎光临本店\", \"欢迎光临新店\"): give more of the "
         "one "
         "you mean\n"},
    };
    for (const auto& [line, answer] : cases) {
        EXPECT_EQ(run(line), answer) << line;
    }
    EXPECT_EQ(welcomed, 1);
    // Rows 1 and 10 to 19 all hold "章 1": the answer names the first few and counts the rest.
    list_->table->setContentOffset({0, 500}, false);
    const std::string many = run("tap 章 1");
    EXPECT_NE(many.find("error: \"章 1\" is part of "), std::string::npos) << many;
    EXPECT_NE(many.find(" more): give more of the one you mean"), std::string::npos) << many;
}

// Three rows' call buttons show one text: the text names no one of them, the answer says where each is,
// and nothing is pressed. Out of reach a view is no candidate; a caption inside a button is the button,
// two texts whose taps go to one receiver are one place, and a text no tap reaches gives way.
TEST_F(GestureConsoleTest, ATextShownInSeveralPlacesIsRefusedWithEachPlace) {
    std::vector<int> calls(3, 0);
    std::vector<std::shared_ptr<Button>> buttons;
    for (int row = 0; row < 3; ++row) {
        auto call = std::make_shared<Button>(Rect(250, 100 + 60 * row, 60, 30));
        call->setTitle("拨打电话");
        call->addTarget(this, ControlEvent::TouchUpInside, [&calls, row](Control&) { ++calls[row]; });
        list_->view()->addSubview(call);
        buttons.push_back(call);
    }
    const std::string places =
        " shown by 3 views (at 280 179, at 280 239, at 280 299): name the one you "
        "mean by its place\n";
    EXPECT_EQ(run("tap 拨打电话"), "error: \"拨打电话\" is" + places);
    EXPECT_EQ(run("doubletap 拨打"), "error: \"拨打\" is part of \"拨打电话\"," + places);
    EXPECT_EQ(calls, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(run("tap at 280 239"), "tapped \"拨打电话\" at 280,239\n");
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 0}));

    auto bar = std::make_shared<Button>(Rect(240, 90, 80, 100));  // over the first two
    bar->setTitle("Bar");
    list_->view()->addSubview(bar);
    auto caption = std::make_shared<Label>(Rect(0, 0, 60, 30));
    caption->setText("拨打电话");
    buttons[2]->addSubview(caption);
    EXPECT_EQ(run("tap 拨打电话"), "tapped \"拨打电话\"\n");
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 1}));

    // A message row whose title and text read alike: a tap on either opens the one message.
    int opened = 0;
    auto row = std::make_shared<View>(Rect(0, 300, 240, 50));
    row->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&opened](GestureRecognizer&) { ++opened; }));
    for (const double y : {0.0, 25.0}) {
        auto text = std::make_shared<Label>(Rect(10, y, 200, 20));
        text->setText("新茶到了");
        row->addSubview(text);
    }
    list_->view()->addSubview(row);
    EXPECT_EQ(run("tap 新茶到了"), "tapped \"新茶到了\"\n");
    EXPECT_EQ(opened, 1);

    // The bar's title takes no tap: it gives way to the button under the same word.
    int listed = 0;
    auto articles = std::make_shared<Button>(Rect(10, 100, 100, 30));
    articles->setTitle("文章");
    articles->addTarget(this, ControlEvent::TouchUpInside, [&listed](Control&) { ++listed; });
    list_->view()->addSubview(articles);
    EXPECT_EQ(run("tap 文章"), "tapped \"文章\"\n");
    EXPECT_EQ(listed, 1);
}

// A finger aims at the part of a view a person sees: clear of what lies over it and inside the views
// that clip it. Nothing of it in sight, or all of it covered, the tap is refused; `screen` says which.
TEST_F(GestureConsoleTest, ATapAimsAtTheVisiblePartAndIsRefusedWhenNothingOfItShows) {
    int opened = 0;
    auto open = std::make_shared<Button>(Rect(10, 300, 200, 40));
    open->setTitle("Open");
    open->addTarget(this, ControlEvent::TouchUpInside, [&opened](Control&) { ++opened; });
    auto bar = std::make_shared<Button>(Rect(0, 290, 150, 60));  // over Open's left part and middle
    bar->setTitle("Bar");
    auto strip = std::make_shared<View>(Rect(0, 200, 320, 50));
    strip->setClipsToBounds(true);
    auto clipped = std::make_shared<Button>(Rect(10, 60, 100, 40));  // below the strip's edge
    clipped->setTitle("Hidden");
    auto under = std::make_shared<Button>(Rect(20, 300, 50, 30));  // wholly under the bar
    under->setTitle("Under");
    strip->addSubview(clipped);
    for (const auto& view : {std::static_pointer_cast<View>(open), std::static_pointer_cast<View>(under),
                             std::static_pointer_cast<View>(strip), std::static_pointer_cast<View>(bar)}) {
        list_->view()->addSubview(view);
    }

    EXPECT_EQ(run("tap Open"), "tapped \"Open\"\n");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(
        run("tap Hidden"),
        "error: \"Hidden\" is out of sight (clipped away or off the window): bring it into view first\n");
    const std::string covered = run("tap Under");
    EXPECT_EQ(covered.rfind("error: \"Under\" is covered by Button ", 0), 0U) << covered;
    EXPECT_NE(covered.find("\"Bar\": a finger cannot reach it"), std::string::npos) << covered;
    const std::string dump = run("screen");
    EXPECT_NE(dump.find("\"Hidden\" at (10,324,100,40) clipped\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Under\" at (20,364,50,30) covered\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Open\" at (10,364,200,40)\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Bar\" at (0,354,150,60)\n"), std::string::npos) << dump;
}

// The keyboard and its bar take the touches inside their frames: a tap there presses no button beneath.
TEST_F(GestureConsoleTest, TheKeyboardTakesTheTapsOnIt) {
    auto field = std::make_shared<TextField>(Rect(10, 10, 200, 30));
    field->setPlaceholder("评论");
    int cancels = 0;
    auto cancel = std::make_shared<Button>(Rect(200, 320, 100, 40));
    cancel->setTitle("取消");
    cancel->addTarget(this, ControlEvent::TouchUpInside, [&cancels](Control&) { ++cancels; });
    list_->view()->addSubview(field);
    list_->view()->addSubview(cancel);
    EXPECT_EQ(run("tap 评论"), "tapped the TextField \"评论\"\n");
    EXPECT_EQ(run("type 好茶"), "typed into the TextField \"评论\"\n");
    EXPECT_EQ(run("tap at 237 424"), "the keyboard took the tap at 237,424 (type types on its keys)\n");
    EXPECT_EQ(run("tap 取消"),
              "error: \"取消\" is covered by Keyboard (0,264,320,216): a finger cannot reach it\n");
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(run("hidekeyboard"), "keyboard hidden\n");
    EXPECT_EQ(run("tap 取消"), "tapped \"取消\"\n");
    EXPECT_EQ(cancels, 1);
}

// A page as tall as its text inside an outer scroll view: the inner view cannot move, so the drag and
// the scroll move the outer one, as nested scrolling does.
TEST_F(GestureConsoleTest, ADragTheNearestScrollViewCannotFollowMovesTheOneAroundIt) {
    auto page = std::make_shared<ScrollView>(Rect(0, 0, 320, 400));
    page->setContentSize({320, 1200});
    auto text = std::make_shared<ScrollView>(Rect(10, 10, 300, 1180));
    text->setContentSize({300, 1180});
    text->setBounces(false);
    auto words = std::make_shared<Label>(Rect(0, 0, 300, 20));
    words->setText("须知");
    text->addSubview(words);
    page->addSubview(text);
    list_->view()->addSubview(page);

    EXPECT_EQ(run("drag 0 -300 须知"), "dragged the ScrollView: released at 0,300, rests at 0,300\n");
    EXPECT_EQ(page->contentOffset().y, 300);
    EXPECT_EQ(run("scroll 0 500 at 160 300"), "scrolled the ScrollView to 0,800\n");
    EXPECT_EQ(run("scroll 0 500 at 160 300"), "scrolled the ScrollView to 0,800\n");
    EXPECT_EQ(text->contentOffset().y, 0);
}

TEST_F(GestureConsoleTest, BackSaysWhenThereIsNothingToGoBackToOrTheWayIsCovered) {
    EXPECT_EQ(run("back"), "there is nothing to go back to\n");
    navigation_->pushViewController(std::make_shared<ViewController>(), false);
    auto alert = showAlert();
    EXPECT_EQ(run("back"), "the back button is covered by the alert \"温馨提示\": nothing went back\n");
    EXPECT_EQ(navigation_->viewControllers().size(), 2u);
    alert->dismissWithClickedButtonIndex(0);
    clock().advance(Duration(1));
    EXPECT_EQ(run("back"), "tapped the back button\n");
    clock().advance(Duration(1));
    RunLoop::main().runOnce();
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

TEST_F(GestureConsoleTest, WaitUntilATextIsOnScreen) {
    auto label = std::make_shared<Label>(Rect(10, 360, 200, 20));  // over the list
    list_->view()->addSubview(label);
    RunLoop::main().post([this, label] {
        clock().advance(Duration(1.5));
        label->setText("加载完成");
    });
    EXPECT_EQ(run("wait until 加载完成"), "\"加载完成\" showed after 1.5 s\n");
    // A covered text is not on screen.
    showAlert();
    EXPECT_EQ(run("wait until 加载完成 0"), "error: \"加载完成\" did not show within 0 s\n");
    EXPECT_EQ(run("wait until"),
              "error: wait until needs the text to wait for (in quotes when it has blanks) "
              "and, if you like, at most how many seconds (30): wait until TEXT [SECONDS]\n");
}

// `wait while` waits for a text to show no more (a loading panel's, say): at once when it is gone already,
// and a text an alert covers is gone too.
TEST_F(GestureConsoleTest, WaitWhileATextShows) {
    auto label = std::make_shared<Label>(Rect(10, 360, 200, 20));  // over the list
    label->setText("加载中...");
    list_->view()->addSubview(label);
    EXPECT_EQ(run("wait while 加载中... 0"), "error: \"加载中...\" still showed within 0 s\n");
    RunLoop::main().post([this, label] {
        clock().advance(Duration(1.5));
        label->removeFromSuperview();
    });
    EXPECT_EQ(run("wait while 加载中..."), "\"加载中...\" showed no more after 1.5 s\n");
    EXPECT_EQ(run("wait while 加载中... 0"), "\"加载中...\" showed no more after 0.0 s\n");
    EXPECT_EQ(run("wait while"),
              "error: wait while needs the text to wait out (in quotes when it has blanks) "
              "and, if you like, at most how many seconds (30): wait while TEXT [SECONDS]\n");
}

// A text is shown once a finger could reach it, as `tap` needs it: a row still sliding out from under a
// bar, of which only a sliver too thin to touch is in sight, is not shown yet; once the row is out, the
// wait ends and the finger reaches it.
TEST_F(GestureConsoleTest, WaitUntilWaitsUntilAFingerCanReachTheText) {
    auto messages = std::make_shared<View>(Rect(0, 0, 320, 400));
    messages->setClipsToBounds(true);
    auto row = std::make_shared<Button>(Rect(10, 399.5, 200, 30));  // 0.5 point of it above the bar
    row->setTitle("图片已收到");
    int taps = 0;
    row->addTarget(this, ControlEvent::TouchUpInside, [&taps](Control&) { ++taps; });
    messages->addSubview(row);
    auto inputBar = std::make_shared<View>(Rect(0, 400, 320, 80));
    inputBar->setBackgroundColor(Color::white());
    list_->view()->addSubview(messages);
    list_->view()->addSubview(inputBar);
    EXPECT_EQ(run("wait until 图片已收到 0"), "error: \"图片已收到\" did not show within 0 s\n");
    RunLoop::main().post([this, row] {
        clock().advance(Duration(0.3));
        row->setFrame(Rect(10, 360, 200, 30));
    });
    EXPECT_EQ(run("wait until 图片已收到 1"), "\"图片已收到\" showed after 0.3 s\n");
    EXPECT_EQ(run("tap 图片已收到"), "tapped \"图片已收到\"\n");
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace vorn::runtime
