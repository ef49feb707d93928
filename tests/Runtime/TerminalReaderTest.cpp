// The console at a terminal: a session under a pseudo-terminal, typed into and read as a person would.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "apps/vornia/Runtime/ConsoleLines.h"
#include "apps/vornia/Runtime/TerminalReader.h"

namespace vorn::runtime {
namespace {

constexpr const char* kPrompt = "test> ";
constexpr const char* kBracketedPasteOff = "\x1b[?2004l";

// Texts written to a pipe become news, as a push or a passing message arriving by itself would.
class NewsPipe final : public platform::RunLoopSource {
  public:
    explicit NewsPipe(int descriptor) : descriptor_(descriptor) {
        platform::RunLoop::main().addSource(*this);
    }
    ~NewsPipe() override { platform::RunLoop::main().removeSource(*this); }
    NewsPipe(const NewsPipe&) = delete;
    NewsPipe& operator=(const NewsPipe&) = delete;

    void addDescriptors(std::vector<pollfd>& descriptors) const override {
        descriptors.push_back(pollfd{descriptor_, POLLIN, 0});
    }
    std::optional<RealTime> deadline() const override { return std::nullopt; }
    bool dispatch(std::span<const pollfd> descriptors) override {
        if (descriptors.front().revents == 0) {
            return false;
        }
        std::array<char, 256> chunk{};
        const ssize_t count = ::read(descriptor_, chunk.data(), chunk.size());
        if (count > 0) {
            untold_.append(chunk.data(), static_cast<std::size_t>(count));
        }
        return count > 0;
    }
    bool hasNews() const { return untold_.find('\n') != std::string::npos; }
    // The news "abort" aborts the program, as a failed check would while the prompt shows.
    void tell() {
        for (auto end = untold_.find('\n'); end != std::string::npos; end = untold_.find('\n')) {
            if (untold_.substr(0, end) == "abort") {
                std::abort();
            }
            std::cout << "news: " << untold_.substr(0, end) << '\n';
            untold_.erase(0, end + 1);
        }
    }

  private:
    int descriptor_;
    std::string untold_;
};

// The session on the terminal's side: each line is answered "answer: LINE" until "quit" or Ctrl-D; the
// line "wait" waits until it is interrupted (an hour at most) and answers "answer: interrupted". The
// session's end is its exit status: 128 + the signal that ended it, or 0.
[[noreturn]] void runSession(int newsDescriptor) {
    ::setenv("TERM", "xterm", 1);
    ::setenv("INPUTRC", "/dev/null", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);  // line editing reads characters, as at a person's terminal
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);  // the aborting session leaves no core file behind
    NewsPipe news(newsDescriptor);
    TerminalSignals signals({});
    bool interrupted = false;
    const auto ending =
        readTerminal({.prompt = kPrompt,
                      .onLine =
                          [&interrupted](const std::string& line) {
                              if (line == "wait") {
                                  std::cout << "started: wait" << std::endl;
                                  interrupted = false;
                                  platform::RunLoop::main().runUntil([&interrupted] { return interrupted; },
                                                                     platform::Duration(3600));
                                  std::cout << (interrupted ? "answer: interrupted\n" : "answer: waited\n");
                                  return true;
                              }
                              std::cout << "answer: " << line << '\n';
                              return line != "quit";
                          },
                      .hasNews = [&news] { return news.hasNews(); },
                      .tellNews = [&news] { news.tell(); },
                      .interrupt = [&interrupted] { interrupted = true; },
                      .refuseLine =
                          [](const std::string& why) {
                              std::cout << "refused: " << why << '\n';
                          }},
                     signals);
    std::cout.flush();
    ::_exit(ending ? 128 + *ending : 0);
}

// How the session's process ended; killed (SIGKILL's status) when it has not ended within 20 s, so the
// expectation fails rather than waits for ever.
int waitForExit(pid_t child) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = -1;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

// What the session writes to `output` from here until `text` has shown (included); the output so far when
// the session ends or stays silent too long, so the expectation fails.
std::string readOutputUntil(int output, const std::string& text) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string shown;
    while (shown.find(text) == std::string::npos && std::chrono::steady_clock::now() < giveUp) {
        pollfd ready{output, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) {
            continue;
        }
        std::array<char, 512> chunk{};
        const ssize_t count = ::read(output, chunk.data(), chunk.size());
        if (count <= 0) {
            break;
        }
        shown.append(chunk.data(), static_cast<std::size_t>(count));
    }
    return shown;
}

