#include "apps/vornia/TerminalReader.h"

#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <utility>

#include "Platform/Foundation/RunLoop.h"

namespace vorn::runtime {
namespace {

// readline's callback interface hands complete lines to a plain function: they wait here.
std::optional<std::string>& pendingLine() {
    static std::optional<std::string> line;
    return line;
}

bool& inputEnded() {
    static bool ended = false;
    return ended;
}

void lineHandler(char* raw) {
    if (raw == nullptr) {
        inputEnded() = true;
        return;
    }
    const std::string line(raw);
    std::free(raw);
    if (!line.empty()) {
        add_history(line.c_str());
    }
    pendingLine() = line;
}

// Standard input as one more thing the main run loop waits on, while a line is awaited only: replies,
// timers and animations go on meanwhile, and waits elsewhere are not cut short by input still unread.
class InputSource final : public platform::RunLoopSource {
  public:
    InputSource() { platform::RunLoop::main().addSource(*this); }
    ~InputSource() override { platform::RunLoop::main().removeSource(*this); }
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    void addDescriptors(std::vector<pollfd>& descriptors) const override {
        descriptors.push_back(pollfd{STDIN_FILENO, POLLIN, 0});
    }
    std::optional<RealTime> deadline() const override { return std::nullopt; }
    bool dispatch(std::span<const pollfd> descriptors) override {
        ready_ = ready_ || descriptors.front().revents != 0;
        return ready_;
    }
    bool isReady() const { return ready_; }

  private:
    bool ready_ = false;
};

// Turns the main run loop until input can be read (or has ended).
void waitForInput() {
    const InputSource input;
    while (
        !platform::RunLoop::main().runUntil([&input] { return input.isReady(); }, platform::Duration(3600))) {
    }
}

// Without a terminal (input from a pipe or a file) lines are read plainly, the run loop turning while
// none has come.
void readPlain(const std::function<bool(const std::string&)>& onLine) {
    std::string pending;
    std::array<char, 4096> chunk{};
    while (true) {
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!onLine(line)) {
                return;
            }
        }
        waitForInput();
        const ssize_t count = read(STDIN_FILENO, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (!pending.empty()) {
                onLine(pending);  // a last line without its line end
            }
            return;
        }
        pending.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

}  // namespace

void readTerminal(const std::string& prompt, const std::function<bool(const std::string&)>& onLine) {
    if (!isatty(STDIN_FILENO)) {
        readPlain(onLine);
        return;
    }
    rl_callback_handler_install(prompt.c_str(), lineHandler);
    bool running = true;
    while (running && !inputEnded()) {
        waitForInput();
        rl_callback_read_char();
        if (auto line = std::exchange(pendingLine(), std::nullopt)) {
            running = onLine(*line);
        }
    }
    rl_callback_handler_remove();
    if (inputEnded()) {
        std::cout << '\n';
    }
}

}  // namespace vorn::runtime
