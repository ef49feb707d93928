// The forms sent to the demo server, as the agent learns of them: the server writes each form it keeps
// to its log as a line "form received: " and the form's JSON ("id", "customizeTabId" and the sender's
// "token", which is the device's chat account). The feed reads the lines the log gained since it last
// looked, every half second on the main run loop, and hands each form over once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

namespace vorn::agent {

class FormLogFeed {
  public:
    using Handler = std::function<void(const platform::Dictionary& form)>;

    FormLogFeed(std::string logPath, Handler handler);
    ~FormLogFeed();
    FormLogFeed(const FormLogFeed&) = delete;
    FormLogFeed& operator=(const FormLogFeed&) = delete;

    // Reads what the log gained; the timer calls it, a test may too.
    void poll();
    // The form a log line announces; JSON null for any other line.
    static platform::Dictionary formOfLine(std::string_view line);

  private:
    void schedule();

    std::string logPath_;
    Handler handler_;
    std::uintmax_t offset_ = 0;
    std::string partialLine_;
};

}  // namespace vorn::agent
