// The demo's member accounts, kept for the run: the members listed in the fixtures' "members.json" and
// every member registered since, with their passwords (only a SHA-256 of each is kept) and profiles.
// It answers login, registration, password retrieval and change, the member record and its updates:
//
//   members.json: {"<userName>": {"passwordSha256": "<hex>", "reply": {"status": 1, "id": "...", ...}}}
//
// A refused login answers with the login action's fixture, the refusal; the member record of a member
// it does not know is left to the fixtures.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "apps/vornia-demo-server/RunRecords.h"

namespace vorn::demo {

inline constexpr std::string_view kMembersFile = "members.json";

std::string sha256Hex(std::string_view text);

class MemberAccounts final : public RunRecord {
  public:
    explicit MemberAccounts(const RunRecordsSetup& setup);

    std::optional<platform::Dictionary> answer(const ActionRequest& request) override;
    // The member's profile as it stands now (other records name authors with it); none for a stranger.
    std::optional<platform::Dictionary> profileOf(const std::string& memberId) const;

  private:
    struct Member {
        std::string userName;
        std::string passwordSha256;
        platform::Dictionary profile;  // the login reply's fields, and what the member changed since
    };

    platform::Dictionary login(const ActionRequest& request) const;
    platform::Dictionary registration(const ActionRequest& request);
    platform::Dictionary retrieval(const ActionRequest& request) const;
    platform::Dictionary passwordChange(const ActionRequest& request);
    std::optional<platform::Dictionary> record(const ActionRequest& request) const;
    platform::Dictionary update(const ActionRequest& request);

    void load(const std::string& fixturesFolder);
    const Member* withUserName(const std::string& userName) const;
    Member* withId(const std::string& memberId);
    const Member* withId(const std::string& memberId) const;
    bool anyWith(std::string_view key, const std::string& value) const;

    mutable std::mutex mutex_;
    std::vector<Member> members_;
    int nextId_ = 6001;
};

}  // namespace vorn::demo
