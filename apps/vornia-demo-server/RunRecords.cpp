/*
 * Builds the set of run records and offers two readers for them, one for a request's parameter and
 * one for a list inside a fixture file. The order in which the records are made matters, because
 * it is the order in which they are asked and the first one that answers ends the search. One set
 * of member accounts is shared by reference with the records that need to know who a member is.
 */
#include "apps/vornia-demo-server/RunRecords.h"

#include "apps/vornia-demo-server/BranchDirectory.h"
#include "apps/vornia-demo-server/CircleRecord.h"
#include "apps/vornia-demo-server/CommentRecords.h"
#include "apps/vornia-demo-server/FeedbackRecords.h"
#include "apps/vornia-demo-server/FormSubmissions.h"
#include "apps/vornia-demo-server/ForumRecord.h"
#include "apps/vornia-demo-server/KeywordSearch.h"
#include "apps/vornia-demo-server/LotteryActivities.h"
#include "apps/vornia-demo-server/MallOrders.h"
#include "apps/vornia-demo-server/MemberAccounts.h"
#include "apps/vornia-demo-server/ProductCatalogue.h"
#include "apps/vornia-demo-server/SupplyBoard.h"

namespace vorn::demo {

std::string ActionRequest::value(const std::string& name) const {
    const auto found = parameters.find(name);
    // A parameter left out and one sent empty look the same to the caller.
    return found == parameters.end() ? std::string() : found->second;
}

platform::Dictionary fixtureList(const RunRecordsSetup& setup, const std::string& name,
                                 const std::string& key) {
    // The server's address is asked for at each call, so a record that needs it filled in should
    // call this while it answers, not while it is being built.
    const LoadedFixture fixture = ActionFixtures::load(setup.fixturesFolder + "/" + name, setup.serverBase());
    return platform::arrayForKey(platform::parseJson(fixture.json), key);
}

std::vector<std::unique_ptr<RunRecord>> makeRunRecords(const RunRecordsSetup& setup) {
    std::vector<std::unique_ptr<RunRecord>> records;
    // One line per record: records.push_back(std::make_unique<...>(setup));
    auto members = std::make_unique<MemberAccounts>(setup);
    // Taken before the move below, which empties `members`. The object itself stays where it is on
    // the heap, so the reference holds even when the vector grows.
    const MemberAccounts& accounts = *members;
    records.push_back(std::move(members));
    records.push_back(std::make_unique<FeedbackRecords>(setup));
    records.push_back(std::make_unique<ForumRecord>(setup));
    records.push_back(std::make_unique<LotteryActivities>(setup));
    records.push_back(std::make_unique<MallOrders>(setup));
    records.push_back(std::make_unique<BranchDirectory>(setup));
    records.push_back(std::make_unique<ProductCatalogue>(setup));
    // Before the keyword search: the board narrows its lists, kept posts and all, itself.
    records.push_back(std::make_unique<SupplyBoard>(accounts));
    records.push_back(std::make_unique<KeywordSearch>());
    // After the member accounts, which it asks for the authors' names; they live as long as it does.
    records.push_back(std::make_unique<CircleRecord>(setup, accounts));
    records.push_back(std::make_unique<CommentRecords>(accounts));
    records.push_back(std::make_unique<FormSubmissions>(setup));
    return records;
}

}  // namespace vorn::demo
