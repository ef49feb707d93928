// The display-only edition of the application: a build that shows products without prices, stars or
// cart controls.
#pragma once

namespace vorn::screens {

// Whether this build is the display-only edition (its builder set the edition setting to "1").
bool isDisplayOnlyEdition();

}  // namespace vorn::screens
