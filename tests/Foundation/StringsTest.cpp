#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Utf8.h"

namespace vorn::platform {
namespace {

TEST(Strings, TrimsBlanksAndLineBreaksOnly) {
    EXPECT_EQ(trim(" \n\t tea \r\n"), "tea");
    EXPECT_EQ(trim("a b"), "a b");
    EXPECT_TRUE(isBlank(" \n "));
    EXPECT_TRUE(isBlankValue(nullptr));
    EXPECT_TRUE(isBlankValue(absentValue()));
    EXPECT_FALSE(isBlankValue(0));
}

TEST(Strings, ComparesIgnoringCase) {
    EXPECT_TRUE(equalsIgnoringCase("Message_Center", "message_center"));
    EXPECT_FALSE(equalsIgnoringCase("Message-Center", "Message_Center"));
}

TEST(Format, ObjectsNumbersAndMissingArguments) {
    EXPECT_EQ(format("%@_%@", "token", std::string("42")), "token_42");
    EXPECT_EQ(format("%@/Vornia/%@", std::nullopt, "a.action"), "(null)/Vornia/a.action");
    EXPECT_EQ(format("%@ and %@", "one"), "one and (null)");
    EXPECT_EQ(format("%d items, %.2f each, 100%%", 3, 19.9), "3 items, 19.90 each, 100%");
    EXPECT_EQ(format("%ld:%lld", 7L, 8LL), "7:8");
    EXPECT_EQ(format("%@", Dictionary(12)), "12");
    EXPECT_EQ(format("%@", Dictionary(nullptr)), "<null>");
    EXPECT_EQ(format("%f:%d", 0.5, 3), "0.500000:3");
    EXPECT_EQ(format("_r%dx%d", 99, 50), "_r99x50");
}

// A format read from a file (a language text) may ask for any width or precision: one wider than a
// screen shows is refused whole, and the text stays as it is, at once and without taking the memory.
TEST(Format, WidthsAndPrecisionsBeyondAScreenLeaveTheTextAsItIs) {
    EXPECT_EQ(format("%08.3f|%-5d|%.0f|%5s|%.2s", 3.14159, 42, 2.5, "ab", "abc"),
              "0003.142|42   |2|   ab|ab");
    EXPECT_EQ(format("%1000d", 1).size(), 1000U);
    EXPECT_EQ(format("%.1000f", 1e300).size(), 1302U);  // longer than any fixed buffer, printed whole
    for (const char* refused : {"最后更新: %.999999999f", "最后更新: %2000000000s", "%1001d", "%.1001f",
                                "%99999999999999999999d", "%1.2.3f", "%5-d", "a %@ then %.1234567s"}) {
        EXPECT_EQ(format(refused, 1.5), refused) << refused;
    }
}

// A language text's directives that the formatter does not print (a width from an argument, "%n", an
// argument by its position, a "%" ending the text) or a "%c" of no character are refused with a log line
// and the text stays as it is; a character prints in UTF-8, so no text gets a NUL or a byte no UTF-8 has.
TEST(Format, DirectivesItCannotPrintAreRefusedAndCharactersAreUtf8) {
    struct Case {
        std::string pattern;
        std::vector<FormatArg> args;
        std::string printed;  // empty: refused, the pattern as it is
    };
    const std::vector<Case> cases = {
        {"%*d", {5, 3}, ""},
        {"共%n条", {1}, ""},
        {"%2$s %1$s", {"a", "b"}, ""},
        {"100%", {}, ""},
        {"%", {}, ""},
        {"%@%s%d%f%c%x", {"a"}, ""},
        {"%c", {0}, ""},
        {"%lc", {0xD800}, ""},
        {"%lc", {0x110000}, ""},
        {"%lc", {200}, "\u00c8"},
        {"[%3c]", {0x4E2D}, "[中]"},
        {"%c%c", {'o', 'k'}, "ok"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        const std::string result = formatWithArgs(c.pattern, c.args);
        const std::string log = ::testing::internal::GetCapturedStderr();
        const bool refused = c.printed.empty();
        EXPECT_EQ(result, refused ? c.pattern : c.printed) << c.pattern;
        EXPECT_EQ(log.find("refused the format \"" + c.pattern + "\"") != std::string::npos, refused)
            << c.pattern << ": " << log;
        EXPECT_EQ(result.find('\0'), std::string::npos) << c.pattern;
        EXPECT_TRUE(isValidUtf8(result)) << c.pattern;
    }
}

TEST(Escaping, QueryValuesKeepOnlyUnreservedCharacters) {
    EXPECT_EQ(escapeQueryValue("a&b=c d/é~._-"), "a%26b%3Dc%20d%2F%C3%A9~._-");
    EXPECT_EQ(escapeUrlString("http://h/p?q=a b&r=%20"), "http://h/p?q=a%20b&r=%20");
    EXPECT_EQ(unescapePercent("a%26b%3D"), "a&b=");
}

TEST(Escaping, TheRequestPathEscapesEveryByteAsCurlDoes) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string value = {'a', static_cast<char>(byte), 'z'};
        std::string appended = "k=";
        appendEscapedQueryValue(appended, value);
        EXPECT_EQ(appended, "k=" + escapeQueryValue(value)) << byte;
    }
}

TEST(Escaping, UnescapingDecodesEveryWholeEscapeAndKeepsTheRest) {
    // An escape at the very end is decoded like any other; a broken one is kept as written.
    EXPECT_EQ(unescapePercent("a%41"), "aA");
    EXPECT_EQ(unescapePercent("100%"), "100%");
    EXPECT_EQ(unescapePercent("%zz%4"), "%zz%4");
    EXPECT_EQ(unescapePercent("a%00b"), std::string("a\0b", 3));
    EXPECT_EQ(unescapePercent(""), "");
    EXPECT_EQ(escapeQueryValue(""), "");
}

TEST(Paths, PiecesOfAPath) {
    EXPECT_EQ(lastPathComponent("skin/a/nav_bg.png"), "nav_bg.png");
    EXPECT_EQ(lastPathComponent("/a/b/"), "b");
    EXPECT_EQ(pathExtension("www/icon.PNG"), "PNG");
    EXPECT_EQ(pathExtension("archive.tar.gz"), "gz");
    EXPECT_EQ(pathExtension(".hidden"), "");
    EXPECT_EQ(deletingPathExtension("a/b.png"), "a/b");
    EXPECT_EQ(deletingLastPathComponent("a/b.png"), "a");
    EXPECT_EQ(appendingPathComponent("a/", "/b"), "a/b");
}

TEST(Regex, UnicodeClassesWork) {
    EXPECT_TRUE(regexMatches("13800138000", "^1[0-9]{10}$"));
    EXPECT_FALSE(regexMatches("1380013800", "^1[0-9]{10}$"));
    EXPECT_TRUE(regexFind("a\x01z", "\\p{Cntrl}"));
    EXPECT_EQ(regexReplace("a1b22", "[0-9]+", "#"), "a#b#");
    EXPECT_EQ(regexMatchesAll("x12y3", "[0-9]+"), (std::vector<std::string>{"12", "3"}));
    EXPECT_FALSE(regexMatches("a", "(unclosed"));  // a bad pattern matches nothing
}

TEST(Html, MadePlainForListCells) {
    EXPECT_EQ(htmlToPlain("<p>Fresh&nbsp;tea<br/>\n<b>now</b>&amp;</p>"), "Freshteanow");
    EXPECT_EQ(htmlToPlain("中文 &lt;ok"), "中文 ok");
}

}  // namespace
}  // namespace vorn::platform
