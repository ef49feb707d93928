// The demo's circle for the run: members' posts page by page (newest first, all of the module or one
// member's), a post's detail, its comments page by page (newest first), and what members write: a new
// post or a comment is kept, counted on its post and listed by the next read. It starts from the posts
// and comments of the fixture "tabs_getCircleComments.action.json"; authors are named as the member
// accounts know them at the time of the read.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "apps/vornia-demo-server/MemberAccounts.h"
#include "apps/vornia-demo-server/RunRecords.h"

namespace vorn::demo {

class CircleRecord final : public RunRecord {
  public:
    static constexpr int kPostsPerPage = 5;
    static constexpr int kCommentsPerPage = 5;

    CircleRecord(const RunRecordsSetup& setup, const MemberAccounts& members)
        : setup_(setup), members_(members) {}

    std::optional<platform::Dictionary> answer(const ActionRequest& request) override;

  private:
    void seed();
    platform::Dictionary postPage(const ActionRequest& request) const;
    platform::Dictionary commentPage(const ActionRequest& request) const;
    platform::Dictionary postDetail(const ActionRequest& request) const;
    platform::Dictionary add(const ActionRequest& request);
    // The record as the app reads it: its author's current name and portrait, its comment count.
    platform::Dictionary shown(const platform::Dictionary& record) const;
    platform::Dictionary* postWithId(const std::string& postId);

    RunRecordsSetup setup_;
    const MemberAccounts& members_;
    mutable std::mutex mutex_;
    bool seeded_ = false;
    // Newest first.
    platform::Dictionary posts_ = platform::Dictionary::array();
    // Comments by post id, newest first.
    std::map<std::string, platform::Dictionary> comments_;
    int nextId_ = 7900;
};

}  // namespace vorn::demo
