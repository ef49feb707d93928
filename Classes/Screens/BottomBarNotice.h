// The notice a full-screen page gives the home layouts with a bottom bar of their own (20 and 23): it
// is about to cover the screen (hidden) or has gone. Both names are posted, in this order, each time.
#pragma once

namespace vorn::screens {

void postHideBottomBar(bool hidden);

}  // namespace vorn::screens
