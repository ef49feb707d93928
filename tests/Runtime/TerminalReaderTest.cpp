// The console at a terminal: a session under a pseudo-terminal, typed into and read as a person would.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "apps/vornia/Runtime/TerminalReader.h"

namespace vorn::runtime {
namespace {

constexpr const char* kPrompt = "test> ";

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
    void tell() {
        for (auto end = untold_.find('\n'); end != std::string::npos; end = untold_.find('\n')) {
            std::cout << "news: " << untold_.substr(0, end) << '\n';
            untold_.erase(0, end + 1);
        }
    }

  private:
    int descriptor_;
    std::string untold_;
};

// The session on the terminal's side: each line is answered "answer: LINE" until "quit" or Ctrl-D.
[[noreturn]] void runSession(int newsDescriptor) {
    ::setenv("TERM", "xterm", 1);
    ::setenv("INPUTRC", "/dev/null", 1);
    NewsPipe news(newsDescriptor);
    readTerminal({.prompt = kPrompt,
                  .onLine =
                      [](const std::string& line) {
                          std::cout << "answer: " << line << '\n';
                          return line != "quit";
                      },
                  .hasNews = [&news] { return news.hasNews(); },
                  .tellNews =
                      [&news] {
                          news.tell();
                      }});
    std::cout.flush();
    ::_exit(0);
}

// A session started under a pseudo-terminal, read as the person's screen would show it.
class TerminalSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::array<int, 2> news{};
        ASSERT_EQ(::pipe(news.data()), 0);
        child_ = ::forkpty(&terminal_, nullptr, nullptr, nullptr);
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            ::close(news[1]);
            runSession(news[0]);
        }
        ::close(news[0]);
        news_ = news[1];
    }

    void TearDown() override {
        ::close(news_);
        ::close(terminal_);
        if (!ended_) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }

    void type(const std::string& keys) const {
        ASSERT_EQ(::write(terminal_, keys.data(), keys.size()), keys.size());
    }
    void sendNews(const std::string& text) const {
        const std::string line = text + "\n";
        ASSERT_EQ(::write(news_, line.data(), line.size()), line.size());
    }

    // What the terminal shows from here until `text` has shown (included); the output so far when the
    // session ends or stays silent too long, so the expectation fails.
    std::string readUntil(const std::string& text) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string shown;
        while (shown.find(text) == std::string::npos && std::chrono::steady_clock::now() < giveUp) {
            pollfd ready{terminal_, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) {
                continue;
            }
            std::array<char, 512> chunk{};
            const ssize_t count = ::read(terminal_, chunk.data(), chunk.size());
            if (count <= 0) {
                break;
            }
            shown.append(chunk.data(), static_cast<std::size_t>(count));
        }
        return shown;
    }

    int exitStatus() {
        int status = -1;
        ::waitpid(child_, &status, 0);
        ended_ = true;
        return status;
    }

    pid_t child_ = -1;
    int terminal_ = -1;
    int news_ = -1;
    bool ended_ = false;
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

}  // namespace
}  // namespace vorn::runtime
