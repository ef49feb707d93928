// The comments members write under the demo's articles and products during a run: each accepted comment
// is kept and listed first by the next read of that item's comments, before the fixture's own, the two
// paged together by the fixture's page size ("pageCount", the comments to a page). An
// article's comment ("tabs_addCommentCheckShield.action", refused with "result") and a product's
// ("tabs_addAppProductComment.action", refused with "reason") need a known member and a comment that is
// not blank; the author is named as the member accounts know them. An article's "commentNum" counts the
// comments kept under it.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "apps/vornia-demo-server/MemberAccounts.h"
#include "apps/vornia-demo-server/RunRecords.h"

namespace vorn::demo {

class CommentRecords final : public RunRecord {
  public:
    // An action that sends a comment, the parameter naming what it comments and its refusal's key.
    struct Commented;

    explicit CommentRecords(const MemberAccounts& members) : members_(members) {}

    std::optional<platform::Dictionary> answer(const ActionRequest& request) override;

  private:
    platform::Dictionary add(const ActionRequest& request, const Commented& item);
    platform::Dictionary list(const ActionRequest& request) const;
    std::optional<platform::Dictionary> article(const ActionRequest& request) const;
    // How many comments were kept under "<id parameter>=<id>".
    std::size_t keptCount(const std::string& key) const;

    const MemberAccounts& members_;
    mutable std::mutex mutex_;
    // Kept comments by "<id parameter>=<id>", newest first.
    std::map<std::string, platform::Dictionary> comments_;
    int nextId_ = 8800;
};

}  // namespace vorn::demo
