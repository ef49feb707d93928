// The device's text messages: whether it can send them at all, and every message a composer showed to
// the user, kept for the console and the tests.
#pragma once

#include <string>
#include <vector>

namespace vorn::platform {

class TextMessages {
  public:
    static TextMessages& shared();

    bool canSendText() const { return canSendText_; }
    // A device without a text service (tests, the console).
    void setCanSendText(bool can) { canSendText_ = can; }

    void recordComposed(std::string body) { composed_.push_back(std::move(body)); }
    const std::vector<std::string>& composed() const { return composed_; }
    void reset();

  private:
    bool canSendText_ = true;
    std::vector<std::string> composed_;
};

}  // namespace vorn::platform
