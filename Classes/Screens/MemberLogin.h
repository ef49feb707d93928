// A member's login as the server answers it, shared by the member screen's form and the console: the
// member id an accepted answer names, and the session that then holds the member.
#pragma once

#include <string>

#include "Classes/Vornia_Foundation/Storage/OptionalText.h"
#include "Platform/Foundation/Value.h"

namespace vorn::screens {

// The member id of a login answer the server accepted; none when it refused the login or named no member
// (a session holding a member no request can name would be no login).
OptionalText acceptedMemberId(const platform::Dictionary& reply);
// The session holds the member of an accepted answer, logged in with the account and password given.
void keepMemberLogin(const platform::Dictionary& reply, const std::string& memberId,
                     const std::string& account, const std::string& password);

}  // namespace vorn::screens
