// Small stand-ins registered under the class names of module screens the shell opens.
#pragma once

#include "Classes/Screens/VornBaseViewController.h"

namespace vorn::testing {

// The member centre: remembers how the login gate configured it.
class TestMemberScreen : public VornBaseViewController, public PresentModelReceiver {
  public:
    void setPresentModel(int mode) override { presentModel = mode; }
    int presentModel = 0;
};

class TestModuleScreen : public VornBaseViewController {};

}  // namespace vorn::testing
