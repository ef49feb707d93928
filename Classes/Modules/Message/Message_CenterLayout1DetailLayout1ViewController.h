// A message of the message centre: marked read as it opens. Closing it lets the shell ask again
// whether to open the list for the next push.
#pragma once

#include "Classes/Modules/Message/PushMessageDetailViewController.h"

namespace vorn {

class Message_CenterLayout1DetailLayout1ViewController final : public PushMessageDetailViewController {
  public:
    ~Message_CenterLayout1DetailLayout1ViewController() override;

  protected:
    PushMessageTable& messageTable() const override;
    void showContent() override;
};

}  // namespace vorn
