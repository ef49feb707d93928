/*
 * Asks the shared language manager afresh on every call, so nothing is cached here.
 */
#include "Classes/Modules/Map/MapTexts.h"

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"

namespace vorn {

std::string languageText(const char* key) {
    return MultiLanguageManager::shareMultiLanguageManager().getStringByKey(key);
}

}  // namespace vorn
