// The demo's forum for the run: the topics of each section page by page (pinned ones first), a topic's
// detail, its replies with their sub-replies, and what members write: new topics, replies and
// sub-replies are kept and listed by the next read, a deleted topic is gone. It starts from the
// fixtures of the topic and reply pages; the section list stays with its fixture.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "apps/vornia-demo-server/RunRecords.h"

namespace vorn::demo {

class ForumRecord : public RunRecord {
  public:
    static constexpr int kTopicsPerPage = 5;
    static constexpr int kRepliesPerPage = 10;

    explicit ForumRecord(const RunRecordsSetup& setup);

    std::optional<platform::Dictionary> answer(const ActionRequest& request) override;

  private:
    void seed();
    platform::Dictionary topicPage(const ActionRequest& request) const;
    platform::Dictionary topicDetail(const ActionRequest& request) const;
    // The replies the topic has now (sub-replies are within them).
    std::size_t replyCountOf(const platform::Dictionary& topic) const;
    platform::Dictionary replyPage(const ActionRequest& request) const;
    platform::Dictionary addReply(const ActionRequest& request);
    platform::Dictionary addTopic(const ActionRequest& request);
    platform::Dictionary deleteTopic(const ActionRequest& request);
    platform::Dictionary memberOf(const std::string& memberId) const;
    std::string nextId();

    std::string fixturesFolder_;
    mutable std::mutex mutex_;
    bool seeded_ = false;
    platform::Dictionary topics_ = platform::Dictionary::array();
    // Replies by topic id, oldest first.
    std::map<std::string, platform::Dictionary> replies_;
    int nextId_ = 9000;
};

}  // namespace vorn::demo
