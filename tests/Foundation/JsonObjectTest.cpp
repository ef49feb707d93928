#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Foundation/JsonObject.h"
#include "Platform/Foundation/KeyIndex.h"
#include "Platform/Foundation/Value.h"

namespace vorn::platform {
namespace {

// Sizes on both sides of the size from which an object keeps an index.
constexpr std::size_t kSmall = 5;
constexpr std::size_t kIndexed = 3 * JsonObject<std::string, int>::kIndexedFrom;

std::string keyAt(std::size_t number) {
    return "k" + std::to_string(number);
}

// {"k0":0,"k1":1,...} with `count` keys.
std::string objectText(std::size_t count) {
    std::string text = "{";
    for (std::size_t number = 0; number < count; ++number) {
        text += (number == 0 ? "\"" : ",\"") + keyAt(number) + "\":" + std::to_string(number);
    }
    return text + "}";
}

std::vector<std::string> keysOf(const Dictionary& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Every key is found at its value, and a key never added is not.
void expectEveryKeyFound(const Dictionary& object) {
    for (const auto& [key, value] : object.items()) {
        ASSERT_TRUE(object.contains(key)) << key;
        EXPECT_EQ(valueForKey(object, key), value) << key;
    }
    EXPECT_FALSE(object.contains("never-added"));
}

class JsonObjectOfSize : public ::testing::TestWithParam<std::size_t> {};

TEST_P(JsonObjectOfSize, KeepsTheOrderAndARepeatedKeysFirstPlaceWithItsLastValue) {
    const std::size_t count = GetParam();
    std::string text = objectText(count);
    text.insert(text.size() - 1, R"(,"k1":"again","k0":"last")");
    const Dictionary object = parseJson(text);

    ASSERT_EQ(object.size(), count);
    std::vector<std::string> expected;
    for (std::size_t number = 0; number < count; ++number) {
        expected.push_back(keyAt(number));
    }
    EXPECT_EQ(keysOf(object), expected);
    EXPECT_EQ(object["k0"], "last");
    EXPECT_EQ(object["k1"], "again");
    expectEveryKeyFound(object);

    // Of a braced list's (or an insertion's) equal keys, the first counts.
    Dictionary copy = object;
    copy.get_ref<Dictionary::object_t&>().emplace("k0", "ignored");
    EXPECT_EQ(copy["k0"], "last");
    EXPECT_EQ(textDictionary({{"a", "1"}, {"a", "2"}})["a"], "1");
}

TEST_P(JsonObjectOfSize, FindsEveryKeyAfterEntriesAreTakenOutAndAdded) {
    const std::size_t count = GetParam();
    Dictionary object = parseJson(objectText(count));

    object.erase("k0");
    object.erase(keyAt(count - 1));
    object.erase(object.find("k2"), std::next(object.find("k2"), 2));  // k2 and k3
    object["added"] = "new";
    object.erase("k1");
    object["k0"] = "back";

    std::vector<std::string> expected;
    for (std::size_t number = 4; number + 1 < count; ++number) {
        expected.push_back(keyAt(number));
    }
    expected.insert(expected.end(), {"added", "k0"});
    EXPECT_EQ(keysOf(object), expected);
    EXPECT_FALSE(object.contains("k1"));
    EXPECT_FALSE(object.contains("k3"));
    EXPECT_EQ(object["k0"], "back");
    EXPECT_EQ(object.erase("k1"), 0U);
    expectEveryKeyFound(object);

    // Taken out down to a few and grown again: found throughout.
    while (object.size() > 2) {
        object.erase(object.begin());
    }
    for (std::size_t number = 0; number < count; ++number) {
        object[keyAt(number + 100)] = number;
    }
    expectEveryKeyFound(object);
    EXPECT_EQ(object.size(), count + 2);
}

TEST_P(JsonObjectOfSize, ACopyIsItsOwnAndFindsAsTheOriginalDoes) {
    const Dictionary original = parseJson(objectText(GetParam()));
    Dictionary copy = original;
    copy.erase("k1");
    copy["extra"] = 1;
    EXPECT_TRUE(original.contains("k1"));
    EXPECT_FALSE(original.contains("extra"));
    expectEveryKeyFound(copy);
    expectEveryKeyFound(original);
    EXPECT_EQ(parseJson(original.dump()), original);
    EXPECT_EQ(original.dump(), objectText(GetParam()));

    Dictionary moved = std::move(copy);
    expectEveryKeyFound(moved);
    EXPECT_TRUE(moved.contains("extra"));
}

INSTANTIATE_TEST_SUITE_P(SmallAndIndexed, JsonObjectOfSize, ::testing::Values(kSmall, kIndexed));

// A key that counts how often the object reads it: the work a build and its lookups cost.
struct CountedKey {
    std::string text;
    std::size_t* reads;

    explicit operator std::string_view() const {
        ++*reads;
        return text;
    }
};

// Builds an object of `count` keys as a parse does (a lookup of each key before it is added) and looks
// every key up once more; answers the keys read.
std::size_t keyReadsToBuildAndReadBack(std::size_t count) {
    std::size_t reads = 0;
    JsonObject<CountedKey, int> object;
    for (std::size_t number = 0; number < count; ++number) {
        object[CountedKey{keyAt(number), &reads}] = static_cast<int>(number);
    }
    for (std::size_t number = 0; number < count; ++number) {
        EXPECT_EQ(object.at(CountedKey{keyAt(number), &reads}), static_cast<int>(number));
    }
    return reads;
}

TEST(JsonObject, ManyKeysCostWorkInProportionToTheirNumber) {
    const std::size_t atOneThousand = keyReadsToBuildAndReadBack(1'000);
    const std::size_t atTenThousand = keyReadsToBuildAndReadBack(10'000);
    // In proportion: ten times the keys, about ten times the reads (a search in a line reads a hundred
    // times as many). Each key is read a few times at most.
    EXPECT_LT(atTenThousand, 15 * atOneThousand);
    EXPECT_LT(atTenThousand, 10 * 10'000);
}

TEST(JsonObject, KeyHashIsSipHash) {
    // The reference vectors: key 00 01 .. 0f, messages 00 01 .. of length 0, 8 and 15.
    const std::uint64_t key0 = 0x0706050403020100ULL;
    const std::uint64_t key1 = 0x0f0e0d0c0b0a0908ULL;
    const std::string message("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e", 15);
    EXPECT_EQ(sipHash24(std::string_view(), key0, key1), 0x726fdb47dd0e0e31ULL);
    EXPECT_EQ(sipHash24(std::string_view(message).substr(0, 8), key0, key1), 0x93f5f5799a932462ULL);
    EXPECT_EQ(sipHash24(message, key0, key1), 0xa129ca6149be45e5ULL);
}

}  // namespace
}  // namespace vorn::platform
