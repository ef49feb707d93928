// The device's general pasteboard: the text last copied. It keeps every copy for the console and the
// tests.
#pragma once

#include <string>
#include <vector>

namespace vorn::platform {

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
