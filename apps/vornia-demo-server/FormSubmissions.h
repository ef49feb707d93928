// The forms sent during a demo run: each one is kept with its tab and its fields (titles and values, the
// lists decoded as the application encoded them: once for the list, once for the query), written to the
// log, and answered with the id the server gave it, counting from 1.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "apps/vornia-demo-server/RunRecords.h"

namespace vorn::demo {

class FormSubmissions final : public RunRecord {
  public:
    explicit FormSubmissions(const RunRecordsSetup& /*setup*/) {}

    std::optional<platform::Dictionary> answer(const ActionRequest& request) override;
    // What was sent so far, oldest first: "id", "customizeTabId" and "fields" (pairs of title and value).
    std::vector<platform::Dictionary> forms() const;

  private:
    mutable std::mutex mutex_;
    std::vector<platform::Dictionary> forms_;
};

}  // namespace vorn::demo
