// The long-push list ("LongPush", layout 1): the pushes stored in the long-push table; its rows carry
// the messages' server keys.
#pragma once

#include "Classes/Modules/Message/PushMessageListViewController.h"

namespace vorn {

class LongPushLayout1ViewController final : public PushMessageListViewController {
  protected:
    PushMessageTable& messageTable() const override;
    platform::Dictionary rowOfMessage(const VornPushMessage& message) const override;
    std::string listClassName() const override { return "LongPushLayout1ViewController"; }
    std::string detailClassName() const override { return "LongPushLayout1DetailLayout1ViewController"; }
    bool handsControllerInfoToDetail() const override { return false; }
};

}  // namespace vorn
