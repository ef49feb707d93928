#include "apps/vornia/Runtime/TerminalReader.h"

#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <optional>
#include <utility>

#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/RunLoop.h"
#include "apps/vornia/Runtime/ConsoleLines.h"
#include "apps/vornia/Runtime/TerminalKeys.h"
#include "apps/vornia/Runtime/TerminalSignals.h"
#include "apps/vornia/Runtime/TerminalState.h"

namespace vorn::runtime {
namespace {

// The keys a terminal sends before a paste it marks (bracketed paste).
constexpr const char* kPasteStart = "\x1b[200~";

// readline's callback interface hands a complete line to a plain function: it waits here, with the
// lines a paste brought after it.
struct TypedLine {
    std::optional<std::string> line;
    bool inputEnded = false;
    // The pasted lines still to run after `line`, in order.
    std::deque<std::string> pastedLines;
    // The pasted text after the paste's last line end: the next prompt's line, still being typed.
    std::string carried;
    // What the terminal sent, handed to line editing a key at a time.
    TerminalKeys* keys = nullptr;
    // Whether a paste still being sent is to be left unread (a signal came).
    std::function<bool()> stopPaste;
    // A paste refused as too long, still to be told.
    bool pasteRefused = false;
    // A line ended longer than any command takes: refused, not run.
    bool lineRefused = false;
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
    if (line.size() > kLongestConsoleLine) {
        typedLine().lineRefused = true;
        return;
    }
    if (!line.empty()) {
        add_history(line.c_str());
    }
    typedLine().line = std::move(line);
}

bool holdsLineLongerThan(std::string_view text, std::size_t longest) {
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end - start > longest) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// A paste of several lines runs each line as its own command, in order, as a shell does: the first
// (with what was typed before it) ends the line being typed as Enter would, the others follow it, and a
// last line without its line end stays being typed. A paste within one line is typed text.
// The paste is read as sent (TerminalKeys.h), and refused whole when it or one of its lines is longer
// than any command takes.
int takePaste(int /*count*/, int /*key*/) {
    TypedLine& typed = typedLine();
    const TerminalKeys::Paste paste = typed.keys->readPaste(kLongestPaste, typed.stopPaste);
    if (paste.cut) {
        return 0;
    }
    if (paste.tooLong || holdsLineLongerThan(paste.text, kLongestConsoleLine)) {
        typed.pasteRefused = true;
        return 0;
    }
    rl_mark = rl_point;
    rl_insert_text(paste.text.c_str());
    const std::string text(rl_line_buffer, static_cast<std::size_t>(rl_end));
    const std::size_t lastEnd = text.rfind('\n');
    if (lastEnd == std::string::npos) {
        return 0;
    }
    typed.carried = text.substr(lastEnd + 1);
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end <= lastEnd; end = text.find('\n', start)) {
        typed.pastedLines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    rl_deactivate_mark();
    rl_replace_line(typed.pastedLines.front().c_str(), 0);
    typed.pastedLines.pop_front();
    rl_point = rl_end;
    rl_redisplay();
    return rl_newline(1, '\n');
}

// The next pasted line, shown after the prompt as if typed there, and kept in the history.
std::optional<std::string> nextPastedLine(const TerminalSession& session) {
    std::deque<std::string>& pasted = typedLine().pastedLines;
    if (pasted.empty()) {
        return std::nullopt;
    }
    std::string line = std::move(pasted.front());
    pasted.pop_front();
    std::cout << session.prompt << platform::escapeControlCharacters(line) << '\n';
    if (!line.empty()) {
        add_history(line.c_str());
    }
    return line;
}

// The carried text of a paste goes in the fresh prompt's line, as if typed there.
void typeCarriedText() {
    std::string& carried = typedLine().carried;
    if (!carried.empty()) {
        rl_insert_text(carried.c_str());
        carried.clear();
        rl_redisplay();
    }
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

// Turns the main run loop until input can be read (or has ended), or `elsewhere` holds (something to
// tell, a signal to act on); answers whether input can be read.
bool waitForInput(const std::function<bool()>& elsewhere) {
    const InputSource input;
    while (!platform::RunLoop::main().runUntil([&] { return input.isReady() || elsewhere(); },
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

// A line too long runs nothing: it is told.
bool runLine(const TerminalSession& session, const ConsoleLine& line) {
    if (!line.tooLong) {
        return runLine(session, line.text);
    }
    if (session.refuseLine) {
        session.refuseLine(longLineRefusal());
    }
    std::cout.flush();
    return true;
}

// Without a terminal (input from a pipe or a file) lines are read plainly, the run loop turning while
// none has come. There is no typed line for Ctrl-C to drop: it ends the session as SIGTERM does, the
// running line asked to end.
std::optional<int> readPlain(const TerminalSession& session, TerminalSignals& signals) {
    std::optional<int> ending;
    const auto end = [&](int signal) {
        ending = signal;
        if (session.interrupt) {
            session.interrupt();
        }
    };
    const DivertedSignals diverted(signals, {.interrupt = [&] { end(SIGINT); }, .end = end});
    ConsoleLines lines;
    std::array<char, 4096> chunk{};
    while (!ending) {
        for (auto line = lines.next(); line && !ending; line = lines.next()) {
            if (!runLine(session, *line)) {
                return ending;
            }
        }
        if (ending) {
            break;
        }
        if (!waitForInput([&] { return hasNews(session) || ending.has_value(); })) {
            if (hasNews(session)) {
                tellNews(session);
            }
            continue;
        }
        const ssize_t count = read(STDIN_FILENO, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (const auto last = lines.last()) {
                runLine(session, *last);  // a last line without its line end
            }
            return ending;
        }
        lines.take(std::string_view(chunk.data(), static_cast<std::size_t>(count)));
    }
    return ending;
}

// The prompt and the line being typed make way for the news and come back under it as they were.
void tellAboveTypedLine(const TerminalSession& session) {
    rl_clear_visible_line();
    std::fflush(rl_outstream);
    tellNews(session);
    rl_forced_update_display();
}

// Line editing holds the terminal while a prompt shows; a line runs with the terminal as it was found.
bool promptShows() {
    return RL_ISSTATE(RL_STATE_CALLBACK) != 0;
}

// A refusal said where news is told, above the prompt and the line being typed.
void refuseAboveTypedLine(const TerminalSession& session, const std::string& why) {
    rl_clear_visible_line();
    std::fflush(rl_outstream);
    if (session.refuseLine) {
        session.refuseLine(why);
    }
    std::cout.flush();
    rl_forced_update_display();
}

// A typed line longer than any command takes is refused and skipped to its end; a paste too long was
// not typed at all.
void refuseWhatIsTooLong(const TerminalSession& session, TerminalKeys& keys) {
    if (std::exchange(typedLine().pasteRefused, false)) {
        refuseAboveTypedLine(session, longPasteRefusal());
    }
    if (promptShows() && static_cast<std::size_t>(rl_end) > kLongestConsoleLine) {
        rl_replace_line("", 1);
        keys.dropToLineEnd();
        refuseAboveTypedLine(session, longLineRefusal());
    }
}

// Line editing reads its keys from `keys` while it lives, and as before once it ends.
class KeysForLineEditing {
  public:
    explicit KeysForLineEditing(TerminalKeys& keys)
        : formerReader_(std::exchange(rl_getc_function, nextKey)),
          formerAvailable_(std::exchange(rl_input_available_hook, keysSent)) {
        typedLine().keys = &keys;
    }
    ~KeysForLineEditing() {
        rl_getc_function = formerReader_;
        rl_input_available_hook = formerAvailable_;
        typedLine().keys = nullptr;
    }
    KeysForLineEditing(const KeysForLineEditing&) = delete;
    KeysForLineEditing& operator=(const KeysForLineEditing&) = delete;

  private:
    static int nextKey(FILE* /*input*/) { return typedLine().keys->nextKey(); }
    static int keysSent() { return typedLine().keys->moreKeysCame() ? 1 : 0; }

    rl_getc_func_t* formerReader_;
    rl_hook_func_t* formerAvailable_;
};

// Ctrl-C at the prompt, as a shell takes it: "^C" where the cursor stands, the line dropped unrun (the
// next prompt starts empty) and a new line for that prompt.
void dropTypedLine() {
    rl_free_line_state();
    rl_callback_sigcleanup();
    rl_echo_signal_char(SIGINT);
    rl_cleanup_after_signal();
    rl_callback_handler_remove();
    std::fputc('\n', rl_outstream);
    std::fflush(rl_outstream);
}

// Ctrl-Z at the prompt: "^Z", and the terminal as it was found while the program stops.
void leaveTerminal() {
    if (promptShows()) {
        rl_echo_signal_char(SIGTSTP);
        rl_cleanup_after_signal();
    }
}

// The program goes on: the prompt takes the terminal again and shows on a line of its own (the shell
// ended its line), with the line being typed as it was.
void retakeTerminal() {
    if (promptShows() && !RL_ISSTATE(RL_STATE_TERMPREPPED)) {
        rl_reset_after_signal();
        rl_on_new_line();
        rl_redisplay();
    }
}

// What Ctrl-C says of the pasted lines it kept from running.
std::string droppedPaste(std::size_t lines) {
    return "Ctrl-C dropped the rest of the paste: " + std::to_string(lines) + " line(s) not run\n";
}

// What signals asked that the session does between keystrokes.
struct SignalRequests {
    bool dropLine = false;
    std::optional<int> ending;
    bool any() const { return dropLine || ending; }
};

std::optional<int> readAtTerminal(const TerminalSession& session, TerminalSignals& signals) {
    const TerminalState found(STDIN_FILENO);
    rl_catch_signals = 0;  // the session takes them into the run loop (TerminalSignals.h)
    bool lineRuns = false;
    SignalRequests requests;
    TypedLine& typed = typedLine();
    typed = {};
    // Ctrl-C ends the running line and the rest of its paste, which is told once the line has ended.
    std::size_t droppedLines = 0;
    const auto interruptLine = [&] {
        if (lineRuns && session.interrupt) {
            droppedLines += typed.pastedLines.size() + (typed.carried.empty() ? 0 : 1);
            typed.pastedLines.clear();
            typed.carried.clear();
            session.interrupt();
        }
    };
    const DivertedSignals diverted(signals, {.interrupt =
                                                 [&] {
                                                     requests.dropLine = !lineRuns;
                                                     interruptLine();
                                                 },
                                             .end =
                                                 [&](int signal) {
                                                     requests.ending = signal;
                                                     interruptLine();
                                                 },
                                             .suspend = leaveTerminal,
                                             .resume = retakeTerminal});
    rl_bind_keyseq_in_map(kPasteStart, takePaste, emacs_standard_keymap);
    rl_bind_keyseq_in_map(kPasteStart, takePaste, vi_insertion_keymap);
    TerminalKeys keys(STDIN_FILENO, [](const std::string& bytes) { rl_insert_text(bytes.c_str()); });
    const KeysForLineEditing keysTaken(keys);
    typed.stopPaste = [&] {
        signals.actOnArrived();
        return requests.any();
    };
    bool running = true;
    while (running && !typed.inputEnded && !requests.ending) {
        rl_callback_handler_install(session.prompt.c_str(), lineHandler);
        typeCarriedText();
        while (!typed.line && !typed.lineRefused && !typed.inputEnded && !requests.any()) {
            if (keys.insertBrokenBytes()) {
                rl_redisplay();
            } else if (keys.keyReady()) {
                rl_callback_read_char();
                refuseWhatIsTooLong(session, keys);
            } else if (waitForInput([&] { return hasNews(session) || requests.any(); })) {
                typed.inputEnded = !keys.readSent();
            } else if (hasNews(session)) {
                tellAboveTypedLine(session);
            }
        }
        if (std::exchange(requests.dropLine, false) && promptShows()) {
            dropTypedLine();
        }
        if (std::exchange(typed.lineRefused, false) && session.refuseLine) {
            session.refuseLine(longLineRefusal());
            std::cout.flush();
        }
        for (auto line = std::exchange(typed.line, std::nullopt); line;) {
            lineRuns = true;
            running = runLine(session, *line);
            lineRuns = false;
            if (const std::size_t dropped = std::exchange(droppedLines, 0); dropped > 0 && running) {
                std::cout << droppedPaste(dropped) << std::flush;
            }
            line = running && !requests.ending ? nextPastedLine(session) : std::nullopt;
        }
    }
    const bool endedAtPrompt = promptShows();  // by a signal
    if (endedAtPrompt) {
        rl_callback_handler_remove();
    }
    if (typed.inputEnded || endedAtPrompt) {
        std::cout << '\n';
    }
    std::cout.flush();
    return requests.ending;
}

}  // namespace

std::optional<int> readTerminal(const TerminalSession& session, TerminalSignals& signals) {
    return isatty(STDIN_FILENO) ? readAtTerminal(session, signals) : readPlain(session, signals);
}

}  // namespace vorn::runtime
