/*
 * Turns a key into the interface text of the chosen language, keeping the parsed property list
 * between lookups. setLanguage only picks the file path; a later lookup notices that the path
 * differs and loads the new table. A zero-delay timer on the main run loop marks a turn in which
 * the stamp was already checked, so further lookups in that turn use the kept table.
 */
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"

#include <memory>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/EnvironmentInstance.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn {
namespace {

constexpr std::string_view kChineseTable = "multilanguage-chn_simplify";
constexpr std::string_view kEnglishTable = "multilanguage-en";

}  // namespace

MultiLanguageManager& MultiLanguageManager::shareMultiLanguageManager() {
    // One table per application bundle: a new bundle (a test's, say) starts from the default language.
    return platform::instanceForEnvironment<MultiLanguageManager>();
}

void MultiLanguageManager::setLanguage(std::int32_t code) {
    languageCode_ = code;
    const platform::Bundle& bundle = platform::Bundle::mainBundle();
    if (code == kEnglish) {
        lanPlistPath_ = bundle.pathForResource(kEnglishTable, "plist");
    } else if (code == kChinese) {
        lanPlistPath_ = bundle.pathForResource(kChineseTable, "plist");
    }
}

std::string MultiLanguageManager::getStringByKey(std::string_view key) {
    // A code other than 0 or 1 set before the first lookup leaves the path empty, so this falls
    // back to Chinese and also puts languageCode_ back to 0.
    if (textOrEmpty(lanPlistPath_).empty()) {
        setLanguage(kChinese);
    }
    const platform::Dictionary* table = currentTable();
    return table != nullptr ? platform::stringForKey(*table, key) : std::string();
}

const platform::Dictionary* MultiLanguageManager::currentTable() {
    if (!lanPlistPath_) {
        return nullptr;
    }
    const std::string& path = *lanPlistPath_;
    if (checkedThisTurn(path)) {
        return read_->table ? &*read_->table : nullptr;
    }
    platform::RunLoop& loop = platform::RunLoop::main();
    if (loop.isLoopThread()) {
        // A timer due at once: it stays pending until the loop turns.
        checkedTurn_ = loop.schedule(platform::Duration(0), [] {});
    }
    const auto stamp = platform::fileStamp(path);
    if (!stamp) {
        read_.reset();
        return nullptr;
    }
    // A file that did not parse is kept as a ReadTable without a table, so it is not parsed again
    // until its stamp or the path changes.
    if (!read_ || read_->path != path || read_->stamp != *stamp) {
        read_ = ReadTable{path, *stamp, platform::readPropertyList(path)};
    }
    return read_->table ? &*read_->table : nullptr;
}

bool MultiLanguageManager::checkedThisTurn(const std::string& path) const {
    return read_ && read_->path == path && checkedTurn_ && checkedTurn_->isValid() &&
           platform::RunLoop::main().isLoopThread();
}

std::string languageText(std::string_view key) {
    return MultiLanguageManager::shareMultiLanguageManager().getStringByKey(key);
}

}  // namespace vorn