// A shell's job control, cut to what Ctrl-Z needs: the session runs as a job, in a process group of its
// own in the terminal's foreground, so that Ctrl-Z stops it for real. The shell reports on `reports` the
// job's process id, then a byte for each time it stopped; it ends as the job ends.
[[noreturn]] void runJobShell(int newsDescriptor, int reports) {
    const pid_t job = ::fork();
    if (job == 0) {
        ::close(reports);
        ::setpgid(0, 0);
        sigset_t backgroundWrite{};
        sigemptyset(&backgroundWrite);
        sigaddset(&backgroundWrite, SIGTTOU);
        ::sigprocmask(SIG_BLOCK, &backgroundWrite, nullptr);
        ::tcsetpgrp(STDIN_FILENO, ::getpid());
        ::sigprocmask(SIG_UNBLOCK, &backgroundWrite, nullptr);
        runSession(newsDescriptor);
    }
    ::setpgid(job, job);
    [[maybe_unused]] auto written = ::write(reports, &job, sizeof job);
    int status = 0;
    while (::waitpid(job, &status, WUNTRACED) == job && WIFSTOPPED(status)) {
        written = ::write(reports, "S", 1);
    }
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

// A session's process: the test writes news to it through `news_`, and ends it unless it saw it end.
class SessionProcessTest : public ::testing::Test {
  protected:
    int exitStatus() {
        ended_ = true;
        return waitForExit(child_);
    }
    void endSession() {
        ::close(news_);
        if (!ended_) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        ended_ = false;
    }

    pid_t child_ = -1;
    int news_ = -1;
    bool ended_ = false;
};

// A session started under a pseudo-terminal, read as the person's screen would show it.
class TerminalSessionTest : public SessionProcessTest {
  protected:
    void SetUp() override {
        std::array<int, 2> news{};
        ASSERT_EQ(::pipe(news.data()), 0);
        child_ = ::forkpty(&terminal_, nullptr, nullptr, nullptr);
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            ::close(news[1]);
            runChild(news[0]);
        }
        ::close(news[0]);
        news_ = news[1];
        // The session's side of the terminal, held open to read its settings even once the session ended.
        std::array<char, 128> name{};
        ASSERT_EQ(::ptsname_r(terminal_, name.data(), name.size()), 0);
        sessionSide_ = ::open(name.data(), O_RDWR | O_NOCTTY);
        ASSERT_GE(sessionSide_, 0);
    }

    void TearDown() override {
        ::close(sessionSide_);
        ::close(terminal_);
        endSession();
    }

    // What runs on the terminal's side.
    virtual void runChild(int newsDescriptor) { runSession(newsDescriptor); }

    void type(const std::string& keys) const {
        ASSERT_EQ(::write(terminal_, keys.data(), keys.size()), keys.size());
    }
    void sendNews(const std::string& text) const {
        const std::string line = text + "\n";
        ASSERT_EQ(::write(news_, line.data(), line.size()), line.size());
    }

    // What the terminal shows from here until `text` has shown (included).
    std::string readUntil(const std::string& text) const { return readOutputUntil(terminal_, text); }

    // Whether the terminal is in line mode with echo, as a shell leaves it for a program that reads lines
    // (line editing turns both off while it reads).
    bool inLineMode() const {
        termios settings{};
        return ::tcgetattr(sessionSide_, &settings) == 0 && (settings.c_lflag & ICANON) != 0 &&
               (settings.c_lflag & ECHO) != 0;
    }

    int terminal_ = -1;
    int sessionSide_ = -1;
};

