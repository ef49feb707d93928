#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/Vornia_Foundation/Config/BundleImages.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Classes/Vornia_Foundation/Config/VornConfigManager.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/Support/TempFolder.h"

namespace vorn {
namespace {

class LanguageTest : public vorn::testing::EnvironmentTest {
  protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        const platform::Dictionary chinese = {{"MORE_STRING", "更多"}, {"BACK_STRING", "返回"}};
        const platform::Dictionary english = {{"MORE_STRING", "More"}};
        platform::writePropertyList(bundle_.file("multilanguage-chn_simplify.plist"), chinese);
        platform::writePropertyList(bundle_.file("multilanguage-en.plist"), english,
                                    platform::PropertyListFormat::Binary);
        platform::writePropertyList(
            bundle_.file("config.plist"),
            {{"Templates", {{"layout16", {{"templateType", 1}, {"tabBarHeight", 49}}}}}});
        bundle_.write("projectinfo.bundle/www/homepage/tabBar/tab-bar-bg.png", "png");
        bundle_.write("projectinfo.bundle/www/images/icon/icon-0061.png", "png");
        bundle_.write("projectinfo.bundle/www/css/README", "plain");
        useBundle(bundle_.path());
    }
};

TEST_F(LanguageTest, LooksUpTheDefaultTableFirstThenSwitches) {
    MultiLanguageManager& language = MultiLanguageManager::shareMultiLanguageManager();
    EXPECT_EQ(language.getStringByKey("MORE_STRING"), "更多");
    language.setLanguage(MultiLanguageManager::kEnglish);
    EXPECT_EQ(language.getStringByKey("MORE_STRING"), "More");
    EXPECT_EQ(language.getStringByKey("BACK_STRING"), "");  // missing key: the empty text, not the key
    language.setLanguage(2);                                // an unknown code is recorded but keeps the table
    EXPECT_EQ(language.languageCode(), 2);
    EXPECT_EQ(language.getStringByKey("MORE_STRING"), "More");
    language.setLanguage(MultiLanguageManager::kChinese);
    EXPECT_EQ(language.getStringByKey("MORE_STRING"), "更多");
}

TEST_F(LanguageTest, AMissingTableAnswersTheEmptyText) {
    platform::FileManager::defaultManager().removeItem(bundle_.file("multilanguage-chn_simplify.plist"));
    EXPECT_EQ(MultiLanguageManager::shareMultiLanguageManager().getStringByKey("MORE_STRING"), "");
}

// The table is kept between lookups only while its file stays as it was read: a file written again (to the
// same length, at once), replaced by another or removed is what the lookups answer from once the run loop
// has turned. Within one turn the file is looked at once, so a changed file does not show before the turn
// ends; a changed language shows at once.
TEST_F(LanguageTest, AChangedTableFileTakesEffectByTheNextTurn) {
    MultiLanguageManager& language = MultiLanguageManager::shareMultiLanguageManager();
    platform::RunLoop& loop = platform::RunLoop::main();
    const std::string path = bundle_.file("multilanguage-chn_simplify.plist");
    EXPECT_EQ(language.getStringByKey("MORE_STRING"), "更多");

    platform::writePropertyList(path, {{"MORE_STRING", "其他"}, {"BACK_STRING", "返回"}});
    EXPECT_EQ(language.getStringByKey("MORE_STRING"), "更多");  // the same turn: not looked at again
    language.setLanguage(MultiLanguageManager::kEnglish);
    EXPECT_EQ(language.getStringByKey("MORE_STRING"), "More");
    language.setLanguage(MultiLanguageManager::kChinese);
    loop.runOnce();
    EXPECT_EQ(language.getStringByKey("MORE_STRING"), "其他");

    const std::string replacement = path + ".new";
    platform::writePropertyList(replacement, {{"MORE_STRING", "另外"}});
    ASSERT_EQ(std::rename(replacement.c_str(), path.c_str()), 0);
    loop.runOnce();
    EXPECT_EQ(language.getStringByKey("MORE_STRING"), "另外");
    EXPECT_EQ(language.getStringByKey("BACK_STRING"), "");

    platform::FileManager::defaultManager().removeItem(path);
    loop.runOnce();
    EXPECT_EQ(language.getStringByKey("MORE_STRING"), "");
}

TEST_F(LanguageTest, ProfileIsReadOnceAndServedFromMemory) {
    VornConfigManager& profiles = VornConfigManager::sharedManager();
    EXPECT_EQ(platform::integerValue(templateValue("layout16", "templateType")), 1);
    platform::FileManager::defaultManager().removeItem(bundle_.file("config.plist"));
    EXPECT_EQ(profiles.getDataByKey("Templates", "config")["layout16"]["tabBarHeight"], 49);
    EXPECT_TRUE(platform::isAbsent(profiles.getDataByKey("Templates", "missing-profile")));
    EXPECT_FALSE(profiles.initProfile("missing-profile"));
    EXPECT_TRUE(platform::isAbsent(templateValue("layout99", "templateType")));
}

// A profile that is there but cannot be read says why, once, naming its file; a real that is no finite
// number is left out, the rest of the profile kept.
TEST_F(LanguageTest, RefusedProfilesSayWhyOnceAndNonFiniteRealsAreLeftOut) {
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    std::string deep;
    for (int level = 0; level < 400; ++level) {
        deep += "<array>";
    }
    for (int level = 0; level < 400; ++level) {
        deep += "</array>";
    }
    // Each entity ten of the one before: a billion letters once unfolded.
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    for (char entity = 'b'; entity <= 'i'; ++entity) {
        std::string references;
        for (int copy = 0; copy < 10; ++copy) {
            references += std::string("&") + static_cast<char>(entity - 1) + ";";
        }
        bomb += std::string("<!ENTITY ") + entity + " \"" + references + "\">\n";
    }
    bomb += "]>\n<plist version=\"1.0\"><dict><key>Templates</key><string>&i;</string></dict></plist>\n";
    struct Case {
        std::string name;
        std::string content;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"truncated", header + "<dict><key>Templates</key><dict><key>layout16</key><dict>",
         "no property list"},
        {"deep", header + deep + "</plist>", "nested deeper than"},
        {"bomb", bomb, "refused"},
        {"list", header + "<array><integer>1</integer></array></plist>", "is no dictionary"},
        {"empty", "", "it is empty"},
    };
    VornConfigManager& profiles = VornConfigManager::sharedManager();
    for (const Case& refused : cases) {
        bundle_.write(refused.name + ".plist", refused.content);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(platform::isAbsent(profiles.getDataByKey("Templates", refused.name))) << refused.name;
        EXPECT_FALSE(profiles.initProfile(refused.name)) << refused.name;
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(refused.name + ".plist"), std::string::npos) << log;
        EXPECT_NE(log.find(refused.why), std::string::npos) << log;
        EXPECT_EQ(log.find('\n'), log.size() - 1) << "said once: " << log;
    }

    bundle_.write("nan.plist", header +
                                   "<dict><key>Templates</key><dict><key>layout16</key><dict>"
                                   "<key>tabBarHeight</key><real>nan</real><key>navigationBarHeight</key>"
                                   "<real>inf</real><key>templateType</key><integer>1</integer>"
                                   "<key>color</key><array><real>nan</real><real>0.5</real><real>1</real>"
                                   "</array></dict></dict></dict></plist>");
    const platform::Dictionary layout = profiles.getDataByKey("Templates", "nan")["layout16"];
    EXPECT_FALSE(layout.contains("tabBarHeight")) << layout.dump();
    EXPECT_FALSE(layout.contains("navigationBarHeight")) << layout.dump();
    EXPECT_EQ(layout["templateType"], 1);
    // In a list the number left out keeps its place, so the others keep theirs.
    EXPECT_EQ(layout["color"], platform::Dictionary::parse("[null, 0.5, 1.0]")) << layout.dump();
}

