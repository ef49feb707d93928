#include <gtest/gtest.h>

#include "Platform/Foundation/Value.h"
#include "apps/vornia-demo-server/ReplyMutation.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

// Huge lists grow the lists not inside a grown one: a list of lists grows once, never to the square of
// the length (which took the server past 20 GB on a reply with nested lists).
TEST(ReplyMutation, HugeListsGrowOnlyTheListsNotInsideAGrownOne) {
    const ReplyMutation mutation{.kind = MutationKind::HugeLists, .seed = 0, .hugeListLength = 10};
    const Dictionary reply = platform::parseJson(mutatedReplyText(
        R"({"rows":[[1,2],[3]],"pageList":[{"id":"1","pics":[{"url":"a"}]}],"more":{"tags":["tea"]}})",
        mutation));

    ASSERT_EQ(reply["rows"].size(), 10U);
    EXPECT_EQ(reply["rows"][0], Dictionary::parse("[1,2]"));
    EXPECT_EQ(reply["rows"][1], Dictionary::parse("[3]"));
    EXPECT_EQ(reply["rows"][9], Dictionary::parse("[1,2]"));
    ASSERT_EQ(reply["pageList"].size(), 10U);
    EXPECT_EQ(reply["pageList"][9]["pics"].size(), 1U);
    EXPECT_EQ(reply["more"]["tags"], Dictionary(std::vector<Dictionary>(10, "tea")));
}

}  // namespace
}  // namespace vorn::demo
