#include <gtest/gtest.h>

#include <string>

#include "Classes/Vornia_Foundation/Text/DisplayUnits.h"
#include "tests/Support/RepeatedText.h"

namespace vorn {
namespace {

using testing::repeated;

TEST(DisplayUnitsTest, AsciiAndBlanksCountHalvesWideCharactersOne) {
    struct Case {
        const char* text;
        std::int64_t units;
    };
    // Each ill-formed byte sequence (a stray byte, a character cut short) reads as one U+FFFD, a unit
    // above 127.
    const Case cases[] = {
        {"", 0},     {"   ", 0}, {"\t\t", 0},   {"a", 1}, {"ab", 1},     {"abc", 2},   {"a b", 2},
        {"茶叶", 2}, {"茶 ", 2}, {"茶叶 a", 3}, {"😀", 2}, {"  茶  ", 3}, {"a\xff", 2}, {"a\xE8\x8C", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(displayUnits(c.text), c.units);
    }
}

TEST(DisplayUnitsTest, CutsKeepFittingTextsAndCutOnWholeCharacters) {
    const std::string fits = repeated("茶", 140);
    EXPECT_EQ(cutToDisplayUnits(fits, 140), fits);
    EXPECT_EQ(cutToDisplayUnits(repeated("茶", 150), 140), repeated("茶", 137));
    EXPECT_EQ(cutToDisplayUnits(std::string(300, 'a'), 140), std::string(273, 'a'));

    // A surrogate pair is never split: the cut ends before or after the whole character.
    const std::string smileys = "a" + repeated("😀", 80);
    const std::string cut = cutToDisplayUnits(smileys, 141);
    EXPECT_EQ(cut, "a" + repeated("😀", 69));
    EXPECT_EQ(displayUnits(cut), 139);

    EXPECT_EQ(shortestBeginningReaching("abc", 0), "");
    EXPECT_EQ(shortestBeginningReaching("abc", -2), "");
    EXPECT_EQ(shortestBeginningReaching("ab", 5), "ab");
}

}  // namespace
}  // namespace vorn
