/*
 * Follows a growing log file and passes each form announced in it to a handler. A repeating
 * half-second timer on the main run loop calls poll, which reads from the remembered offset, joins
 * the new text to any unfinished line and parses the complete ones.
 */
#include "apps/vornia-chat-agent/FormLogFeed.h"

#include <fstream>

#include "Platform/Foundation/RunLoop.h"

namespace vorn::agent {
namespace {

constexpr std::string_view kFormLine = "form received: ";
constexpr platform::Duration kPollInterval{0.5};
constexpr const char* kPollName = "pollFormLog";

}  // namespace

FormLogFeed::FormLogFeed(std::string logPath, Handler handler)
    : logPath_(std::move(logPath)), handler_(std::move(handler)) {
    schedule();
}

FormLogFeed::~FormLogFeed() {
    // The pending call captures this, so it must not outlive the feed.
    platform::RunLoop::main().cancelPerforms(this);
}

void FormLogFeed::schedule() {
    // Each call is a single shot that books the next one after polling, so polls never overlap.
    platform::RunLoop::main().performAfter(this, kPollName, kPollInterval, [this] {
        poll();
        schedule();
    });
}

platform::Dictionary FormLogFeed::formOfLine(std::string_view line) {
    const std::size_t start = line.find(kFormLine);
    if (start == std::string_view::npos) {
        return nullptr;
    }
    platform::Dictionary form =
        platform::Dictionary::parse(line.substr(start + kFormLine.size()), nullptr, false);
    // Text that is not valid JSON, or is valid but no object, ends up as null here.
    return form.is_object() ? form : platform::Dictionary(nullptr);
}

void FormLogFeed::poll() {
    std::ifstream log(logPath_, std::ios::binary);
    if (!log) {
        return;
    }
    log.seekg(static_cast<std::streamoff>(offset_));
    std::string gained((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    offset_ += gained.size();
    // A line may arrive in two reads: "form rec" waits here until "eived: {}" and its newline
    // follow.
    partialLine_ += gained;
    std::size_t end = 0;
    while ((end = partialLine_.find('\n')) != std::string::npos) {
        const std::string line = partialLine_.substr(0, end);
        partialLine_.erase(0, end + 1);
        if (const platform::Dictionary form = formOfLine(line); form.is_object()) {
            handler_(form);
        }
    }
}

}  // namespace vorn::agent