// A home layout's bar height that is no height on the screen is refused as data.info's are, with a log
// line once, and the layout reads as if it gave none.
TEST_F(LanguageTest, LayoutBarHeightsThatAreNoHeightOnTheScreenAreRefused) {
    const std::vector<platform::Dictionary> refused = {1e308, -1e308, 481, "5000", -1};
    platform::Dictionary templates = platform::Dictionary::object();
    for (std::size_t layout = 0; layout < refused.size(); ++layout) {
        templates["layout" + std::to_string(layout)] = {
            {"tabBarHeight", refused[layout]}, {"navigationBarHeight", refused[layout]}, {"templateType", 1}};
    }
    templates["kept"] = {{"tabBarHeight", 480}, {"navigationBarHeight", "0"}};
    platform::writePropertyList(bundle_.file("config.plist"), {{"Templates", templates}});

    ::testing::internal::CaptureStderr();
    for (std::size_t layout = 0; layout < refused.size(); ++layout) {
        const std::string name = "layout" + std::to_string(layout);
        EXPECT_TRUE(platform::isAbsent(templateValue(name, "tabBarHeight"))) << refused[layout];
        EXPECT_TRUE(platform::isAbsent(templateValue(name, "navigationBarHeight"))) << refused[layout];
        EXPECT_EQ(templateValue(name, "templateType"), 1);
    }
    EXPECT_EQ(templateValue("kept", "tabBarHeight"), 480);
    EXPECT_EQ(templateValue("kept", "navigationBarHeight"), "0");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("config.plist: layout0 tabBarHeight 1e+308 is not a height from 0 to 480, ignored"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("config.plist: layout3 navigationBarHeight 5000 is not a height"), std::string::npos)
        << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), static_cast<std::ptrdiff_t>(2 * refused.size()))
        << log;
}

