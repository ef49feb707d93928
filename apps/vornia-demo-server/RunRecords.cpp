#include "apps/vornia-demo-server/RunRecords.h"

#include "apps/vornia-demo-server/FeedbackRecords.h"
#include "apps/vornia-demo-server/FormSubmissions.h"
#include "apps/vornia-demo-server/ForumRecord.h"
#include "apps/vornia-demo-server/LotteryActivities.h"
#include "apps/vornia-demo-server/MallOrders.h"
#include "apps/vornia-demo-server/MemberAccounts.h"

namespace vorn::demo {

std::string ActionRequest::value(const std::string& name) const {
    const auto found = parameters.find(name);
    return found == parameters.end() ? std::string() : found->second;
}

std::vector<std::unique_ptr<RunRecord>> makeRunRecords(const RunRecordsSetup& setup) {
    std::vector<std::unique_ptr<RunRecord>> records;
    // One line per record: records.push_back(std::make_unique<...>(setup));
    records.push_back(std::make_unique<MemberAccounts>(setup));
    records.push_back(std::make_unique<FeedbackRecords>(setup));
    records.push_back(std::make_unique<ForumRecord>(setup));
    records.push_back(std::make_unique<LotteryActivities>(setup));
    records.push_back(std::make_unique<MallOrders>(setup));
    records.push_back(std::make_unique<FormSubmissions>(setup));
    return records;
}

}  // namespace vorn::demo
