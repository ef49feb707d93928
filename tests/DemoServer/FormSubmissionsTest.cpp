// The demo keeps every form sent, its lists decoded once more, and gives each its id.
#include <gtest/gtest.h>

#include "apps/vornia-demo-server/FormSubmissions.h"

namespace vorn::demo {
namespace {

TEST(FormSubmissionsTest, AFormIsKeptWithItsFieldsDecodedAndNumbered) {
    FormSubmissions records({"", [] {
                                 return std::string();
                             }});
    const auto ask = [&records](QueryParameters parameters) {
        return records
            .answer({"tabs_saveFlexiForm.action", std::move(parameters),
                     [] {
                         return platform::Dictionary();
                     }})
            .value_or(platform::Dictionary());
    };
    // As the query arrives after its own decoding: each part still escaped once, "," inside as %2C.
    ::testing::internal::CaptureStderr();
    const auto first = ask({{"customizeTabId", "1006"},
                            {"fieldKey", "%E5%A7%93%E5%90%8D,%E4%BA%BA%E6%95%B0"},
                            {"fieldValue", "%E5%BC%A0%2C%E4%B8%89, "}});
    // The log tells what was asked, never what the person answered.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "form received: {\"id\":1,\"customizeTabId\":\"1006\",\"fields\":[[\"姓名\",\"***\"],"
              "[\"人数\",\"***\"]],\"token\":\"\"}\n");
    EXPECT_EQ(first["isSuccess"], true);
    EXPECT_EQ(first["id"], 1);
    ASSERT_EQ(records.forms().size(), 1u);
    EXPECT_EQ(records.forms()[0]["fields"],
              platform::Dictionary::array({platform::Dictionary::array({"姓名", "张,三"}),
                                           platform::Dictionary::array({"人数", " "})}));
    EXPECT_EQ(ask({{"customizeTabId", "1006"}, {"fieldKey", "a"}, {"fieldValue", "1"}})["id"], 2);
    // Lists that do not pair up are refused and not kept.
    EXPECT_EQ(ask({{"customizeTabId", "1006"}, {"fieldKey", "a,b"}, {"fieldValue", "1"}})["isSuccess"],
              false);
    EXPECT_EQ(records.forms().size(), 2u);
    EXPECT_FALSE(records.answer({"tabs_getFlexiForm.action", {}, [] {
                                     return platform::Dictionary();
                                 }}));
}

}  // namespace
}  // namespace vorn::demo
