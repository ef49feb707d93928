/*
 * Runs parseContentRange over a table of header texts and compares the first byte and the total it
 * reads.
 */
#include <gtest/gtest.h>

#include "Platform/Net/ContentRange.h"

namespace vorn::platform {
namespace {

TEST(ContentRange, ReadsTheFirstByteAndTheTotal) {
    using Bytes = std::optional<std::uint64_t>;
    // A single part that is "*" or no number is left empty while the rest still counts: "bytes
    // x-9/10" has no first byte but a total of 10. Without exactly one slash the whole text is
    // refused.
    const struct {
        std::string text;
        bool parses;
        Bytes firstByte;
        Bytes total;
    } cases[] = {
        {"bytes 5-9/10", true, 5, 10},
        {"bytes 0-0/1", true, 0, 1},
        {"bytes */10", true, std::nullopt, 10},
        {"bytes 5-9/*", true, 5, std::nullopt},
        {"bytes x-9/10", true, std::nullopt, 10},
        {"bytes 5-9", false, std::nullopt, std::nullopt},
        {"bytes 5-9/10/11", false, std::nullopt, std::nullopt},
        {"", false, std::nullopt, std::nullopt},
    };
    for (const auto& [text, parses, firstByte, total] : cases) {
        const auto range = parseContentRange(text);
        ASSERT_EQ(range.has_value(), parses) << text;
        if (range) {
            EXPECT_EQ(range->firstByte, firstByte) << text;
            EXPECT_EQ(range->total, total) << text;
        }
    }
}

}  // namespace
}  // namespace vorn::platform
