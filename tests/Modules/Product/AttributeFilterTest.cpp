#include <gtest/gtest.h>

#include "Classes/Modules/Product/QuonProductLayout1FiltrateViewController.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "tests/Modules/Product/ProductTest.h"

namespace vorn::testing {
namespace {

using product::QuonProductLayout1FiltrateViewController;
using Filter = QuonProductLayout1FiltrateViewController;

constexpr const char* kAttributes = "tabs_getProductAttribute.action";

// Takes the place of the product list under its class name and keeps the parameters it receives,
// so a test can compare them with the notification's payload.
class ListStandIn : public VornBaseViewController, public FilterParametersReceiver {
  public:
    void setParmas(const Dictionary& parameters) override { parameters_ = parameters; }
    Dictionary parameters_;
};

class AttributeFilterTest : public ProductTest {
  protected:
    void SetUp() override {
        ProductTest::SetUp();
        registerScreen<ListStandIn>("QuonProductListLayout1ViewController");
        // The handler writes to payloads_, which is declared before heard_ and therefore destroyed
        // after it. The any_cast throws if the notification carries anything but a Dictionary.
        heard_.observe(screens::kProductListRefresh, [this](const platform::Notification& notification) {
            payloads_.push_back(std::any_cast<Dictionary>(notification.object));
        });
    }
    // The filter pushed over a product list (or alone) for category C0101 "龙井".
    std::shared_ptr<Filter> openFilter(bool overList) {
        if (overList) {
            showScreen<ListStandIn>("QuonProductListLayout1ViewController")
                ->setScreenClassName("QuonProductListLayout1ViewController");
        } else {
            // A root that is not the product list leaves the filter with no list to go back to.
            registerScreen<VornBaseViewController>("StandInRoot");
            showScreen<VornBaseViewController>("StandInRoot");
        }
        auto filter = std::dynamic_pointer_cast<Filter>(
            screens::createScreen("QuonProductLayout1FiltrateViewController"));
        // The category has to be set before the push, because its code is part of the request the
        // filter sends.
        filter->setData({{"code", "C0101"}, {"itemName", "龙井"}});
        navigation_->pushViewController(filter, false);
        filter->view();
        settle();
        return filter;
    }
    // Covers three shapes: several comma-separated values, an empty value and a single value. Only
    // the first entry names a small category.
    static constexpr const char* kThree = R"([
        {"attributeKey": "产地", "attributeValue": "西湖,梅家坞,龙坞", "smallCategoryCode": "S01"},
        {"attributeKey": "等级", "attributeValue": ""},
        {"attributeKey": "年份", "attributeValue": "2026"}])";

    std::vector<Dictionary> payloads_;
    platform::NotificationObservations heard_;
};

TEST_F(AttributeFilterTest, UntouchedAttributesSendAnAtForEachAndConfirmGoesBackToTheList) {
    serve(kAttributes, kThree);
    const auto filter = openFilter(true);
    const auto sent = requestsFor(kAttributes).back();
    EXPECT_EQ(sent.queryValue("projectId"), "1001");
    EXPECT_EQ(sent.queryValue("customizeTabId"), "1002");
    EXPECT_EQ(sent.queryValue("code"), "C0101");
    // The values are split at the commas and "全部" is put in front, so the index of a real value
    // starts at 1.
    EXPECT_EQ(filter->getAttributeValueArrayByIndex(0),
              (std::vector<std::string>{"全部", "西湖", "梅家坞", "龙坞"}));
    // An empty value still yields one empty entry after "全部", while index 3, past the three
    // attributes, yields no list at all.
    EXPECT_EQ(filter->getAttributeValueArrayByIndex(1), (std::vector<std::string>{"全部", ""}));
    EXPECT_EQ(filter->getAttributeValueArrayByIndex(3), std::nullopt);

    tap(filter->sureButton());
    ASSERT_EQ(payloads_.size(), 1U);
    // The category sent is S01 from the attributes, not the C0101 the filter was opened with. Each
    // key and value is followed by a comma, the last one included, and "@" stands for a row left
    // on "全部".
    EXPECT_EQ(payloads_.back(), (Dictionary{{"customizeTabId", "1002"},
                                            {"categoryCode", "S01"},
                                            {"attributekey", "产地,等级,年份,"},
                                            {"attributeValue", "@,@,@,"}}));
    EXPECT_EQ(navigation_->viewControllers().size(), 1U);  // back on the list
}

TEST_F(AttributeFilterTest, RowsOpenAndAChosenValueClosesTheRowAndIsSent) {
    serve(kAttributes, kThree);
    const auto filter = openFilter(false);
    // Values lie in two columns of 160 by 44. Index 3 is the second column of the second line,
    // hence x 160 and y 44.
    EXPECT_EQ(filter->valueButton(0, 3).frame(), (platform::Rect{160, 44, 160, 44}));
    tap(filter->headerButton(0));
    advance(1);
    EXPECT_TRUE(filter->isOpen(0));
    // Four values fill two lines, 2 x 44 = 88, below the 44 of the header. The row beneath moves
    // down by the same 88 and returns to 44 once this one closes.
    EXPECT_EQ(filter->rowView(0).frame().height(), 44 + 88);
    EXPECT_EQ(filter->rowView(1).frame().y(), 44 + 88);
    // Index 2 is 梅家坞, after "全部" and 西湖. A row holds a single choice, so picking it also deselects
    // "全部".
    tap(filter->valueButton(0, 2));
    advance(1);
    EXPECT_FALSE(filter->isOpen(0));
    EXPECT_EQ(filter->rowView(1).frame().y(), 44);
    EXPECT_TRUE(filter->valueButton(0, 2).isSelected());
    EXPECT_FALSE(filter->valueButton(0, 0).isSelected());
    tap(filter->headerButton(0));  // reopened, the choice kept
    EXPECT_EQ(filter->chosenValues(), (std::vector<std::string>{"梅家坞", "全部", "全部"}));

    tap(filter->sureButton());
    EXPECT_EQ(platform::stringForKey(payloads_.back(), "attributeValue"), "梅家坞,@,@,");
    // Without a list on the stack a new one opens with the filter, titled with the category.
    const auto* list = dynamic_cast<ListStandIn*>(topScreen());
    ASSERT_NE(list, nullptr);
    // The new list gets the very parameters that were posted, so it needs no notification of its
    // own to start filtered.
    EXPECT_EQ(list->parameters_, payloads_.back());
    EXPECT_EQ(list->title(), "龙井");
}

TEST_F(AttributeFilterTest, ACategoryWithoutAttributesGoesOverAtOnceAndAFailedLoadSendsNothingMissing) {
    serve(kAttributes, "[]");
    openFilter(true);
    ASSERT_EQ(payloads_.size(), 1U);
    // Without attributes there are no key and value entries, and the category falls back to the
    // C0101 the filter was opened with.
    EXPECT_EQ(payloads_.back(), (Dictionary{{"customizeTabId", "1002"}, {"categoryCode", "C0101"}}));

    goOffline();
    const auto failed = openFilter(false);
    ASSERT_NE(visibleAlert(), nullptr);
    tap(failed->sureButton());
    // The count was 1 before, so 2 after the tap also proves that the failed load posted nothing
    // by itself, unlike the empty reply above.
    ASSERT_EQ(payloads_.size(), 2U);
    EXPECT_EQ(platform::stringForKey(payloads_.back(), "categoryCode"), "C0101");
}

}  // namespace
}  // namespace vorn::testing
