#include "Platform/Foundation/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <variant>

#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/LogFile.h"

namespace vorn::platform {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Where the lines go. Lines from the network thread must not interleave, nor meet a change of file.
struct LogSink {
    std::mutex mutex;
    std::unique_ptr<std::FILE, FileCloser> file;  // none: standard error

    static LogSink& shared() {
        static LogSink sink;
        return sink;
    }
};

}  // namespace

void logLine(std::string_view line) {
    const std::string escaped = escapeControlCharacters(line);
    LogSink& sink = LogSink::shared();
    const std::lock_guard lock(sink.mutex);
    std::FILE* out = sink.file ? sink.file.get() : stderr;
    std::fwrite(escaped.data(), 1, escaped.size(), out);
    std::fputc('\n', out);
    // A line reaches the file at once, so a run that ends badly keeps the lines before its end.
    std::fflush(out);
}

namespace {

void sendLinesTo(std::unique_ptr<std::FILE, FileCloser> file) {
    LogSink& sink = LogSink::shared();
    const std::lock_guard lock(sink.mutex);
    sink.file = std::move(file);
}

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
    const int descriptor = std::get<int>(opened);
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(descriptor, "w"));
    if (!file) {
        const std::string problem = "cannot write " + path + ": " + std::strerror(errno);
        ::close(descriptor);
        return problem;
    }
    sendLinesTo(std::move(file));
    return std::nullopt;
}

void logToErrorStream() {
    sendLinesTo(nullptr);
}

}  // namespace vorn::platform
