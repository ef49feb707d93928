// The demo's branches: every branch of the business is in the fixture of the all-branches list, with the
// province, city, district and category it belongs to. The list is answered page by page (adverts and
// all), and the merchant search answers the branches that match its one filter: a place, a category (a
// whole first-level category with "level" 1) or words of the name. A branch's detail is its record. The
// region pickers list the cities of the province and the districts of the city a request names.
#pragma once

#include <mutex>
#include <optional>

#include "apps/vornia-demo-server/RunRecords.h"

namespace vorn::demo {

class BranchDirectory final : public RunRecord {
  public:
    explicit BranchDirectory(RunRecordsSetup setup) : setup_(std::move(setup)) {}

    std::optional<platform::Dictionary> answer(const ActionRequest& request) override;

  private:
    const platform::Dictionary& branches();

    RunRecordsSetup setup_;
    std::mutex mutex_;
    std::optional<platform::Dictionary> branches_;
};

}  // namespace vorn::demo
