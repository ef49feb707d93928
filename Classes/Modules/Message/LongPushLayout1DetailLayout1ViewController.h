// A message of the long-push list. A message with a server key of 6 or more characters shows the
// server's text for that key ("tabs_getMessageCenterDetail.action") and is marked read, with every
// stored message of that key, once the server answered; any other shows its stored text and is marked
// read only while its type is 0.
#pragma once

#include <string_view>

#include "Classes/Modules/Message/PushMessageDetailViewController.h"

namespace vorn {

class LongPushLayout1DetailLayout1ViewController final : public PushMessageDetailViewController {
  public:
    static constexpr std::size_t kServerKeyLength = 6;

    // Whether a message of this key is shown from the server.
    static bool hasServerContent(std::string_view key);

  protected:
    PushMessageTable& messageTable() const override;
    void showContent() override;

  private:
    void requestServerContent(const std::string& key);
};

}  // namespace vorn