// What stands before the first `mark` in `shown`; everything when it is missing.
std::string before(const std::string& shown, const std::string& mark) {
    return shown.substr(0, shown.find(mark));
}

TEST_F(TerminalSessionTest, EachAnswerStandsBeforeTheNextPrompt) {
    readUntil(kPrompt);
    type("first\r");
    std::string shown = readUntil(kPrompt);
    EXPECT_NE(before(shown, kPrompt).find("answer: first"), std::string::npos) << shown;
    type("second\r");
    shown = readUntil(kPrompt);
    EXPECT_NE(before(shown, kPrompt).find("answer: second"), std::string::npos) << shown;
    type("quit\r");
    EXPECT_NE(readUntil("answer: quit").find("answer: quit"), std::string::npos);
    EXPECT_EQ(exitStatus(), 0);
}

TEST_F(TerminalSessionTest, NewsShowsAboveTheLineBeingTypedWhichIsKept) {
    readUntil(kPrompt);
    sendNews("a passing message");
    std::string shown = readUntil(kPrompt);
    EXPECT_NE(before(shown, kPrompt).find("news: a passing message"), std::string::npos) << shown;

    type("ta");
    readUntil("ta");
    sendNews("a push arrived");
    // The news, then the prompt with the half-typed line under it.
    shown = readUntil(std::string(kPrompt) + "ta");
    EXPECT_NE(before(shown, kPrompt).find("news: a push arrived"), std::string::npos) << shown;
    type("p\r");
    shown = readUntil(kPrompt);
    EXPECT_NE(before(shown, kPrompt).find("answer: tap"), std::string::npos) << shown;

    type("\x04");  // Ctrl-D on an empty line ends the session
    EXPECT_EQ(exitStatus(), 0);
}

TEST_F(TerminalSessionTest, CtrlCAtThePromptDropsTheTypedLineForAFreshPrompt) {
    readUntil(kPrompt);
    type("ta");
    readUntil("ta");
    type("\x03");
    std::string shown = readUntil(kPrompt);
    EXPECT_NE(shown.find("^C"), std::string::npos) << shown;
    type("p\r");
    shown = readUntil(kPrompt);
    EXPECT_NE(before(shown, kPrompt).find("answer: p\r\n"), std::string::npos) << shown;
    type("quit\r");
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_TRUE(inLineMode());
}

TEST_F(TerminalSessionTest, CtrlCEndsTheRunningLineAndTheSessionGoesOn) {
    readUntil(kPrompt);
    type("wait\r");
    readUntil("started: wait");
    type("\x03");
    std::string shown = readUntil(kPrompt);
    EXPECT_NE(before(shown, kPrompt).find("answer: interrupted"), std::string::npos) << shown;
    type("again\r");
    shown = readUntil(kPrompt);
    EXPECT_NE(before(shown, kPrompt).find("answer: again"), std::string::npos) << shown;
}

// A paste of several lines (the terminal marks it: bracketed paste) runs each line as its own command, in
// order, as a shell does: the first with what was typed before it, each shown after a prompt as typed;
// the last, without its line end, stays being typed. Ctrl-C while a pasted line runs ends the rest of
// the paste, and says how many lines it dropped.
TEST_F(TerminalSessionTest, EachPastedLineRunsAsItsOwnCommand) {
    readUntil(kPrompt);
    type("ta");
    readUntil("ta");
    type("\x1b[200~p 好茶\nscreen\nfin\x1b[201~");
    std::string shown = readUntil(std::string(kPrompt) + "fin");
    const std::size_t first = shown.find("answer: tap 好茶\r\n");
    const std::size_t second = shown.find("answer: screen\r\n");
    EXPECT_NE(first, std::string::npos) << shown;
    EXPECT_NE(second, std::string::npos) << shown;
    EXPECT_LT(first, second) << shown;
    EXPECT_NE(shown.find(std::string(kPrompt) + "screen\r\n"), std::string::npos) << shown;
    type("al\r");
    shown = readUntil(kPrompt);
    EXPECT_NE(before(shown, kPrompt).find("answer: final\r\n"), std::string::npos) << shown;

    type("\x1b[200~wait\nnever\nnor this\nhalf\x1b[201~");
    readUntil("started: wait");
    type("\x03");
    shown = readUntil(kPrompt);
    EXPECT_NE(before(shown, kPrompt).find("answer: interrupted"), std::string::npos) << shown;
    // What was dropped is told: the two lines after the running one and the unfinished last one.
    EXPECT_NE(before(shown, kPrompt).find("Ctrl-C dropped the rest of the paste: 3 line(s) not run"),
              std::string::npos)
        << shown;
    type("after\r");
    shown = readUntil("answer: after");
    EXPECT_EQ(shown.find("never"), std::string::npos) << shown;
    type("quit\r");
    EXPECT_EQ(exitStatus(), 0);
}

