// The demo keeps the feedback users send, and refuses a message without subject or text.
#include <gtest/gtest.h>

#include "apps/vornia-demo-server/FeedbackRecords.h"

namespace vorn::demo {
namespace {

TEST(FeedbackRecordsTest, AMessageIsKeptWithItsPhotoAndSender) {
    FeedbackRecords records({"", [] {
                                 return std::string();
                             }});
    const auto ask = [&records](QueryParameters parameters) {
        return records
            .answer({"tabs_addFeedback.action", std::move(parameters),
                     [] {
                         return platform::Dictionary();
                     }})
            .value_or(platform::Dictionary());
    };
    // The subject is a single blank, which counts as no text, so the message is refused even
    // though a question came with it.
    EXPECT_EQ(ask({{"emailSubject", " "}, {"question", "q"}})["isSuccess"], false);
    EXPECT_EQ(ask({{"emailSubject", "茶叶受潮"},
                   {"question", "收到的茶叶有些受潮"},
                   {"imageURL", "http://h/f.jpg"},
                   {"askedBy", "tok_1001"}})["isSuccess"],
              true);
    // One message after two requests shows that the refused one left nothing behind, so index 0
    // below is the accepted one.
    ASSERT_EQ(records.messages().size(), 1u);
    EXPECT_EQ(records.messages()[0]["imageURL"], "http://h/f.jpg");
    EXPECT_EQ(records.messages()[0]["askedBy"], "tok_1001");
    // An action outside this record gives an empty optional. The test calls answer directly
    // because ask would turn that into a null dictionary, hiding the difference between not
    // handled and refused.
    EXPECT_FALSE(records.answer({"tabs_getMember.action", {}, [] {
                                     return platform::Dictionary();
                                 }}));
}

}  // namespace
}  // namespace vorn::demo
