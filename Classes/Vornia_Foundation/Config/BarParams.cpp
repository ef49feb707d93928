/*
 * Looks up the "More" title at construction; the other members keep their in-class defaults.
 */
#include "Classes/Vornia_Foundation/Config/BarParams.h"

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"

namespace vorn {

BarParams::BarParams()
    : moreTitle(MultiLanguageManager::shareMultiLanguageManager().getStringByKey("MORE_STRING")) {}

}  // namespace vorn
