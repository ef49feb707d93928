/*
 * Feeds product records to the cart item builders and compares the items they return, then checks
 * the helpers that read prices, comma lists and the words for unit and currency codes. Most of the
 * tests start from one tea record and change or drop the keys under test, while the others parse
 * small records holding just those keys. No store is opened: the builders are called directly on
 * the records. Most tests walk a table of cases, and a scoped trace names the row that failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Classes/Vornia_Foundation/Storage/Records/CartItemBuilders.h"
#include "Classes/Vornia_Foundation/Storage/Records/ProductWords.h"
#include "Classes/Vornia_Foundation/Storage/Records/ServerNumbers.h"

namespace vorn {
namespace {

using platform::Dictionary;

// Each call parses a new record, so a test may change its copy freely. The single color and size
// differ from the first entries of colors and sizes (原色 against 红, 250g against 100g), which lets
// a test tell which key a builder read.
Dictionary teaRecord() {
    return Dictionary::parse(R"({
        "id": 2001, "unit": "3", "currency": "1", "remark": "明前", "productName": "龙井",
        "price": "168.5", "rating": "4", "productCode": "TC2001", "color": "原色", "size": "250g",
        "colors": "红,绿", "sizes": "100g,250g",
        "productImageVOList": [{"imageURL": "http://pics/tea1.png"}, {"imageURL": "http://pics/tea2.png"}]
    })");
}

// The id is a number in the record and becomes text, while price and rating are text and become
// numbers: "168.5" gives 168.5 and "4" gives 4. Of the two pictures the first is taken.
TEST(CartItemBuildersTest, EveryBuilderTakesTheProductFieldsOfTheRecord) {
    const VornCartItem item = cartItemOfProduct(teaRecord());
    EXPECT_EQ(item.recordId, "2001");
    EXPECT_EQ(item.unit, "3");
    EXPECT_EQ(item.currency, "1");
    EXPECT_EQ(item.desc, "明前");
    EXPECT_EQ(item.title, "龙井");
    EXPECT_DOUBLE_EQ(item.price, 168.5);
    EXPECT_EQ(item.rating, 4);
    EXPECT_EQ(item.productCode, "TC2001");
    EXPECT_EQ(item.imageUrl, "http://pics/tea1.png");
    EXPECT_EQ(item.ID, 0);  // not stored yet
}

TEST(CartItemBuildersTest, APictureListThatIsMissingOrEmptyGivesNoPicture) {
    for (const char* pictures :
         {R"({})", R"({"productImageVOList": []})", R"({"productImageVOList": null})"}) {
        SCOPED_TRACE(pictures);
        // The picture must be absent, not an empty text.
        EXPECT_EQ(cartItemOfProduct(Dictionary::parse(pictures)).imageUrl, std::nullopt);
    }
}

// The builders share the product fields but choose quantity and variant differently. Favourite
// takes the first entry of each list and leaves the variant absent when there is none; home search
// falls back to the single color and size instead. Detail takes what its caller passes, even an
// absent size while the record has some. Merchant takes the single color and size, and its
// quantity from the argument.
TEST(CartItemBuildersTest, BuildersDifferInQuantityAndVariant) {
    struct Case {
        const char* builder;
        VornCartItem item;
        std::int64_t amount;
        OptionalText color;
        OptionalText size;
    };
    // One list is blank and the other is missing, so a single record covers both ways of having no
    // entries.
    Dictionary plain = teaRecord();
    plain["colors"] = " ";
    plain.erase("sizes");
    const Case cases[] = {
        {"favourite", cartItemFromFavourite(teaRecord()), 1, "红", "100g"},
        {"favourite, blank lists", cartItemFromFavourite(plain), 1, std::nullopt, std::nullopt},
        {"list row", cartItemFromProductListRow(teaRecord()), 1, "红", "100g"},
        {"detail", cartItemFromProductDetail(teaRecord(), "绿", std::nullopt), 1, "绿", std::nullopt},
        {"merchant", cartItemFromMerchantProduct(teaRecord(), 3), 3, "原色", "250g"},
        {"home search", cartItemFromHomeSearch(teaRecord()), 1, "红", "100g"},
        {"home search, blank lists", cartItemFromHomeSearch(plain), 1, "原色", "250g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.builder);
        EXPECT_EQ(c.item.amount, c.amount);
        EXPECT_EQ(c.item.color, c.color);
        EXPECT_EQ(c.item.size, c.size);
        EXPECT_EQ(c.item.recordId, "2001");
    }
}

// A price is a number, or a text that is one and nothing else; anything else is a price the shop did not
// give, read as no number at all (never 0, which would sell the product for free). Every builder reads it
// so.
TEST(CartItemBuildersTest, APriceThatIsNoNumberIsNoPrice) {
    // NaN compares unequal even to itself, so the checks below ask std::isnan and compare values
    // only when a number was read.
    const double none = std::numeric_limits<double>::quiet_NaN();
    // "1e400" is too large for a double and reads as infinity. It still counts as a given number,
    // while the word "inf" does not.
    const double endless = std::numeric_limits<double>::infinity();
    const struct {
        Dictionary price;
        double read;
    } cases[] = {{168, 168},
                 {"168", 168},
                 {" 12.50\n", 12.5},
                 {"-3", -3},
                 {"+.5", 0.5},
                 {"5.", 5},
                 {"2E2", 200},
                 {"1e400", endless},
                 {1e15, 1e15},
                 {"0", 0},
                 {"abc", none},
                 {"NaN", none},
                 {"nan", none},
                 {"inf", none},
                 {"0x10", none},
                 {"12元", none},
                 {"1e", none},
                 {"-", none},
                 {".", none},
                 {"", none},
                 {" ", none},
                 {nullptr, none},
                 {true, none},
                 {Dictionary::array({1}), none},
                 {platform::absentValue(), none}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price.dump());
        Dictionary record = teaRecord();
        // The price is removed first so that the absent case leaves the record without the key.
        // The null case does store the key, with a null value.
        record.erase("price");
        if (!platform::isAbsent(c.price)) {
            record["price"] = c.price;
        }
        const double read = numberForKey(record, "price");
        EXPECT_EQ(isGivenNumber(read), !std::isnan(c.read));
        if (isGivenNumber(read)) {
            EXPECT_EQ(read, c.read);
        }
        // The value was compared above; here it matters only that each of these items carries NaN
        // exactly when the record gave no price.
        for (const VornCartItem& item :
             {cartItemFromFavourite(record), cartItemFromProductDetail(record, std::nullopt, std::nullopt),
              cartItemFromHomeSearch(record), cartItemFromMerchantProduct(record, 2)}) {
            EXPECT_EQ(std::isnan(item.price), std::isnan(c.read));
        }
    }
}

// A blank or null address in productImageVOList makes the list row take the picture of
// productImageList, but a usable first address wins. The favourite builder keeps the blank address
// " " as it was written.
TEST(CartItemBuildersTest, AListRowFallsBackToTheOtherPictureList) {
    const Dictionary blankFirst = Dictionary::parse(R"({
        "productImageVOList": [{"imageURL": " "}], "productImageList": [{"imageURL": "http://pics/b.png"}]})");
    const Dictionary nullFirst = Dictionary::parse(R"({
        "productImageVOList": [{"imageURL": null}], "productImageList": [{"imageURL": "http://pics/b.png"}]})");
    EXPECT_EQ(cartItemFromProductListRow(blankFirst).imageUrl, "http://pics/b.png");
    EXPECT_EQ(cartItemFromProductListRow(nullFirst).imageUrl, "http://pics/b.png");
    EXPECT_EQ(cartItemFromProductListRow(teaRecord()).imageUrl, "http://pics/tea1.png");
    // Only the list row falls back.
    EXPECT_EQ(cartItemFromFavourite(blankFirst).imageUrl, " ");
}

// The text before the first comma is the answer, so ",绿" gives an empty text, which is not the
// same as no entry. A text of white space alone gives no entry, and neither does the number 12,
// which is not turned into text.
TEST(CartItemBuildersTest, TheFirstOfACommaListIsTakenAsWritten) {
    const struct {
        Dictionary value;
        OptionalText first;
    } cases[] = {{"红,绿", "红"},
                 {"红", "红"},
                 {",绿", ""},
                 {" \n", std::nullopt},
                 {nullptr, std::nullopt},
                 {platform::absentValue(), std::nullopt},
                 {12, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(firstOfCommaList(c.value), c.first);
    }
}

// Codes may be texts or numbers: "3" and 9 both find their unit word. The codes "other", 0 and 10
// show the record's unit_text instead. A currency code without a word, such as "9", gives an empty
// text, as a missing key does.
TEST(ProductWordsTest, UnitAndCurrencyWordsFollowTheirCodes) {
    const struct {
        const char* record;
        const char* unit;
        const char* currency;
    } cases[] = {
        {R"({"unit": "3", "currency": "1"})", "件", "元"},
        {R"({"unit": 9, "currency": 4})", "平方", "万元"},
        {R"({"unit": "other", "unit_text": "盒", "currency": "2"})", "盒", "港币"},
        {R"({"unit": 0, "unit_text": "", "currency": "9"})", "", ""},
        {R"({"unit": 10, "unit_text": "箱"})", "箱", ""},
        {R"({})", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const Dictionary record = Dictionary::parse(c.record);
        EXPECT_EQ(unitWord(record), c.unit);
        EXPECT_EQ(currencyWord(record), c.currency);
    }
}

}  // namespace
}  // namespace vorn
