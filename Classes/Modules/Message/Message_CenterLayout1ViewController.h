// The message centre ("Message-Center", layout 1): the pushes stored in the message-centre table.
#pragma once

#include "Classes/Modules/Message/PushMessageListViewController.h"

namespace vorn {

class Message_CenterLayout1ViewController final : public PushMessageListViewController {
  protected:
    PushMessageTable& messageTable() const override;
    platform::Dictionary rowOfMessage(const VornPushMessage& message) const override;
    std::string listClassName() const override { return "Message_CenterLayout1ViewController"; }
    std::string detailClassName() const override {
        return "Message_CenterLayout1DetailLayout1ViewController";
    }
    bool handsControllerInfoToDetail() const override { return true; }
};

}  // namespace vorn
