/*
 * Supplies what the shared category grid leaves open for its two levels: the request, the first
 * button tag, the alert rule, extra parameters and the screen behind a tap. The tapped record
 * travels forward through nextScreen. Level one passes on only its "code", which level two sends
 * back as "categoryCode"; level two hands the whole record to the filter.
 */
#include "Classes/Modules/Home/CategoryScreens.h"

#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Platform/Foundation/Strings.h"

namespace vorn {
namespace {

constexpr const char* kLevel2Screen = "CategoryLevel2Layout1ViewController";
constexpr const char* kFilterScreen = "QuonProductLayout1FiltrateViewController";

}  // namespace

CategoryLevel1Layout1ViewController::CategoryLevel1Layout1ViewController()
    : CategoryGridViewController({kAction, kTagBase, false}) {}

void CategoryLevel1Layout1ViewController::viewWillAppear(bool animated) {
    CategoryGridViewController::viewWillAppear(animated);
    // The request sent as the view loaded is usually still on its way at the first appearance.
    if (datalist().empty() && !isRequesting()) {
        initData();
    }
}

std::shared_ptr<platform::ViewController> CategoryLevel1Layout1ViewController::nextScreen(
    const platform::Dictionary& category) const {
    auto next = screens::createScreenOrPlaceholder(kLevel2Screen, "");
    // A placeholder fails this cast and is returned without a code. The code is set before the
    // caller pushes the screen.
    if (auto* level2 = dynamic_cast<CategoryLevel2Layout1ViewController*>(next.get())) {
        level2->setCodeString(platform::stringForKey(category, "code"));
    }
    return next;
}

CategoryLevel2Layout1ViewController::CategoryLevel2Layout1ViewController()
    : CategoryGridViewController({kAction, kTagBase, true}) {}

void CategoryLevel2Layout1ViewController::addParameters(platform::Dictionary& params) const {
    // An unset code leaves the key out, while an empty code that was set is still sent.
    if (codeString_) {
        params["categoryCode"] = *codeString_;
    }
}

std::shared_ptr<platform::ViewController> CategoryLevel2Layout1ViewController::nextScreen(
    const platform::Dictionary& category) const {
    auto next = screens::createScreenOrPlaceholder(kFilterScreen, "");
    if (auto* filter = dynamic_cast<FilterDataReceiver*>(next.get())) {
        filter->setData(category);
    }
    return next;
}

}  // namespace vorn
