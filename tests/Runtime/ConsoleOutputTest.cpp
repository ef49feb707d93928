#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "Platform/Foundation/RunLoop.h"
#include "apps/vornia/Runtime/ConsoleOutput.h"
#include "tests/Support/TempFolder.h"

namespace vorn::runtime {
namespace {

// A file on a disk that fills: it takes at most `room` more bytes, then fails with `error`; a write may
// take only part of what it is given.
class FillingDisk {
  public:
    ConsoleOutput::Writer writer() {
        return [this](std::string_view bytes) -> ssize_t {
            if (room == 0) {
                errno = error;
                return -1;
            }
            const std::size_t taken = std::min(room, bytes.size());
            written.append(bytes.substr(0, taken));
            room -= taken;
            return static_cast<ssize_t>(taken);
        };
    }

    std::string written;
    std::size_t room = 0;
    int error = ENOSPC;
};

class ConsoleOutputTest : public vorn::testing::EnvironmentTest {
  protected:
    FillingDisk disk_;
    ConsoleOutput output_{disk_.writer()};
    std::ostream stream_{&output_};
};

// What a full disk or an I/O error keeps from the output is held, in order, and written once there is
// room: at the next flush, or after a pause with no more output; the log says so, and the stream stays
// good throughout.
TEST_F(ConsoleOutputTest, WhatAFullDiskKeepsOutIsHeldAndWrittenOnceThereIsRoom) {
    for (const int error : {ENOSPC, EIO}) {
        SCOPED_TRACE(error);
        disk_ = {};
        disk_.error = error;
        disk_.room = 10;
        ::testing::internal::CaptureStderr();
        stream_ << "tapped \"通知\"\n" << std::flush;
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("the console's output cannot be written now"), std::string::npos) << log;
        EXPECT_EQ(disk_.written, "tapped \"\xe9\x80");  // cut mid-line, the rest held
        stream_ << "bye\n" << std::flush;
        EXPECT_TRUE(stream_.good());
        EXPECT_EQ(output_.heldBytes(), 10U);

        disk_.room = 1000;
        ::testing::internal::CaptureStderr();
        platform::RunLoop::main().runOnce();  // the try is scheduled
        clock().advance(platform::Duration(1));
        platform::RunLoop::main().runOnce();
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("takes writes again"), std::string::npos);
        EXPECT_EQ(disk_.written, "tapped \"通知\"\nbye\n");
        EXPECT_EQ(output_.heldBytes(), 0U);
    }
}

// At the end of the run the output makes its last tries: what still cannot be written is counted (the
// run's status says it failed). A reader gone takes nothing, and nothing is counted lost.
TEST_F(ConsoleOutputTest, TheEndCountsWhatCouldNotBeWrittenButNotWhatNoOneReads) {
    ::testing::internal::CaptureStderr();
    stream_ << "screen\n" << std::flush;
    EXPECT_EQ(output_.finish(), 7U);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("could not write its last 7 bytes"),
              std::string::npos);

    disk_.error = EPIPE;
    stream_ << "more\n" << std::flush;
    EXPECT_EQ(output_.finish(), 0U);
    EXPECT_EQ(disk_.written, "");
}

// Held full, the output drops what comes next, not what it holds: once it can write, the output reads on
// from where it stopped, and a note in it says where and how much was dropped; the log says so once, and
// the run's status counts what was dropped.
TEST_F(ConsoleOutputTest, HeldFullItDropsWhatComesAndSaysWhereOnceItCatchesUp) {
    ::testing::internal::CaptureStderr();
    stream_ << "first\n";
    stream_ << std::string(ConsoleOutput::kMostHeldBytes - output_.heldBytes() - 5, 'x') << '\n';
    stream_ << "cut here\n"
            << "dropped\n"
            << std::flush;
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(output_.heldBytes(), ConsoleOutput::kMostHeldBytes);
    EXPECT_EQ(output_.droppedBytes(), 13U);
    const std::string mark = "as many as it keeps";
    EXPECT_NE(log.find(mark), std::string::npos) << log;
    EXPECT_EQ(log.find(mark), log.rfind(mark)) << log;

    disk_.room = 2 * ConsoleOutput::kMostHeldBytes;
    stream_ << "after\n" << std::flush;
    const std::string end = "x\ncut \n[the output dropped 13 bytes here: it could not be written]\nafter\n";
    ASSERT_GT(disk_.written.size(), end.size());
    EXPECT_EQ(disk_.written.substr(0, 7), "first\nx");
    EXPECT_EQ(disk_.written.substr(disk_.written.size() - end.size()), end);
    EXPECT_EQ(output_.heldBytes(), 0U);
    EXPECT_EQ(output_.droppedBytes(), 13U);
}

}  // namespace
}  // namespace vorn::runtime
