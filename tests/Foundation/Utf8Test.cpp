#include <gtest/gtest.h>

#include <string>

#include "Platform/Foundation/Utf8.h"

namespace vorn::platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

TEST(Utf8, EachIllFormedSequenceReadsAsOneReplacementCharacter) {
    struct Case {
        std::string text;
        std::string valid;
    };
    const std::string r(kReplacement);
    const Case cases[] = {
        {"caf\xC3\xA9 \xE8\x8C\xB6 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE8\x8C\xB6 \xF0\x9F\x98\x80"},
        {"\xEF\xBF\xBD", r},  // a replacement character written out stays one
        {"\xE8\x8C", r},      // cut short at the end: one, not one per byte
        {"\xE8\x8C"
         "a",
         r + "a"},  // cut short before ASCII, which is never swallowed
        {"\xF0\x9F\x98"
         "b",
         r + "b"},                            // four-byte sequence cut short
        {"\x80\xBF", r + r},                  // stray continuation bytes, one each
        {"\xC0\xAF", r + r},                  // overlong: C0 never starts a character
        {"\xE0\x80\xAF", r + r + r},          // overlong three-byte form
        {"\xED\xA0\x80", r + r + r},          // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
        {"\xFF"
         "x\xFE",
         r + "x" + r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(validUtf8(c.text), c.valid);
        EXPECT_EQ(isValidUtf8(c.text), c.text == c.valid);  // only the first two hold no ill-formed byte
    }
}

TEST(Utf8, CharactersTellTheirLengthAndWhetherTheyAreWellFormed) {
    const std::string text =
        "a\xE8\x8C\xB6\xE8\x8C"
        "b";
    const Utf8Character ascii = utf8CharacterAt(text, 0);
    EXPECT_EQ(ascii.codePoint, U'a');
    EXPECT_EQ(ascii.length, 1u);
    EXPECT_TRUE(ascii.wellFormed);
    const Utf8Character tea = utf8CharacterAt(text, 1);
    EXPECT_EQ(tea.codePoint, U'\u8336');
    EXPECT_EQ(tea.length, 3u);
    EXPECT_TRUE(tea.wellFormed);
    const Utf8Character cut = utf8CharacterAt(text, 4);
    EXPECT_EQ(cut.codePoint, kReplacementCharacter);
    EXPECT_EQ(cut.length, 2u);
    EXPECT_FALSE(cut.wellFormed);
    EXPECT_EQ(utf8CharacterAt(text, 6).codePoint, U'b');
}

}  // namespace
}  // namespace vorn::platform