// A line holding bytes that are no UTF-8 text is handed on as it was sent, to be refused whole: a
// sequence cut short at its end, or broken by what follows, stays in its line, and the next line is
// exactly what was sent. Whole characters are typed as ever.
TEST_F(TerminalSessionTest, BrokenBytesStayInTheirLine) {
    readUntil(kPrompt);
    for (const std::string line :
         {"tap ab\xc3", "cd", "x\xffy", "\xe5\xa5z", "\xe5\xa5\xbd茶 é", "end\xf0\x9f"}) {
        type(line + "\r");
        const std::string shown = readUntil(kPrompt);
        EXPECT_NE(before(shown, kPrompt).find("answer: " + line + "\r\n"), std::string::npos)
            << line << shown;
    }
    type("quit\r");
    EXPECT_EQ(exitStatus(), 0);
}

// A line longer than any command takes is refused as soon as it is, and skipped to its end; so is a paste
// that holds one. The lines after it are taken as ever.
TEST_F(TerminalSessionTest, ALineTooLongIsRefusedAndSkippedToItsEnd) {
    readUntil(kPrompt);
    const std::string longLine(kLongestConsoleLine + 10, 'a');
    std::thread typist([&] { type(longLine + "\rnext\r"); });
    std::string shown = readUntil("answer: next");
    typist.join();
    EXPECT_NE(shown.find("refused: the line is longer than 65536 bytes"), std::string::npos);
    EXPECT_EQ(shown.find("answer: a"), std::string::npos);
    EXPECT_NE(shown.find("answer: next"), std::string::npos);
    std::thread paster([&] { type("\x1b[200~short\n" + longLine + "\nlast\x1b[201~"); });
    shown = readUntil("refused: the paste is longer");
    paster.join();
    type("after\r");
    shown += readUntil("answer: after");
    EXPECT_EQ(shown.find("answer: short"), std::string::npos) << "a paste refused runs nothing of it";
    EXPECT_NE(shown.find("answer: after\r\n"), std::string::npos);
    type("quit\r");
    EXPECT_EQ(exitStatus(), 0);
}

// However the session ends, while a half-typed line is being edited, the terminal is left as it was
// found: line mode and echo back, bracketed paste off.
TEST_F(TerminalSessionTest, EveryWayOutLeavesTheTerminalAsItWasFound) {
    struct WayOut {
        std::string name;
        std::function<void()> take;
        bool ranToItsEnd;  // otherwise killed by the signal
        int status;        // the exit status, or the signal that killed it
    };
    const std::vector<WayOut> waysOut = {
        {"quit", [this] { type("\x15quit\r"); }, true, 0},  // Ctrl-U first: the line typed goes
        {"Ctrl-D", [this] { type("\x15\x04"); }, true, 0},
        {"SIGTERM", [this] { ::kill(child_, SIGTERM); }, true, 128 + SIGTERM},
        {"SIGHUP", [this] { ::kill(child_, SIGHUP); }, true, 128 + SIGHUP},
        {"an abort", [this] { sendNews("abort"); }, false, SIGABRT},
    };
    for (const WayOut& wayOut : waysOut) {
        SCOPED_TRACE(wayOut.name);
        if (&wayOut != &waysOut.front()) {
            TearDown();
            SetUp();
        }
        readUntil(kPrompt);
        type("ta");
        readUntil("ta");
        ASSERT_FALSE(inLineMode());
        wayOut.take();
        const int status = exitStatus();
        if (wayOut.ranToItsEnd) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == wayOut.status) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == wayOut.status) << status;
        }
        EXPECT_TRUE(inLineMode());
        const std::string shown = readUntil(kBracketedPasteOff);
        EXPECT_NE(shown.find(kBracketedPasteOff), std::string::npos) << shown;
    }
}

