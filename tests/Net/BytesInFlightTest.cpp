#include <gtest/gtest.h>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/BytesInFlight.h"

namespace vorn::platform {
namespace {

// A claim fits under the limit, or when the claimer's own bytes are all that is held (one body larger
// than the whole bound still comes in alone); a claim that does not fit takes nothing.
TEST(BytesInFlight, AClaimFitsUnderTheLimitOrWhenNothingButTheClaimersOwnIsHeld) {
    const struct {
        const char* name;
        std::size_t heldBefore;  // of which `own` are the claimer's
        std::size_t own;
        std::size_t bytes;
        bool fits;
    } cases[] = {
        {"under the limit", 40, 0, 60, true},
        {"past it, others held", 40, 0, 61, false},
        {"larger than the bound, nothing held", 0, 0, 250, true},
        {"growing past it, only its own held", 90, 90, 50, true},
        {"growing past it, others held too", 90, 60, 50, false},
    };
    for (const auto& [name, heldBefore, own, bytes, fits] : cases) {
        SCOPED_TRACE(name);
        BytesInFlight bound(100);
        ASSERT_TRUE(bound.claim(heldBefore));
        EXPECT_EQ(bound.claim(bytes, {}, own), fits);
        EXPECT_EQ(bound.held(), heldBefore + (fits ? bytes : 0));
    }
}

// A claimer that waits is woken once, on the main loop, after bytes are given back; bytes held by a
// result go back when its last copy goes.
TEST(BytesInFlight, AWaitingClaimIsWokenOnceBytesAreGivenBack) {
    const auto bound = std::make_shared<BytesInFlight>(100);
    ASSERT_TRUE(bound->claim(80));
    BytesInFlight::Held held = BytesInFlight::hold(bound, 80);
    int woken = 0;
    EXPECT_FALSE(bound->claim(50, [&] { ++woken; }));

    BytesInFlight::Held copy = held;
    held.reset();
    EXPECT_EQ(bound->held(), 80U);  // the copy still holds them
    copy.reset();
    EXPECT_EQ(bound->held(), 0U);
    EXPECT_EQ(woken, 0);  // not from inside the release
    RunLoop::main().runUntil([&] { return woken > 0; }, Duration(5));
    EXPECT_EQ(woken, 1);
    BytesInFlight::Held taken = BytesInFlight::take(bound, 150);  // whatever the limit
    EXPECT_EQ(bound->held(), 150U);
    int wokenForRoom = 0;
    EXPECT_FALSE(bound->hasRoom([&] { ++wokenForRoom; }));
    taken.reset();
    RunLoop::main().runUntil([&] { return wokenForRoom > 0; }, Duration(5));
    EXPECT_EQ(wokenForRoom, 1);
    EXPECT_EQ(bound->held(), 0U);
}

}  // namespace
}  // namespace vorn::platform
