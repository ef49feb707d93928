// The supply-and-demand board for the run. A post a member publishes ("mctab_addPhotoInfoTab.action") is
// kept, and the board's lists ("mctab_searchPhotoInfo.action") show the kept posts first, newest first,
// before the fixture's: the list of a type (`supplyAndDemand`) the posts of that type, a member's own
// list (`memberId`) that member's posts, each on the board tab the post was published to
// (`customizeTabId`), narrowed by a search word (`searchKey`) as the fixtures' lists are, ten to a page.
// A kept post's detail ("tabs_getPhotoInfoTab.action" with its id as `tabContentId`) is its record. A
// post needs a member the accounts know, a type (2 supply, 1 buy), a title, a phone and a text.
#pragma once

#include <mutex>

#include "apps/vornia-demo-server/MemberAccounts.h"
#include "apps/vornia-demo-server/RunRecords.h"

namespace vorn::demo {

class SupplyBoard final : public RunRecord {
  public:
    static constexpr int kPostsPerPage = 10;

    explicit SupplyBoard(const MemberAccounts& members) : members_(members) {}

    std::optional<platform::Dictionary> answer(const ActionRequest& request) override;

  private:
    platform::Dictionary publish(const ActionRequest& request);
    platform::Dictionary list(const ActionRequest& request) const;
    std::optional<platform::Dictionary> detail(const ActionRequest& request) const;

    const MemberAccounts& members_;
    mutable std::mutex mutex_;
    platform::Dictionary posts_ = platform::Dictionary::array();  // newest first
    int nextId_ = 7600;
};

}  // namespace vorn::demo
