/*
 * Makes the configuration record and its copies. A copy starts as a freshly constructed record, so
 * a field not assigned in `copy`, such as the special list, keeps its initial value, and
 * `moreTitle` is looked up anew.
 */
#include "Classes/Vornia_Foundation/Config/DataInfo.h"

#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"

namespace vorn {

DataInfo::DataInfo()
    : moreTitle(MultiLanguageManager::shareMultiLanguageManager().getStringByKey("MORE_STRING")) {}

DataInfo DataInfo::copy() const {
    DataInfo target;
    target.requestedType = requestedType;
    target.tomcatUrl = tomcatUrl;
    target.appLanguage = appLanguage;
    target.moreLayout = moreLayout;
    target.dataList_ = dataList_;
    target.Iphone5StartPic = Iphone5StartPic;
    target.OthersStartPic = OthersStartPic;
    target.tabBar = tabBar;
    target.currentTabBar = currentTabBar;
    target.tabBarFont = tabBarFont;
    return target;
}

}  // namespace vorn
