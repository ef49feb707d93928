/*
 * Checks the search pages of the branch list and the product list, which share the
 * screens::SearchWordScreen interface. A test goes through search(), which puts a page on the
 * navigation stack, types a word and presses the button. What the page posts is caught by
 * observers set in SetUp: branch filters land in the inherited filters_, product words in words_.
 * The tests then compare those records and the screen left on top.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1SearchViewController.h"
#include "Classes/Modules/Product/QuonProductSearchLayout1ViewController.h"
#include "tests/Modules/Merchant/MerchantTest.h"

namespace vorn::testing {
namespace {

// Stands for a list page under whatever class name it is registered with, so the real list and its
// requests stay out of these tests.
class ListStandIn : public VornBaseViewController {};

class SearchPagesTest : public MerchantTest {
  protected:
    void SetUp() override {
        MerchantTest::SetUp();
        keywords_.observe(screens::kSearchProduct, [this](const platform::Notification& notification) {
            // The pointer form of any_cast yields null instead of throwing when the object is not
            // a std::string, so a notification without a word is kept as nullopt and still counts.
            const auto* word = std::any_cast<std::string>(&notification.object);
            words_.push_back(word ? std::optional(*word) : std::nullopt);
        });
    }

    // The search page pushed over a stand-in of its list (or alone), the field holding `typed`.
    std::shared_ptr<screens::SearchWordScreen> search(const std::string& pageClass,
                                                      const std::string& listClass,
                                                      const std::string& typed) {
        if (!listClass.empty()) {
            registerScreen<ListStandIn>(listClass);
            showScreen<ListStandIn>(listClass)->setScreenClassName(listClass);
        } else {
            registerScreen<ListStandIn>("StandInRoot");
            showScreen<ListStandIn>("StandInRoot");
        }
        auto page = std::dynamic_pointer_cast<screens::SearchWordScreen>(screens::createScreen(pageClass));
        navigation_->pushViewController(page, false);
        // Asking for the view loads it before the text field is filled and the button pressed.
        page->view();
        page->contentTextField().setText(typed);
        page->searchButtonAction();
        return page;
    }

    std::vector<std::optional<std::string>> words_;
    // Declared after words_, so it is destroyed first, while the vector its callback fills still
    // exists.
    platform::NotificationObservations keywords_;
};

TEST_F(SearchPagesTest, TheWordGoesAsTypedAndBlanksSendNothing) {
    search("QuonAbout_MerchantLayout1SearchViewController", "QuonAbout_MerchantLayout1ViewController",
           " 湖滨 ");
    search("QuonAbout_MerchantLayout1SearchViewController", "QuonAbout_MerchantLayout1ViewController",
           " \n ");
    // The spaces around the word survive, while a text of only blanks posts a notification with no
    // filter.
    EXPECT_EQ(filters_,
              (std::vector<std::optional<Dictionary>>{Dictionary{{"branchName", " 湖滨 "}}, std::nullopt}));

    search("QuonProductSearchLayout1ViewController", "QuonProductListLayout1ViewController", " 龙井 ");
    search("QuonProductSearchLayout1ViewController", "QuonProductListLayout1ViewController", "");
    EXPECT_EQ(words_, (std::vector<std::optional<std::string>>{" 龙井 ", std::nullopt}));
}

TEST_F(SearchPagesTest, ThePageGoesBackToItsListOrStaysWithoutOne) {
    const std::vector<std::pair<std::string, std::string>> pages = {
        {"QuonAbout_MerchantLayout1SearchViewController", "QuonAbout_MerchantLayout1ViewController"},
        {"QuonProductSearchLayout1ViewController", "QuonProductListLayout1ViewController"}};
    for (const auto& [pageClass, listClass] : pages) {
        SCOPED_TRACE(pageClass);
        search(pageClass, listClass, "茶");
        // One controller left means the search page was popped and its list is the root again.
        EXPECT_EQ(navigation_->viewControllers().size(), 1U);
        EXPECT_EQ(dynamic_cast<screens::ClassNamedScreen*>(topScreen())->screenClassName(), listClass);
        const auto alone = search(pageClass, "", "茶");
        EXPECT_EQ(topScreen(), alone.get());
    }
    // Each page searches twice, once over its list and once alone, and only its own kind of
    // notification is counted: two filters and two words.
    EXPECT_EQ(filters_.size(), 2U);  // posted also when the page stays
    EXPECT_EQ(words_.size(), 2U);
}

}  // namespace
}  // namespace vorn::testing
