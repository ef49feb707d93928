// The feedback users sent during a demo run: each message is kept, with its subject, text, photo address
// and sender, and accepted only when it has a subject and a text.
#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "apps/vornia-demo-server/RunRecords.h"

namespace vorn::demo {

class FeedbackRecords final : public RunRecord {
  public:
    explicit FeedbackRecords(const RunRecordsSetup& /*setup*/) {}

    std::optional<platform::Dictionary> answer(const ActionRequest& request) override;
    // What was sent so far, oldest first.
    std::vector<platform::Dictionary> messages() const;

  private:
    mutable std::mutex mutex_;
    std::vector<platform::Dictionary> messages_;
};

}  // namespace vorn::demo
