#include "Platform/Foundation/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <variant>

#include "Platform/Foundation/FileCalls.h"
#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/LogFile.h"

namespace vorn::platform {
namespace {

void writeToErrorStream(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

// Where the lines go. Lines from the network thread must not interleave, nor meet a change of file.
class LogSink {
  public:
    static LogSink& shared() {
        static LogSink sink;
        return sink;
    }

    void write(const std::string& line) {
        const std::lock_guard lock(mutex_);
        if (!file_) {
            writeToErrorStream(line);
        } else {
            writeToFile(line);
        }
    }

    void sendLinesTo(int descriptor, std::string path) {
        const std::lock_guard lock(mutex_);
        file_.reset();
        if (descriptor >= 0) {
            file_.emplace(descriptor);
        }
        path_ = std::move(path);
        failing_ = false;
        cutLine_ = false;
        linesElsewhere_ = 0;
    }

  private:
    // One write per line, at once, so a run that ends badly keeps the lines before its end. A line the
    // file does not take (a full disk) goes to the error stream instead, until the file takes one again.
    void writeToFile(const std::string& line) {
        std::string text = cutLine_ ? "\n" : "";
        if (failing_) {
            text += format("(%d %@ of the log went to the error stream: %@)\n", linesElsewhere_,
                           linesElsewhere_ == 1 ? "line" : "lines", why_);
        }
        text += line;
        const std::size_t written = writeFully(file_->descriptor, path_, text);
        if (written == text.size()) {
            cutLine_ = false;
            if (failing_) {
                failing_ = false;
                writeToErrorStream("the log is written to " + path_ + " again\n");
            }
            return;
        }
        cutLine_ = cutLine_ || written > 0;
        if (!failing_) {
            failing_ = true;
            linesElsewhere_ = 0;
            why_ = std::strerror(errno);
            writeToErrorStream("the log cannot be written to " + path_ + ": " + why_ +
                               "; its lines follow here until it can\n");
        }
        ++linesElsewhere_;
        writeToErrorStream(line);
    }

    std::mutex mutex_;
    std::optional<OpenFile> file_;  // none: standard error
    std::string path_;
    bool failing_ = false;  // the file's last write failed
    bool cutLine_ = false;  // the file ends within a line a failed write cut short
    std::size_t linesElsewhere_ = 0;
    std::string why_;
};

}  // namespace

void logLine(std::string_view line) {
    LogSink::shared().write(escapeControlCharacters(line) + '\n');
}

namespace {

// Why nothing new can be made at `path` where something already stands; none for a regular file, which
// an earlier run's log is.
std::optional<std::string> problemWithWhatStandsAt(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return std::nullopt;  // gone meanwhile: made on the next try
    }
    if (S_ISLNK(status.st_mode)) {
        return path + " is a link, which the log does not follow";
    }
    if (!S_ISREG(status.st_mode)) {
        return path + " is no regular file";
    }
    return std::nullopt;
}

// A new file at `path`, the owner's only. Never opens what stands there: a link is not followed, a pipe
// not waited on, and a file with another name elsewhere (a hard link) not emptied.
std::variant<int, std::string> openNewLogFile(const std::string& path) {
    constexpr int kNewFile = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    int descriptor = ::open(path.c_str(), kNewFile, 0600);
    if (descriptor < 0 && errno == EEXIST) {
        if (auto problem = problemWithWhatStandsAt(path)) {
            return *std::move(problem);
        }
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            return "the earlier log " + path + " cannot be replaced: " + std::strerror(errno);
        }
        descriptor = ::open(path.c_str(), kNewFile, 0600);
    }
    if (descriptor < 0) {
        return "cannot make " + path + ": " + std::strerror(errno);
    }
    return descriptor;
}

}  // namespace

std::optional<std::string> logToFile(const std::string& path) {
    auto opened = openNewLogFile(path);
    if (auto* problem = std::get_if<std::string>(&opened)) {
        return std::move(*problem);
    }
    LogSink::shared().sendLinesTo(std::get<int>(opened), path);
    return std::nullopt;
}

void logToErrorStream() {
    LogSink::shared().sendLinesTo(-1, {});
}

}  // namespace vorn::platform
