/*
 * Checks that a background queue runs its tasks in order away from the main thread, and that
 * results posted to the main run loop wait there until it runs.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Platform/Foundation/BackgroundQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "tests/Support/TempFolder.h"

namespace vorn::platform {
namespace {

using BackgroundQueueTest = vorn::testing::EnvironmentTest;

TEST_F(BackgroundQueueTest, TasksRunInOrderOffTheMainThreadAndHandBackThroughTheMainLoop) {
    BackgroundQueue queue;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ranOn;  // touched on the main thread only
    // Sized beforehand, so tasks only set their own element; the main thread reads it after
    // waitUntilIdle(), when no task is running.
    std::vector<bool> offMain(3);
    for (int task = 0; task < 3; ++task) {
        queue.async([&, task, mainThread] {
            offMain[static_cast<std::size_t>(task)] = std::this_thread::get_id() != mainThread;
            RunLoop::main().post([&ranOn, task] { ranOn.push_back(task); });
        });
    }
    queue.waitUntilIdle();
    EXPECT_TRUE(ranOn.empty());  // nothing lands before the main loop runs
    EXPECT_EQ(offMain, std::vector<bool>(3, true));
    RunLoop::main().runOnce();
    EXPECT_EQ(ranOn, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace vorn::platform
