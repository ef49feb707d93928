/*
 * Works the search page the way a person does, by filling the keyword field and pressing buttons,
 * and checks the alert, the colours or the screen that comes up. A type button changes the search
 * type and the look of the labels; the search button then reads the field and either alerts or
 * opens the result page for that type, handing it the keyword. No request is answered here, since
 * only the way to the result page is tested.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Home/Home_PageLayout14SearchViewController.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "tests/Modules/ModuleScreenTest.h"

namespace vorn::testing {
namespace {

constexpr const char* kSearchPage = "Home_PageLayout14SearchViewController";

// A result page that keeps the keyword it was handed.
class KeywordKeepingScreen : public VornBaseViewController, public KeyWordReceiver {
  public:
    // Implementing KeyWordReceiver is what lets this screen be handed the keyword in place of the
    // real result page.
    void setKeyWord(const std::string& keyword) override { keyword_ = keyword; }
    const std::string& keyword() const { return keyword_; }

  private:
    std::string keyword_;
};

class SearchPageTest : public ModuleScreenTest {
  protected:
    std::shared_ptr<Home_PageLayout14SearchViewController> openSearchPage() {
        auto page = showScreen<Home_PageLayout14SearchViewController>(kSearchPage);
        page->view();  // loads it
        return page;
    }
    static void tap(platform::Button& button) { button.sendActions(platform::ControlEvent::TouchUpInside); }
    // Turns the text into a colour through the screens' own function, so expected and actual
    // values are built alike.
    static platform::Color colour(const char* text) { return screens::colorOfText(Text(text)); }
};

TEST_F(SearchPageTest, IsTitledAndStartsOnTheProductType) {
    const auto page = openSearchPage();
    EXPECT_EQ(page->title(), "搜索");
    EXPECT_EQ(page->searchType(), Home_PageLayout14SearchViewController::kProducts);
    // Label 0 belongs to the products, so it must have the chosen colour before any button is
    // tapped.
    EXPECT_EQ(page->labelArray()[0]->backgroundColor(), colour("#727272"));
    EXPECT_EQ(page->searchBgView()->backgroundColor(), colour("#e1e1e1"));
    EXPECT_EQ(page->searchView()->cornerRadius(), 3);
    EXPECT_EQ(page->typeView()->borderWidth(), 1);
}

TEST_F(SearchPageTest, ABlankKeywordAlertsAndOpensNothing) {
    // Spaces, tabs and line breaks alone count as no keyword, just like an empty field.
    for (const char* keyword : {"", "   ", " \n\t "}) {
        SCOPED_TRACE(::testing::Message() << '"' << keyword << '"');
        const auto page = openSearchPage();
        page->keywordTextField()->setText(keyword);
        tap(*page->searchButton());

        platform::AlertView* alert = visibleAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "");
        EXPECT_EQ(alert->message(), "请输入你喜欢的内容");
        // Closes the alert, so that the next pass finds its own alert and not this one.
        EXPECT_TRUE(alert->tapButton("确定"));
        EXPECT_EQ(topScreen(), page.get());
    }
}

TEST_F(SearchPageTest, OpensTheResultPageOfTheChosenType) {
    struct Case {
        int tappedTag;  // 0: no type button tapped
        const char* resultPage;
    };
    const Case cases[] = {{0, "Home_PageLayout14SearchProductViewController"},
                          {101, "Home_PageLayout14SearchShopViewController"},
                          {102, "Home_PageLayout14SearchInfoViewController"},
                          {100, "Home_PageLayout14SearchProductViewController"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resultPage);
        const auto page = openSearchPage();
        if (c.tappedTag != 0) {
            // The tags start at 100 and the buttons at index 0, so tag 101 is button 1, the shops.
            tap(*page->typeButtons()[static_cast<std::size_t>(c.tappedTag - 100)]);
        }
        page->keywordTextField()->setText("茶");
        tap(*page->searchButton());

        EXPECT_EQ(visibleAlert(), nullptr);
        EXPECT_TRUE(screens::isScreenOfClass(topScreen(), c.resultPage));
    }
}

TEST_F(SearchPageTest, TheKeywordGoesOnAsTyped) {
    registerScreen<KeywordKeepingScreen>("Home_PageLayout14SearchProductViewController");
    const auto page = openSearchPage();
    // The blanks around the word must survive: they are ignored only when deciding whether the
    // field is blank.
    page->keywordTextField()->setText("  红茶 ");
    tap(*page->searchButton());

    const auto* results = dynamic_cast<const KeywordKeepingScreen*>(topScreen());
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->keyword(), "  红茶 ");
    EXPECT_EQ(page->keywordTextField()->text(), "  红茶 ");  // kept for the way back
}

TEST_F(SearchPageTest, ChoosingATypeColoursOnlyItsFace) {
    const auto page = openSearchPage();
    tap(*page->typeButtons()[1]);

    EXPECT_EQ(page->searchType(), Home_PageLayout14SearchViewController::kShops);
    // Goes through all three labels, so that the default type, products, is seen to lose its
    // colour when shops is chosen.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const bool chosen = i == 1;
        EXPECT_EQ(page->labelArray()[i]->backgroundColor(), colour(chosen ? "#727272" : "#f2f2f2"));
        EXPECT_EQ(page->labelArray()[i]->textColor(),
                  chosen ? platform::Color::white() : platform::Color::black());
    }
}

}  // namespace
}  // namespace vorn::testing
