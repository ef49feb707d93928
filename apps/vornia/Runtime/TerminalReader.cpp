#include "apps/vornia/Runtime/TerminalReader.h"

#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <utility>

#include "Platform/Foundation/RunLoop.h"

namespace vorn::runtime {
namespace {

// readline's callback interface hands a complete line to a plain function: it waits here.
struct TypedLine {
    std::optional<std::string> line;
    bool inputEnded = false;
};

TypedLine& typedLine() {
    static TypedLine typed;
    return typed;
}

// The line is taken off readline at once: removing the handler here keeps readline from showing the
// next prompt before the line has run and its answers are printed.
void lineHandler(char* raw) {
    rl_callback_handler_remove();
    if (raw == nullptr) {
        typedLine().inputEnded = true;
        return;
    }
    std::string line(raw);
    std::free(raw);
    if (!line.empty()) {
        add_history(line.c_str());
    }
    typedLine().line = std::move(line);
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

bool hasNews(const TerminalSession& session) {
    return session.hasNews && session.tellNews && session.hasNews();
}

// Turns the main run loop until input can be read (or has ended), or something happened by itself that
// is to be told; answers whether input can be read.
bool waitForInputOrNews(const TerminalSession& session) {
    const InputSource input;
    while (!platform::RunLoop::main().runUntil([&] { return input.isReady() || hasNews(session); },
                                               platform::Duration(3600))) {
    }
    return input.isReady();
}

void tellNews(const TerminalSession& session) {
    session.tellNews();
    std::cout.flush();
}

// A line's answers leave at once, whoever reads them: a pipe's reader waits for them before it writes
// the next line.
bool runLine(const TerminalSession& session, const std::string& line) {
    const bool goesOn = session.onLine(line);
    std::cout.flush();
    return goesOn;
}

// Without a terminal (input from a pipe or a file) lines are read plainly, the run loop turning while
// none has come.
void readPlain(const TerminalSession& session) {
    std::string pending;
    std::array<char, 4096> chunk{};
    while (true) {
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!runLine(session, line)) {
                return;
            }
        }
        if (!waitForInputOrNews(session)) {
            tellNews(session);
            continue;
        }
        const ssize_t count = read(STDIN_FILENO, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (!pending.empty()) {
                runLine(session, pending);  // a last line without its line end
            }
            return;
        }
        pending.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

// The prompt and the line being typed make way for the news and come back under it as they were.
void tellAboveTypedLine(const TerminalSession& session) {
    rl_clear_visible_line();
    std::fflush(rl_outstream);
    tellNews(session);
    rl_forced_update_display();
}

}  // namespace

void readTerminal(const TerminalSession& session) {
    if (!isatty(STDIN_FILENO)) {
        readPlain(session);
        return;
    }
    TypedLine& typed = typedLine();
    typed = {};
    bool running = true;
    while (running && !typed.inputEnded) {
        rl_callback_handler_install(session.prompt.c_str(), lineHandler);
        while (!typed.line && !typed.inputEnded) {
            if (waitForInputOrNews(session)) {
                rl_callback_read_char();
            } else {
                tellAboveTypedLine(session);
            }
        }
        if (auto line = std::exchange(typed.line, std::nullopt)) {
            running = runLine(session, *line);
        }
    }
    if (typed.inputEnded) {
        std::cout << '\n';
    }
}

}  // namespace vorn::runtime
