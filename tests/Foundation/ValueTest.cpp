/*
 * Checks how loosely typed Dictionary values read as text, integers, doubles and flags, and what
 * lookups answer when a key, position or type does not fit. One table feeds the same value through
 * four conversions, and single tests take the edges: numbers out of range, repeated keys, null
 * against absent, broken JSON and number printing. The tests share no state, so each can run
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/Foundation/Value.h"

namespace vorn::platform {
namespace {

// The four readings of one value need not agree: "yes" has integer 0 and number 0, yet its flag is
// true.
struct LooseCase {
    Dictionary value;
    std::string text;
    std::int64_t integer;
    double number;
    bool flag;
};

class LooseConversion : public ::testing::TestWithParam<LooseCase> {};

TEST_P(LooseConversion, ReadsLikeThePlatform) {
    const LooseCase& c = GetParam();
    EXPECT_EQ(stringValue(c.value), c.text);
    EXPECT_EQ(integerValue(c.value), c.integer);
    EXPECT_DOUBLE_EQ(doubleValue(c.value), c.number);
    EXPECT_EQ(boolValue(c.value), c.flag);
}

// A text reads as the number it starts with, after leading blanks: "  -7.5 kg" gives -7.5, and -7
// as an integer because the fraction is cut toward zero. Without a leading number both are 0.
// Null, lists and objects read as empty text, zeros and false.
INSTANTIATE_TEST_SUITE_P(
    Values, LooseConversion,
    ::testing::Values(LooseCase{"12abc", "12abc", 12, 12, true}, LooseCase{"abc", "abc", 0, 0, false},
                      LooseCase{"  -7.5 kg", "  -7.5 kg", -7, -7.5, true}, LooseCase{"0", "0", 0, 0, false},
                      LooseCase{"0001", "0001", 1, 1, true}, LooseCase{"yes", "yes", 0, 0, true},
                      LooseCase{"True", "True", 0, 0, true}, LooseCase{"no", "no", 0, 0, false},
                      LooseCase{"", "", 0, 0, false}, LooseCase{12, "12", 12, 12, true},
                      LooseCase{19.9, "19.9", 19, 19.9, true}, LooseCase{3.0, "3", 3, 3, true},
                      LooseCase{true, "1", 1, 1, true}, LooseCase{false, "0", 0, 0, false},
                      LooseCase{nullptr, "", 0, 0, false}, LooseCase{Dictionary::array({1}), "", 0, 0, false},
                      LooseCase{Dictionary::object({{"a", 1}}), "", 0, 0, false}));

TEST(LooseConversionLimits, NumbersBeyondTheIntegersRangeSaturate) {
    EXPECT_EQ(integerValue(Dictionary(1e300)), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(integerValue(Dictionary(-1e300)), std::numeric_limits<std::int64_t>::min());
    // The largest unsigned value does not fit the signed type; wrapped around, it would read as
    // -1.
    EXPECT_EQ(integerValue(Dictionary(std::numeric_limits<std::uint64_t>::max())),
              std::numeric_limits<std::int64_t>::max());
    // Still in range, as the minimum is about -9.22e18, so it must not be clamped.
    EXPECT_EQ(integerValue(Dictionary(-9.2e18)), -9200000000000000000);
    // NaN is neither below nor above a limit, so range checks alone would not catch it.
    EXPECT_EQ(integerOfNumber(std::nan("")), 0);
}

// The one-pass dictionary of texts is the braced dictionary of the same texts: order kept, texts stay texts
// (a "1" is no number), the first of equal keys counts; the spare room changes nothing of it.
TEST(TextDictionary, IsTheBracedDictionaryOfTheSameTexts) {
    const std::string page = "2";
    // "customizeTabId" comes twice: "12" stays and "9" is dropped. The empty key is an entry like
    // the others, and 2 is the spare room.
    const Dictionary made = textDictionary({{"customizeTabId", "12"},
                                            {"current", page},
                                            {"customizeTabId", "9"},
                                            {"", ""},
                                            {"title", "西湖 a=b"}},
                                           2);
    const Dictionary braced = {{"customizeTabId", "12"}, {"current", "2"}, {"", ""}, {"title", "西湖 a=b"}};
    EXPECT_EQ(made, braced);
    EXPECT_EQ(made.dump(), braced.dump());
    EXPECT_EQ(textDictionary({}), Dictionary::object());
}

TEST(ValueLookup, MissingKeysAnswerEmptyValuesOfEachKind) {
    const Dictionary record = {
        {"name", "tea"}, {"list", {1, 2}}, {"nested", {{"a", 1}}}, {"nothing", nullptr}};
    EXPECT_EQ(stringForKey(record, "missing"), "");
    EXPECT_EQ(integerForKey(record, "missing"), 0);
    EXPECT_FALSE(boolForKey(record, "missing"));
    EXPECT_TRUE(arrayForKey(record, "missing").empty());
    EXPECT_TRUE(arrayForKey(record, "name").is_array());  // wrong type reads as an empty list
    EXPECT_TRUE(dictionaryForKey(record, "list").is_object());
    EXPECT_EQ(arrayForKey(record, "list").size(), 2u);
    EXPECT_EQ(integerForKey(dictionaryForKey(record, "nested"), "a"), 1);
}

TEST(ValueLookup, NullStaysDistinctFromAbsent) {
    const Dictionary record = {{"nothing", nullptr}};
    EXPECT_TRUE(isNull(valueForKey(record, "nothing")));
    EXPECT_FALSE(isAbsent(valueForKey(record, "nothing")));
    EXPECT_TRUE(isAbsent(valueForKey(record, "missing")));
    EXPECT_FALSE(isNull(valueForKey(record, "missing")));
    EXPECT_TRUE(hasKey(record, "nothing"));
    EXPECT_FALSE(hasKey(Dictionary("text"), "nothing"));  // a text has no keys
}

TEST(ValueLookup, ListPositionsOutOfRangeAreAbsent) {
    const Dictionary list = {"a", "b"};
    EXPECT_EQ(stringValue(valueAtIndex(list, 1)), "b");
    EXPECT_TRUE(isAbsent(valueAtIndex(list, 2)));
    EXPECT_TRUE(isAbsent(valueAtIndex(Dictionary::object(), 0)));
}

TEST(ValueParsing, TextThatIsNotJsonIsAbsentAndNeverThrows) {
    EXPECT_TRUE(isAbsent(parseJson("{\"a\":")));
    EXPECT_TRUE(isAbsent(parseJson("")));
    // The text "5" goes through the loose conversion, so a number sent in quotes still reads as 5.
    EXPECT_EQ(integerForKey(parseJson("{\"a\":\"5\"}"), "a"), 5);
}

TEST(NumberFormat, PrintsWholeNumbersWithoutFraction) {
    EXPECT_EQ(formatNumber(12), "12");
    EXPECT_EQ(formatNumber(19.9), "19.9");
    EXPECT_EQ(formatNumber(-0.5), "-0.5");
    // The double sum is 0.30000000000000004; printing must round that tail away.
    EXPECT_EQ(formatNumber(0.1 + 0.2), "0.3");
}

}  // namespace
}  // namespace vorn::platform
