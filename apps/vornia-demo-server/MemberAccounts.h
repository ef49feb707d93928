// The demo's member accounts: "tabs_memberLogin.action" succeeds only with a listed user name and its
// password. The fixtures folder lists them in "members.json", keeping only a SHA-256 of each password:
//
//   {"<userName>": {"passwordSha256": "<hex>", "reply": {"status": 1, "id": "...", ...}}}
#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

namespace vorn::demo {

inline constexpr std::string_view kMemberLoginAction = "tabs_memberLogin.action";
inline constexpr std::string_view kMembersFile = "members.json";

std::string sha256Hex(std::string_view text);

class MemberAccounts {
  public:
    explicit MemberAccounts(std::string fixturesFolder) : fixturesFolder_(std::move(fixturesFolder)) {}

    // The member's login reply when the password is theirs; none for an unknown name or a wrong password.
    std::optional<platform::Dictionary> login(const std::string& userName, const std::string& password) const;

  private:
    std::string fixturesFolder_;
};

}  // namespace vorn::demo
