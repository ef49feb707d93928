// A lighter base screen whose navigation background is the bar parameters' own picture, unscaled. The
// home screen of the home-container template is sent `initNavigationView`.
#pragma once

#include "Classes/Screens/VornBaseViewController.h"

namespace vorn {

class VornBase2ViewController : public VornBaseViewController, public NavigationViewReceiver {
  public:
    void initNavigationView() override;
};

}  // namespace vorn
