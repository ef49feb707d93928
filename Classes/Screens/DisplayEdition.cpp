#include "Classes/Screens/DisplayEdition.h"

#include "Platform/Foundation/Bundle.h"

namespace vorn::screens {
namespace {

// The build setting an application builder replaces by "1" in a display-only edition.
constexpr const char* kEditionSetting = "XVORNIAX_tmEdition";

}  // namespace

bool isDisplayOnlyEdition() {
    return platform::Bundle::mainBundle().setting(kEditionSetting) == "1";
}

}  // namespace vorn::screens
