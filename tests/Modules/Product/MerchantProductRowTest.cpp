/*
 * Builds the merchant detail's list row through the cell factory, feeds it JSON records and checks
 * the texts, positions and visibility that result. No request is involved: setting the row's data
 * is enough to fill its labels.
 */
#include <gtest/gtest.h>

#include "Classes/Modules/Product/QuonAbout_MerchantLayout1DetailCell.h"
#include "Classes/Screens/CellFactory.h"
#include "tests/Modules/Product/ProductTest.h"

namespace vorn::testing {
namespace {

using product::QuonAbout_MerchantLayout1DetailCell;

class MerchantProductRowTest : public ProductTest {
  protected:
    // Goes through the factory by class name, so a missing registration shows up too: the cast of
    // any other cell gives null, and the null is returned for the test to assert on.
    static std::shared_ptr<QuonAbout_MerchantLayout1DetailCell> rowFor(const char* json) {
        auto cell = std::dynamic_pointer_cast<QuonAbout_MerchantLayout1DetailCell>(
            screens::createCellOrPlaceholder("QuonAbout_MerchantLayout1DetailCell"));
        if (cell) {
            cell->setDataInfo(platform::parseJson(json));
        }
        return cell;
    }
};

TEST_F(MerchantProductRowTest, TheRowShowsThePlainDescriptionPriceUnitAndCaption) {
    const auto row = rowFor(R"({"productName": "滇红", "briefDescription": "  <p>蜜香\u0007浓郁</p><br/>\n",
                               "date": "2024-04-01", "price": "12", "currency": 3, "unit": 2,
                               "ratingLable": "推荐指数", "rating": 4})");
    ASSERT_NE(row, nullptr);  // registered for the merchant detail's list
    EXPECT_EQ(row->label1().text(), "滇红");
    EXPECT_EQ(row->label2().text(), "蜜香浓郁");
    EXPECT_EQ(row->label3().text(), "2024-04-01");
    EXPECT_EQ(row->priceLabel().text(), "¥ 12.00");  // whatever the currency
    EXPECT_EQ(row->unitLabel().text(), "美元/杯");
    EXPECT_EQ(row->unitLabel().frame().x(),
              row->priceLabel().frame().x() + row->priceLabel().frame().width() + 5);
    EXPECT_EQ(row->introductionLabel().text(), "推荐指数 :");
    // The stars follow the caption with a gap of 5, measured from the caption's actual width.
    EXPECT_EQ(row->ratingImageView().frame().x(),
              row->introductionLabel().frame().x() + row->introductionLabel().frame().width() + 5);
}

TEST_F(MerchantProductRowTest, MissingValuesLeaveTheirPlacesEmpty) {
    // The picture is given under "productImageList" so that reading the wrong key would show, and
    // the null description must come out as empty text rather than the word null.
    const auto bare =
        rowFor(R"({"briefDescription": null, "productImageList": [{"imageURL": "http://p/x.png"}]})");
    EXPECT_EQ(bare->label2().text(), "");
    EXPECT_EQ(bare->introductionLabel().text(), "");
    EXPECT_EQ(bare->priceLabel().text(), "暂不出售");  // no price is never ¥ 0.00
    EXPECT_EQ(bare->unitLabel().text(), "");
    EXPECT_EQ(bare->thumbnailImageView().image(), nullptr);  // only "productImageVOList" is read

    const auto blank = rowFor(R"({"briefDescription": "  "})");
    EXPECT_EQ(blank->label2().text(), "  ");  // a blank one as it came
}

TEST_F(MerchantProductRowTest, TheDisplayOnlyEditionHidesPriceUnitAndStars) {
    // Set before the row is made and filled. The record holds a price, unit and rating, so the
    // hiding cannot come from missing values.
    setDisplayOnlyEdition(true);
    const auto row = rowFor(R"({"price": 5, "unit": 1, "currency": 1, "rating": 3})");
    EXPECT_TRUE(row->priceLabel().isHidden());
    EXPECT_TRUE(row->unitLabel().isHidden());
    EXPECT_TRUE(row->ratingImageView().isHidden());
}

}  // namespace
}  // namespace vorn::testing
