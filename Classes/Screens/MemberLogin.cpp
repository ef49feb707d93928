/*
 * Handles a login answer in two steps, first checking it for a usable member id, then writing that
 * id, the credentials and the contact fields to the shared session; the second step checks
 * nothing, so the first must have passed.
 */
#include "Classes/Screens/MemberLogin.h"

#include "Classes/Screens/ServerReplies.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::screens {

OptionalText acceptedMemberId(const platform::Dictionary& reply) {
    OptionalText memberId = textForKey(reply, "id");
    // A success status alone is not enough: an id that is missing or blank refuses the login too.
    if (replyStatus(reply) != kStatusSuccess || !memberId || platform::isBlank(*memberId)) {
        return std::nullopt;
    }
    return memberId;
}

void keepMemberLogin(const platform::Dictionary& reply, const std::string& memberId,
                     const std::string& account, const std::string& password) {
    VornSessionCenter& session = VornSessionCenter::defaultCenter();
    session.setLogin(account, memberId, password, true);
    session.setCurrentUserMobile(textForKey(reply, "mobilePhone"));
    session.setCurrentNibName(textForKey(reply, "surname"));
    session.setCurrentEmail(textForKey(reply, "email"));
}

}  // namespace vorn::screens
