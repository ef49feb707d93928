/*
 * Checks the text dump of the view tree and the lookups that search the same tree. The tests put a
 * screen into the key window, dump it, and compare whole lines, so indentation, number format,
 * quoting and order all count. Hidden views appear neither in the dump nor in the lookups.
 */
#include "Platform/UI/Button.h"
#include "Platform/UI/GraphicsContext.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/ViewDump.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::platform {
namespace {

class SmallScreen final : public ViewController {
  public:
    // Gives each kind of view something different to print: an image name, a text with quotes, a
    // hidden label, and a button with a half-point height and a tag.
    void viewDidLoad() override {
        setTitle("Shop");
        auto logo = std::make_shared<ImageView>(Rect(10, 10, 60, 60));
        logo->setImage(GraphicsContext({60, 60}, false, 1).makeImage()->withName("logo.png"));
        auto name = std::make_shared<Label>(Rect(80, 10, 200, 20));
        name->setText("Green \"tea\"");
        auto hidden = std::make_shared<Label>(Rect(80, 40, 200, 20));
        hidden->setText("not shown");
        hidden->setHidden(true);
        auto buy = std::make_shared<Button>(Rect(80, 60, 100, 30.5));
        buy->setTitle("Buy");
        buy->setTag(101);
        for (const auto& view : std::vector<std::shared_ptr<View>>{logo, name, hidden, buy}) {
            view->setTag(view->tag());
            this->view()->addSubview(view);
        }
    }
};

using ViewDumpTest = testing::UiTest;

TEST_F(ViewDumpTest, DumpsTheVisibleTreeOfASmallScreen) {
    auto navigation = std::make_shared<NavigationController>(std::make_shared<SmallScreen>());
    const auto window = showInKeyWindow(navigation);
    // The content starts below the bar, at 20 + 44 = 64, and so is 480 - 64 = 416 high. The bar's
    // label shows the title the screen sets in viewDidLoad, the button's title stands on its own
    // line of the dump, and the hidden label is missing.
    EXPECT_EQ(dumpKeyWindow(),
              "Window (0,0,320,480)\n"
              "  View (0,0,320,480)\n"
              "    View (0,64,320,416)\n"
              "      ImageView (10,10,60,60) [logo.png]\n"
              "      Label (80,10,200,20) \"Green \\\"tea\\\"\"\n"
              "      Button (80,60,100,30.5) \"Buy\" #101\n"
              "    NavigationBar (0,20,320,44)\n"
              "      Label (60,0,200,44) \"Shop\"\n");
}

// Texts come from servers, pushes and scanned codes: none may break the dump's lines or reach the terminal
// as an escape of its own.
TEST_F(ViewDumpTest, ControlCharactersInTextsAreWrittenOut) {
    // Covers escape, carriage return and newline as well as U+009B, which some terminals read as
    // the start of a control sequence, and U+2028, a line separator. Chinese text passes
    // unchanged. The U+009B text is split into two literals because a \x escape takes in every hex
    // digit after it, and would swallow the 2.
    const struct {
        std::string text;
        std::string dumped;
    } cases[] = {
        {"扫码结果", "\"扫码结果\""},
        {"\x1b]0;title\x07", "\"\\x1B]0;title\\x07\""},
        {"ok\r\nvornia> tap 支付", "\"ok\\x0D\\nvornia> tap 支付\""},
        {"c1 \xc2\x9b"
         "2J",
         "\"c1 \\u009B2J\""},
        {"one\xe2\x80\xa8two", "\"one\\u2028two\""},
        {"quote \" and \\", "\"quote \\\" and \\\\\""},
    };
    for (const auto& each : cases) {
        Label label(Rect(0, 0, 10, 10));
        label.setText(each.text);
        EXPECT_EQ(describeView(label), "Label (0,0,10,10) " + each.dumped) << each.text;
    }
}

// Frames to a tenth of a point; a table's rows top to bottom whatever order its cells are in; a bar slid
// off the window listed without what it holds.
TEST_F(ViewDumpTest, FramesAreRoundedRowsReadTopDownAndOffWindowInsidesLeftOut) {
    auto root = std::make_shared<ViewController>();
    // 62.2222222 prints as 62.2 and 155.5555556 as 155.6; -0.04 must come out as 0, without a
    // minus sign.
    auto pointer = std::make_shared<View>(Rect(62.2222222, -0.04, 155.5555556, 0.04));
    auto table = std::make_shared<TableView>(Rect(0, 20, 320, 300));
    // Added out of order on purpose. The tags come from the position, so from top to bottom they
    // are 1, 45 and 89.
    for (const double top : {88.0, 0.0, 44.0}) {
        auto row = std::make_shared<TableViewCell>();
        row->setFrame(Rect(0, top, 320, 44));
        row->setTag(static_cast<int>(top) + 1);
        table->addSubview(row);
    }
    // Starts at 480, the window's height, so it lies just below the visible part.
    auto bar = std::make_shared<View>(Rect(0, 480, 320, 49));
    auto tab = std::make_shared<Label>(Rect(0, 0, 64, 49));
    tab->setText("首页");
    bar->addSubview(tab);
    for (const auto& view : std::vector<std::shared_ptr<View>>{pointer, table, bar}) {
        root->view()->addSubview(view);
    }
    const auto window = showInKeyWindow(root);
    const std::string dump = dumpKeyWindow();
    EXPECT_NE(dump.find("    View (62.2,0,155.6,0)\n"), std::string::npos) << dump;
    // The newline belongs to the search, so "#1" cannot match the beginning of a longer tag.
    const std::size_t first = dump.find("#1\n"), second = dump.find("#45\n"), third = dump.find("#89\n");
    EXPECT_TRUE(first < second && second < third) << dump;
    EXPECT_NE(dump.find("    View (0,480,320,49)\n"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("首页"), std::string::npos) << dump;
    // Slid back in, the bar shows what it holds.
    bar->setFrame(Rect(0, 431, 320, 49));
    // 431 + 49 = 480, so the bar now ends at the window's lower edge.
    EXPECT_NE(dumpKeyWindow().find("\"首页\""), std::string::npos);
}

TEST_F(ViewDumpTest, LookupsFindVisibleViewsOnly) {
    const auto window = showInKeyWindow(std::make_shared<SmallScreen>());
    EXPECT_EQ(findViewByText(*window, "Buy")->tag(), 101);
    EXPECT_EQ(findViewByTag(*window, 101)->kind(), "Button");
    EXPECT_EQ(findViewByText(*window, "not shown"), nullptr);
    // Of the screen's two labels only the visible one counts, and without a navigation controller
    // no bar adds a title label.
    EXPECT_EQ(findViewsByKind(*window, "Label").size(), 1u);
}

}  // namespace
}  // namespace vorn::platform