TEST_F(LanguageTest, BundleImagesAreFoundUnderWww) {
    EXPECT_EQ(bundleImagePath("tab-bar-bg.png", "homepage/tabBar"),
              bundle_.path() + "/projectinfo.bundle/www/homepage/tabBar/tab-bar-bg.png");
    EXPECT_TRUE(bundleIconPath("icon-0061.png"));
    EXPECT_FALSE(bundleImagePath("missing.png", "homepage/tabBar"));
    EXPECT_TRUE(bundleImagePath("README", "css"));  // no extension: the exact name
    EXPECT_FALSE(bundleImagePath("../../../config.plist", "css"));
}

// The demo's tables: both languages give every key, and a key that several screens show reads right on
// each of them (a password retrieval's success is not "posted", and a subject checked against two
// limits names neither).
TEST(DemoLanguageTables, EveryKeyHasBothLanguagesAndSharedKeysFitEveryScreen) {
    const auto chinese =
        platform::readPropertyList(testing::sourcePath("examples/demo/app/multilanguage-chn_simplify.plist"));
    const auto english =
        platform::readPropertyList(testing::sourcePath("examples/demo/app/multilanguage-en.plist"));
    ASSERT_TRUE(chinese && english);
    for (const auto& [key, text] : chinese->items()) {
        EXPECT_FALSE(platform::stringForKey(*english, key).empty()) << key;
    }
    EXPECT_EQ(chinese->size(), english->size());
    struct Case {
        const char* key;
        const char* chinese;
        const char* english;
    };
    const Case cases[] = {{"SUBMIT_SUCCESS", "提交成功", "Sent"},
                          {"SUBMIT_FAIL", "提交失败", "Not sent"},
                          {"FORM_CHECK_TITLE", "标题太长了", "The subject is too long"},
                          {"FROM_STRING", "来自", "From"}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::stringForKey(*chinese, c.key), c.chinese) << c.key;
        EXPECT_EQ(platform::stringForKey(*english, c.key), c.english) << c.key;
    }
}

}  // namespace
}  // namespace vorn
