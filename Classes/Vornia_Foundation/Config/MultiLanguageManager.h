// The language table: interface texts by key, from the bundle's property list of the chosen language
// (simplified Chinese by default, or English).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/Vornia_Foundation/Config/ConfigText.h"
#include "Platform/Foundation/FileStamp.h"
#include "Platform/Foundation/Value.h"

namespace vorn::platform {
class Timer;
}

namespace vorn {

class MultiLanguageManager {
  public:
    static constexpr std::int32_t kChinese = 0;
    static constexpr std::int32_t kEnglish = 1;

    // The table of the current application bundle.
    static MultiLanguageManager& shareMultiLanguageManager();

    // Records the code; 0 and 1 also switch the table, any other code keeps the table in use.
    void setLanguage(std::int32_t code);
    // The key's text in the current table, or the empty text. A changed language takes effect at once; a
    // changed file by the next turn of the run loop: the file's stamp is checked at most once a turn (a
    // screen laying out its rows looks up many texts in one turn), and the file is read again whenever
    // its stamp differs from the one it was last read with.
    std::string getStringByKey(std::string_view key);

    std::int32_t languageCode() const { return languageCode_; }
    const Text& lanPlistPath() const { return lanPlistPath_; }

  private:
    // The table's file as it stood when last read: its path, its stamp, and what it held (none when it
    // did not read as a property list).
    struct ReadTable {
        std::string path;
        platform::FileStamp stamp;
        std::optional<platform::Dictionary> table;
    };
    const platform::Dictionary* currentTable();
    // Whether the stamp of the file read was checked in this turn of the run loop already.
    bool checkedThisTurn(const std::string& path) const;

    std::int32_t languageCode_ = kChinese;
    Text lanPlistPath_;
    std::optional<ReadTable> read_;
    // Pending until the turn in which the stamp was last checked has run its course.
    std::shared_ptr<platform::Timer> checkedTurn_;
};

// The key's text in the application's current language table.
std::string languageText(std::string_view key);

}  // namespace vorn
