/*
 * Creates the one shared mail state on first use and restores its starting values on reset.
 */
#include "Platform/Device/MailAccounts.h"

namespace vorn::platform {

MailAccounts& MailAccounts::shared() {
    static MailAccounts accounts;
    return accounts;
}

void MailAccounts::reset() {
    canSendMail_ = true;
    composed_.clear();
}

}  // namespace vorn::platform