// The session with its lines from a pipe, as another program drives it, its answers to another pipe.
class PipedSessionTest : public SessionProcessTest {
  protected:
    void SetUp() override {
        std::array<int, 2> lines{};
        std::array<int, 2> answers{};
        std::array<int, 2> news{};
        ASSERT_EQ(::pipe(lines.data()), 0);
        ASSERT_EQ(answersByTcp_      ? tcpPair(answers)
                  : answersBySocket_ ? ::socketpair(AF_UNIX, SOCK_STREAM, 0, answers.data())
                                     : ::pipe(answers.data()),
                  0);
        ASSERT_EQ(::pipe(news.data()), 0);
        child_ = ::fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            ::dup2(lines[0], STDIN_FILENO);
            ::dup2(answers[1], STDOUT_FILENO);
            for (const int end : {lines[0], lines[1], answers[0], answers[1], news[1]}) {
                ::close(end);
            }
            runSession(news[0]);
        }
        for (const int end : {lines[0], answers[1], news[0]}) {
            ::close(end);
        }
        lines_ = lines[1];
        answers_ = answers[0];
        news_ = news[1];
    }

    void TearDown() override {
        ::close(lines_);
        ::close(answers_);
        endSession();
    }

    void writeLine(const std::string& line) const {
        const std::string written = line + "\n";
        ASSERT_EQ(::write(lines_, written.data(), written.size()), written.size());
    }

    std::string readUntil(const std::string& text) const { return readOutputUntil(answers_, text); }

    // Two ends of a TCP connection on the loopback: [0] reads what [1] writes. 0, or -1 on a failure.
    static int tcpPair(std::array<int, 2>& ends) {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (listener < 0 || ::bind(listener, generic, length) != 0 || ::listen(listener, 1) != 0 ||
            ::getsockname(listener, generic, &length) != 0) {
            return -1;
        }
        ends[1] = ::socket(AF_INET, SOCK_STREAM, 0);
        const bool connected = ::connect(ends[1], generic, length) == 0;
        ends[0] = connected ? ::accept(listener, nullptr, nullptr) : -1;
        ::close(listener);
        return ends[0] >= 0 ? 0 : -1;
    }

    int lines_ = -1;
    int answers_ = -1;
    bool answersBySocket_ =
        false;  // the answers go to a socket (the session's end writes to it) rather than a pipe
    bool answersByTcp_ = false;  // the answers go to a TCP connection
};

// Through a pipe there is no typed line for Ctrl-C to drop: SIGINT, as SIGTERM and SIGHUP, ends the
// session, whether it waits for a line or a line runs, which is asked to end first. So does a reader of
// the answers that goes away (`vornia run | head -c 200`), handed on as SIGPIPE rather than killing the
// program. The session ends by itself (what the run holds can still be stored), with the status a shell
// gives the signal.
TEST_F(PipedSessionTest, EndingSignalsAndAClosedOutputEndTheSessionInOrder) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGPIPE}) {
        for (const bool lineRuns : {false, true}) {
            SCOPED_TRACE(std::string(sigabbrev_np(signal)) +
                         (lineRuns ? " while a line runs" : " between lines"));
            if (signal != SIGTERM || lineRuns) {
                TearDown();
                SetUp();
            }
            writeLine("first");
            readUntil("answer: first");
            if (lineRuns) {
                writeLine("wait");
                readUntil("started: wait");
            }
            if (signal == SIGPIPE) {
                ::close(std::exchange(answers_, -1));
            } else {
                ::kill(child_, signal);
            }
            if (lineRuns && signal != SIGPIPE) {
                const std::string shown = readUntil("answer: interrupted");
                EXPECT_NE(shown.find("answer: interrupted"), std::string::npos) << shown;
            }
            const int status = exitStatus();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal) << status;
        }
    }
}

