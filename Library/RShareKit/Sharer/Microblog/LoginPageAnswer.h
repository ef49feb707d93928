// The person's answer on a microblog login page. Web views fetch nothing in this runtime, so the console
// and the tests play the browser here: the service's page is asked with the person's decision, and the
// page then loads wherever the service sends the browser, as submitting the page's form would.
#pragma once

#include <functional>

#include "Library/RShareKit/Sharer/Microblog/OAuthAuthorizePage.h"
#include "Platform/Net/TransferClient.h"

namespace vorn::sharekit {

enum class LoginDecision { Allow, Deny };

// The login page presented over everything else in the key window; none when no login page shows.
std::shared_ptr<OAuthAuthorizePage> visibleLoginPage();

// Sends the decision to the service's page the login page shows. `done` hears whether the service sent
// the browser somewhere, which the page then loaded (or caught, when it is the redirect).
void answerLoginPage(const std::shared_ptr<OAuthAuthorizePage>& page, LoginDecision decision,
                     platform::TransferClient& transfers, std::function<void(bool redirected)> done);

}  // namespace vorn::sharekit
