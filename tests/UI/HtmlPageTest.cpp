#include "Platform/UI/HtmlLayout.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/WebView.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::platform {
namespace {

using HtmlPageTest = testing::UiTest;

// Text of 16 points: a Chinese character is 16 points wide, an ASCII one 8; a line is 20 points high.
std::string bare(std::string_view body) {
    return "<html><body style=\"margin:0\">" + std::string(body) + "</body></html>";
}

std::vector<std::string> textsOf(const HtmlLayout& layout) {
    std::vector<std::string> texts;
    for (const auto& line : layout.lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

TEST_F(HtmlPageTest, PagesWrapAtTheirWidthAndAreAsHighAsTheirLines) {
    struct Case {
        std::string body;
        double width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Chinese breaks after any character, other words at blanks.
        {"<div>一二三四五六七八九十甲乙</div>", 80, {"一二三四五", "六七八九十", "甲乙"}},
        {"<div>tea   leaves  of spring</div>", 96, {"tea leaves", "of spring"}},
        // Inline markup stays on its line; blocks and breaks start new ones; entities read as text.
        {"<div>百年<b>老店</b></div><div>A &amp; B<br>C&nbsp;&nbsp;D</div>",
         320,
         {"百年老店", "A & B", "C  D"}},
        // Scripts, styles and the head show nothing.
        {"<script>document.write('x')</script><style>div{}</style><div>正文</div>", 320, {"正文"}},
        {"<ol><li>甲</li><li>乙</li></ol><ul><li>丙</li></ul>", 320, {"1. 甲", "2. 乙", "• 丙"}},
    };
    for (const Case& c : cases) {
        const HtmlLayout layout(bare(c.body), c.width);
        EXPECT_EQ(textsOf(layout), c.lines) << c.body;
    }
    const HtmlLayout wrapped(bare("<div>一二三四五六七八九十甲乙</div>"), 80);
    EXPECT_EQ(wrapped.contentSize(), (Size{80, 60}));
    EXPECT_EQ(wrapped.textBetween(20, 60), "六七八九十\n甲乙");
    // A picture takes the size the page gives it; nothing is fetched for it.
    EXPECT_EQ(HtmlLayout(bare("<img style=\"display:block\" src=\"http://127.0.0.1:1/a.png\" width=\"50\" "
                              "height=\"90\">"),
                         320)
                  .contentSize()
                  .height,
              90);
    // Browsers' own spacing applies where the page sets none: paragraphs and the body have margins.
    EXPECT_GT(HtmlLayout("<p>一</p>", 320).contentSize().height, 20);
    EXPECT_EQ(HtmlLayout("<p>一</p>", 0.5).contentSize().height, 0);
    EXPECT_TRUE(HtmlLayout("", 320).lines().empty());
}

TEST_F(HtmlPageTest, AnHtmlTextFinishesByItselfAndShowsTheLinesInTheView) {
    struct Journal final : public WebViewDelegate {
        void didStartLoad(WebView&) override { events.push_back("start"); }
        void didFinishLoad(WebView& web) override {
            events.push_back("finish " + std::to_string(web.scrollView().contentSize().height));
        }
        std::vector<std::string> events;
    } journal;
    const auto web = std::make_shared<WebView>(Rect(0, 0, 80, 40));
    web->setDelegate(&journal);

    EXPECT_TRUE(web->loadHTMLString(bare("<div>一二三四五六七八九十甲乙</div>"), ""));
    EXPECT_TRUE(web->isLoading());
    EXPECT_EQ(web->displayedText(), "");
    advance(0);
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(journal.events, (std::vector<std::string>{"start", "finish 60.000000"}));
    // The view shows the lines that lie in it, and follows its scroll view.
    EXPECT_EQ(describeView(*web), "WebView (0,0,80,40) \"一二三四五\\n六七八九十\"");
    web->scrollView().setContentOffset({0, 20});
    EXPECT_EQ(web->displayedText(), "六七八九十\n甲乙");
    // A new width lays the page out anew.
    web->setFrame(Rect(0, 0, 160, 200));
    EXPECT_EQ(web->scrollView().contentSize(), (Size{160, 40}));
    EXPECT_EQ(web->scrollView().frame(), Rect(0, 0, 160, 200));

    // An address is fetched by no one here: it stays loading and shows the address.
    web->loadRequest("http://a.example/");
    advance(1);
    EXPECT_TRUE(web->isLoading());
    EXPECT_EQ(web->displayedText(), "http://a.example/");
    // A page dropped before its turn never reports.
    web->loadHTMLString("<p>x</p>", "");
    web->stopLoading();
    advance(0);
    EXPECT_EQ(journal.events.size(), 4u);
}

}  // namespace
}  // namespace vorn::platform
