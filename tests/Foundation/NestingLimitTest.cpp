// Input nested without bounds is refused before anything walks it; deep test inputs are built here, not
// kept as files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Platform/Foundation/NestingLimit.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Value.h"

namespace vorn::platform {
namespace {

std::string nestedJson(std::size_t depth, std::string_view inside = "1") {
    return std::string(depth, '[') + std::string(inside) + std::string(depth, ']');
}

std::string nestedXmlPlist(std::size_t depth) {
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>k</key>)";
    for (std::size_t i = 0; i < depth; ++i) {
        text += "<array>";
    }
    for (std::size_t i = 0; i < depth; ++i) {
        text += "</array>";
    }
    return text + "</dict></plist>";
}

void appendBigEndian(std::string& bytes, std::uint64_t value, unsigned width) {
    for (unsigned i = width; i-- > 0;) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A binary property list of `count` arrays; array i refers to the objects `references(i)` names.
template <typename References>
std::string binaryPlist(std::uint64_t count, References references) {
    std::string bytes = "bplist00";
    std::string offsets;
    for (std::uint64_t i = 0; i < count; ++i) {
        appendBigEndian(offsets, bytes.size(), 4);
        const std::vector<std::uint64_t> children = references(i);
        bytes += static_cast<char>(0xA0 | children.size());
        for (const std::uint64_t child : children) {
            appendBigEndian(bytes, child, 4);
        }
    }
    const std::uint64_t tableAt = bytes.size();
    bytes += offsets;
    bytes += std::string(6, '\0');
    bytes += static_cast<char>(4);  // offset size
    bytes += static_cast<char>(4);  // reference size
    appendBigEndian(bytes, count, 8);
    appendBigEndian(bytes, 0, 8);  // top object
    appendBigEndian(bytes, tableAt, 8);
    return bytes;
}

std::string chainedBinaryPlist(std::uint64_t depth) {
    return binaryPlist(depth, [depth](std::uint64_t i) {
        return i + 1 < depth ? std::vector<std::uint64_t>{i + 1} : std::vector<std::uint64_t>{};
    });
}

TEST(NestingLimitTest, JsonDeeperThanTheLimitIsAParseFailure) {
    EXPECT_EQ(parseJson(nestedJson(kMaxJsonNestingDepth)).size(), 1u);
    EXPECT_TRUE(isAbsent(parseJson(nestedJson(kMaxJsonNestingDepth + 1))));
    // Under a key nothing reads, in a reply, an opened address: the whole text is refused, without a crash.
    EXPECT_TRUE(isAbsent(parseJson(R"({"unused":)" + nestedJson(100000) + "}")));
    EXPECT_TRUE(isAbsent(parseJson(std::string(200000, '{'))));
    // Brackets inside texts are no nesting, escaped quotes do not end a text.
    const std::string brackets = R"({"a":"[[[[{{{{\"[[[[","b":[1]})";
    EXPECT_EQ(stringForKey(parseJson(brackets, 2), "a"), R"([[[[{{{{"[[[[)");
    EXPECT_TRUE(isAbsent(parseJson(R"({"a":"\\","b":[[{}]]})", 3)));
    EXPECT_EQ(parseJson(R"({"a":"\\","b":[[{}]]})", 4).size(), 2u);
    // Closed levels no longer count: siblings each as deep as the limit are fine.
    EXPECT_EQ(parseJson("[[[1]],[[2]],[[[3]]]]", 4).size(), 3u);
    EXPECT_TRUE(isAbsent(parseJson("[[[1]],[[2]],[[[3]]]]", 3)));
}

TEST(NestingLimitTest, XmlPropertyListDeeperThanTheLimitIsRefused) {
    ASSERT_TRUE(parsePropertyList(nestedXmlPlist(kMaxNestingDepth - 1)));  // the dict is a level too
    EXPECT_FALSE(parsePropertyList(nestedXmlPlist(kMaxNestingDepth)));
    EXPECT_FALSE(parsePropertyList(nestedXmlPlist(25000)));
    // Closing tags hidden in a comment or a CDATA section do not hide the depth; empty elements add none.
    EXPECT_TRUE(xmlPropertyListNestsDeeperThan("<array><!-- </array> --><array><array/></array></array>", 1));
    EXPECT_FALSE(xmlPropertyListNestsDeeperThan("<array><array/><dict/></array>", 1));
    EXPECT_TRUE(xmlPropertyListNestsDeeperThan("<dict><string><![CDATA[</dict>]]></string><dict>", 1));
}

TEST(NestingLimitTest, ATruncatedBinaryPropertyListIsRefusedAsTruncatedNotAsTooDeep) {
    const std::string whole = chainedBinaryPlist(3);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(parsePropertyList(whole.substr(0, whole.size() / 2)));
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("truncated"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("nested deeper"), std::string::npos) << logged;
}

TEST(NestingLimitTest, BinaryPropertyListDeeperThanTheLimitOrUnfoldingWithoutEndIsRefused) {
    EXPECT_TRUE(parsePropertyList(chainedBinaryPlist(kMaxNestingDepth)));
    EXPECT_FALSE(parsePropertyList(chainedBinaryPlist(kMaxNestingDepth + 1)));
    EXPECT_FALSE(parsePropertyList(chainedBinaryPlist(100000)));
    // Each array refers twice to the next: 60 levels unfold into 2^60 values.
    EXPECT_FALSE(parsePropertyList(binaryPlist(60, [](std::uint64_t i) {
        return i + 1 < 60 ? std::vector<std::uint64_t>{i + 1, i + 1} : std::vector<std::uint64_t>{};
    })));
    EXPECT_TRUE(binaryPropertyListIsUnsafeToRead(binaryPlist(2, [](std::uint64_t i) {
        return std::vector<std::uint64_t>{1 - i};  // a cycle
    })));
    // The reader aborts on a text with a NUL character: such a list is refused before it gets there.
    const std::string nulInText(
        "bplist00\xA1\x01\x53"
        "a\0b\x08\x0A"
        "\0\0\0\0\0\0\x01\x01"
        "\0\0\0\0\0\0\0\x02"
        "\0\0\0\0\0\0\0\0"
        "\0\0\0\0\0\0\0\x0E",
        48);
    EXPECT_TRUE(binaryPropertyListIsUnsafeToRead(nulInText));
    EXPECT_FALSE(parsePropertyList(nulInText));
    EXPECT_FALSE(
        parsePropertyList(std::string("<plist><dict><key>k</key><string>a\0b</string></dict></plist>", 60)));
    // What the writer makes reads back.
    const Dictionary value = {{"a", {1, {{"b", {true, "x", 2.5}}}}}, {"c", Dictionary::object()}};
    EXPECT_EQ(parsePropertyList(serializePropertyList(value, PropertyListFormat::Binary)), value);
}

TEST(PropertyListTest, TextsThatAreNoUtf8ReadAsValidTextAndWriteBackReadably) {
    const auto read = parsePropertyList(
        "<plist><dict><key>\xFB"
        "key</key><string>caf\xC3\xA9 \xC0\xAF \xED\xA0\x80</string></dict></plist>");
    ASSERT_TRUE(read);
    const Dictionary expected = {{"\xEF\xBF\xBDkey",
                                  "caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD "
                                  "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}};
    EXPECT_EQ(*read, expected);
    EXPECT_EQ(parsePropertyList(serializePropertyList(*read, PropertyListFormat::Binary)), expected);
}

}  // namespace
}  // namespace vorn::platform
