// The device's mail: whether an account is set up to send at all, and every mail a composer showed to the
// user, kept for the console and the tests.
#pragma once

#include <string>
#include <vector>

namespace vorn::platform {

struct ComposedMail {
    std::string subject;
    std::vector<std::string> recipients;
    std::string body;
    bool bodyIsHtml = false;
    // File names of the attachments, in order.
    std::vector<std::string> attachmentNames;
};

class MailAccounts {
  public:
    static MailAccounts& shared();

    bool canSendMail() const { return canSendMail_; }
    // A device without a mail account (tests, the console).
    void setCanSendMail(bool can) { canSendMail_ = can; }

    void recordComposed(ComposedMail mail) { composed_.push_back(std::move(mail)); }
    const std::vector<ComposedMail>& composed() const { return composed_; }
    void reset();

  private:
    bool canSendMail_ = true;
    std::vector<ComposedMail> composed_;
};

}  // namespace vorn::platform
