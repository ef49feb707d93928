// The device's general pasteboard: the text last copied. It keeps every copy for the console and the
// tests, and announces each as it is made, so that the console can say what was copied.
#pragma once

#include <string>
#include <vector>

namespace vorn::platform {

// Posted with the text copied in the user info's "text".
inline constexpr const char* kPasteboardCopiedNotification = "VornPasteboardCopiedNotification";

class Pasteboard {
  public:
    static Pasteboard& general();

    void setString(std::string text);
    // The text last copied; empty before any.
    std::string string() const { return copies_.empty() ? std::string() : copies_.back(); }
    const std::vector<std::string>& copies() const { return copies_; }
    void reset() { copies_.clear(); }

  private:
    std::vector<std::string> copies_;
};

}  // namespace vorn::platform
