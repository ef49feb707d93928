// The language table: interface texts by key, from the bundle's property list of the chosen language
// (simplified Chinese by default, or English).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Config/ConfigText.h"

namespace vorn {

class MultiLanguageManager {
  public:
    static constexpr std::int32_t kChinese = 0;
    static constexpr std::int32_t kEnglish = 1;

    // The table of the current application bundle.
    static MultiLanguageManager& shareMultiLanguageManager();

    // Records the code; 0 and 1 also switch the table, any other code keeps the table in use.
    void setLanguage(std::int32_t code);
    // The key's text in the current table, or the empty text. The table is read anew at every lookup, so
    // a changed language takes effect at once.
    std::string getStringByKey(std::string_view key);

    std::int32_t languageCode() const { return languageCode_; }
    const Text& lanPlistPath() const { return lanPlistPath_; }

  private:
    std::int32_t languageCode_ = kChinese;
    Text lanPlistPath_;
};

// The key's text in the application's current language table.
std::string languageText(std::string_view key);

}  // namespace vorn
