/*
 * Checks how an app reads what it ships with: property lists, resources looked up inside a bundle
 * folder, Base64 text and dates. The bundle tests write files into the fixture's temporary bundle,
 * make it the main one with useBundle() and then ask for paths and settings. Failed lookups and
 * parses come back as empty optionals, so a refusal can be told from an empty result. The date
 * tests share the run loop's clock, which a test can move forward by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/Foundation/Base64.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/Support/TempFolder.h"

namespace vorn::platform {
namespace {

using BundleTest = vorn::testing::EnvironmentTest;

TEST_F(BundleTest, PropertyListsRoundTripInXmlAndBinary) {
    // Mixes nesting, whole and fractional numbers, text outside ASCII and a flag, so a format that
    // lost a type would show. 49.5 has an exact binary form, so comparing it for equality holds.
    const Dictionary value = {{"Templates", {{"layout16", {{"templateType", 1}, {"tabBarHeight", 49.5}}}}},
                              {"sharers", {{{"type", "Mail"}, {"name", "邮件"}}}},
                              {"flag", true}};
    for (const auto format : {PropertyListFormat::Xml, PropertyListFormat::Binary}) {
        const auto parsed = parsePropertyList(serializePropertyList(value, format));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, value);
    }
    EXPECT_FALSE(parsePropertyList("not a property list"));
}

TEST_F(BundleTest, FindsResourcesByNameTypeAndSubfolderInsideTheBundle) {
    bundle_.write("config.plist", serializePropertyList(Dictionary{{"Templates", Dictionary::object()}}));
    bundle_.write("Info.plist", serializePropertyList(Dictionary{{"CFBundleDisplayName", "Tea House"}}));
    bundle_.write("Settings.plist",
                  serializePropertyList(Dictionary{{"XVORNIAX_SERVERIP", "XVORNIAX_SERVERIP"}}));
    bundle_.write("projectinfo.bundle/www/homepage/tabBar/tab-bar-bg.png", "png");
    bundle_.write("projectinfo.bundle/www/images/icon/noext", "x");
    // Comes after the files are written, so the main bundle finds them all in place.
    useBundle(bundle_.path());

    const Bundle& main = Bundle::mainBundle();
    EXPECT_TRUE(main.pathForResource("config", "plist"));
    EXPECT_FALSE(main.pathForResource("missing", "plist"));
    EXPECT_FALSE(main.pathForResource("../outside", "plist"));
    // A neighbouring folder whose name begins with the bundle's is outside it too.
    const std::filesystem::path neighbour = bundle_.path() + "-old";
    std::filesystem::create_directories(neighbour);
    // The file really exists, so the lookup below can only fail because the path leaves the
    // bundle, not because nothing is there.
    std::ofstream(neighbour / "leak.plist") << "x";
    EXPECT_FALSE(main.pathForResource("../" + neighbour.filename().string() + "/leak", "plist"));
    EXPECT_EQ(main.infoString("CFBundleDisplayName"), "Tea House");
    // A setting whose value equals its own name is returned as it stands; a missing one gives
    // empty text.
    EXPECT_EQ(main.setting("XVORNIAX_SERVERIP"), "XVORNIAX_SERVERIP");
    EXPECT_EQ(main.setting("missing"), "");

    const auto project = main.projectInfoBundle();
    ASSERT_TRUE(project);
    // The subfolder may be part of the name, as here, or a separate argument, as below, where the
    // empty type asks for a file without an extension.
    EXPECT_TRUE(project->pathForResource("www/homepage/tabBar/tab-bar-bg", "png"));
    EXPECT_TRUE(project->pathForResource("noext", "", "www/images/icon"));
}

TEST(Base64, EncodesAndRejectsWhatIsNotBase64) {
    // Sixteen bytes are five groups of three and one byte over, which takes two letters and two
    // padding signs: 24 characters in all.
    EXPECT_EQ(base64Encode("any carnal pleas"), "YW55IGNhcm5hbCBwbGVhcw==");
    EXPECT_EQ(base64Decode("YW55IGNhcm5hbCBwbGVhcw=="), "any carnal pleas");
    EXPECT_EQ(base64Decode("YQ=="), "a");
    EXPECT_EQ(base64Decode("YWI="), "ab");
    EXPECT_EQ(base64Decode("YWJj"), "abc");
    // A line break between groups is skipped, but a space is refused, as the last check shows.
    EXPECT_EQ(base64Decode("YWJj\nYWJj"), "abcabc");
    // Empty text decodes successfully to no bytes, which differs from the empty optional of a
    // failure.
    EXPECT_EQ(base64Decode(""), "");
    EXPECT_FALSE(base64Decode("YWJjZ"));  // length not a multiple of 4
    EXPECT_FALSE(base64Decode("YW=j"));   // padding inside
    EXPECT_FALSE(base64Decode("YW J"));   // outside the alphabet
}

TEST_F(BundleTest, DatesUseTheRunLoopClockAndLocalTime) {
    const auto moment = parseDate("2026-12-13 08:05:09");
    ASSERT_TRUE(moment);
    EXPECT_EQ(formatDate(*moment), "2026-12-13 08:05:09");
    EXPECT_EQ(formatDate(*moment, "yyyy-MM-dd"), "2026-12-13");
    // Without a pattern the text must hold the time as well as the date.
    EXPECT_FALSE(parseDate("2026-12-13"));
    const std::string before = currentDateText("yyyy-MM-dd");
    // Moves the run loop's clock a day ahead, 86400 seconds, without waiting; the current date
    // must follow that clock and not the system's.
    clock().advance(Duration(24 * 3600));
    EXPECT_NE(currentDateText("yyyy-MM-dd"), before);
}

// Reading is strict: the whole text must fit the pattern, digit for digit and with its other
// characters in place, and name a real day. 2024-02-29 passes as a leap day while 2023-02-29 does
// not, and "2024035" is one digit short of yyyyMMdd.
TEST_F(BundleTest, DatePatternsOfDigitFieldsReadStrictlyAndWriteBack) {
    struct Case {
        const char* pattern;
        const char* text;
        bool valid;
    };
    // A signed 64-bit count of nanoseconds from 1970 reaches about 292 years, into 2262-04-11, so
    // 2262-04-10 still fits in full.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2024-02-29 23:59:59", true},
        {"yyyy-MM-dd HH:mm", "2026-05-04 08:30", true},
        {"yyyyMMdd", "20240305", true},
        {"MM-dd", "12-31", true},
        {"HH:mm", "00:00", true},
        {"yyyy年MM月dd日", "2024年03月05日", true},
        {"yyyy-MM-dd", "2023-02-29", false},              // no such day
        {"yyyy-MM-dd HH:mm", "2024-13-01 08:30", false},  // no such month
        {"yyyy-MM-dd", "2024-03-05 08:30", false},        // more after the date
        {"yyyyMMdd", "2024035", false},
        // Beyond what a time point holds (64 bits of nanoseconds), where the moment would wrap.
        {"yyyy-MM-dd", "2999-01-01", false},
        {"yyyy-MM-dd", "0001-01-01", false},
        {"yyyy-MM-dd", "12026-01-01", false},
        {"yyyy-MM-dd", "2262-04-10", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.text);
        const auto moment = parseDate(c.text, c.pattern);
        // Ends the test at the first row that disagrees; rows meant to fail have no moment to
        // write back.
        ASSERT_EQ(moment.has_value(), c.valid);
        if (moment) {
            EXPECT_EQ(formatDate(*moment, c.pattern), c.text);
        }
    }
    // Fields the pattern lacks are those of 1970-01-01 00:00:00, local time.
    EXPECT_EQ(formatDate(*parseDate("08:30", "HH:mm")), "1970-01-01 08:30:00");
}

}  // namespace
}  // namespace vorn::platform