// Through a pipe, a line longer than any command takes is refused as soon as it is and skipped to its end,
// read piece by piece: the lines after it are taken as ever.
TEST_F(PipedSessionTest, ALineTooLongIsRefusedAndSkippedToItsEnd) {
    const std::string longLine(3 * kLongestConsoleLine, 'a');
    std::thread writer([&] { writeLine(longLine + "\nnext"); });
    const std::string shown = readUntil("answer: next");
    writer.join();
    EXPECT_NE(shown.find("refused: the line is longer than 65536 bytes"), std::string::npos) << shown.size();
    EXPECT_EQ(shown.find("answer: a"), std::string::npos);
    writeLine("quit");
    EXPECT_EQ(exitStatus(), 0);
}

// A socket whose peer went away tells it otherwise than a pipe (a hang-up, not an error; a TCP peer only
// its end of the stream), and ends the session all the same, at once rather than at the next write, and
// rather than leaving the loop to wake at once for ever.
TEST_F(PipedSessionTest, AnOutputSocketWhosePeerWentAwayEndsTheSession) {
    for (const bool tcp : {false, true}) {
        SCOPED_TRACE(tcp ? "TCP" : "Unix");
        TearDown();
        answersBySocket_ = !tcp;
        answersByTcp_ = tcp;
        SetUp();
        writeLine("first");
        readUntil("answer: first");
        ::close(std::exchange(answers_, -1));
        const int status = exitStatus();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGPIPE) << status;
    }
}

// The session as a shell's job (runJobShell).
class JobSessionTest : public TerminalSessionTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(::pipe(reports_.data()), 0);
        TerminalSessionTest::SetUp();
        ::close(reports_[1]);
        ASSERT_TRUE(readReport(&job_, sizeof job_));
    }
    void TearDown() override {
        if (job_ > 0) {
            ::kill(job_, SIGKILL);
        }
        TerminalSessionTest::TearDown();
        ::close(reports_[0]);
    }
    void runChild(int newsDescriptor) override { runJobShell(newsDescriptor, reports_[1]); }

    // The shell's next report; false when none comes (the job never stops), so the expectation fails.
    bool readReport(void* report, std::size_t size) const {
        pollfd ready{reports_[0], POLLIN, 0};
        return ::poll(&ready, 1, 20'000) == 1 &&
               ::read(reports_[0], report, size) == static_cast<ssize_t>(size);
    }
    bool jobStops() const {
        char stopped = 0;
        return readReport(&stopped, 1);
    }

    std::array<int, 2> reports_{};
    pid_t job_ = -1;
};

// Ctrl-Z leaves the terminal as it was found while the program is stopped; when it goes on (`fg`), the
// prompt and the half-typed line show again and editing goes on.
TEST_F(JobSessionTest, CtrlZLeavesTheTerminalAndGoingOnTakesItBackWithTheTypedLine) {
    readUntil(kPrompt);
    type("ta");
    readUntil("ta");
    ASSERT_FALSE(inLineMode());
    type("\x1a");
    ASSERT_TRUE(jobStops());
    EXPECT_TRUE(inLineMode());
    std::string shown = readUntil(kBracketedPasteOff);
    EXPECT_NE(shown.find(kBracketedPasteOff), std::string::npos) << shown;

    ::kill(job_, SIGCONT);
    shown = readUntil(std::string(kPrompt) + "ta");
    EXPECT_NE(shown.find(std::string(kPrompt) + "ta"), std::string::npos) << shown;
    EXPECT_FALSE(inLineMode());
    type("p\r");
    shown = readUntil(kPrompt);
    EXPECT_NE(before(shown, kPrompt).find("answer: tap"), std::string::npos) << shown;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 'p'), 2) << shown;  // typed once, answered once
    type("quit\r");
    EXPECT_EQ(exitStatus(), 0);
}

}  // namespace
}  // namespace vorn::runtime
