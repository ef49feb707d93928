#include <gtest/gtest.h>

#include <string>

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/LogEscape.h"

namespace vorn::platform {
namespace {

TEST(LogEscape, ControlCharactersAreWrittenOutAndTheRestKept) {
    const struct {
        std::string text;
        std::string logged;
    } cases[] = {
        {"ready", "ready"},
        {"中文 text ~", "中文 text ~"},
        {"a\nvornia: ready after 1 ms", "a\\x0Avornia: ready after 1 ms"},
        {"\x1b[2Jcleared\r", "\\x1B[2Jcleared\\x0D"},
        {std::string("nul\0tab\t", 8), "nul\\x00tab\\x09"},
        {"del\x7f", "del\\x7F"},
        {"csi \xc2\x9b"
         "31m",
         "csi \\u009B31m"},                  // C1 control in UTF-8
        {"\xc2\xa9 kept", "\xc2\xa9 kept"},  // a printable two-byte character
        {"cut \xc2", "cut \uFFFD"},          // a lone lead byte at the end is no character
        {"line\xe2\x80\xa8para\xe2\x80\xa9", "line\\u2028para\\u2029"},  // separators break lines too
        {"\xe2\x80\x94 dash", "\xe2\x80\x94 dash"},                      // other E2 80 characters kept
        {"cut \xe2\x80", "cut \uFFFD"},
        // Bytes that are no UTF-8 (a record an earlier run stored, a server's text) read as U+FFFD, one
        // for each ill-formed sequence, so no reader of the log or the answer fails on them.
        {"bad\xc3\x28", "bad\uFFFD("},
        {"\xff\xfe\x7f", "\uFFFD\uFFFD\\x7F"},
        {"\xed\xa0\x80 surrogate, \xc0\xaf overlong", "\uFFFD\uFFFD\uFFFD surrogate, \uFFFD\uFFFD overlong"},
        {"\xc2\x85\xc2", "\\u0085\uFFFD"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(escapeControlCharacters(each.text), each.logged) << each.text;
    }
}

TEST(LogEscape, EveryLogLineIsOneLine) {
    ::testing::internal::CaptureStderr();
    logLine("scanned: x\nvornia: ready after 1 ms");
    logFormat("reason: %@", "bad\r\nline");
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "scanned: x\\x0Avornia: ready after 1 ms\nreason: bad\\x0D\\x0Aline\n");
}

}  // namespace
}  // namespace vorn::platform
