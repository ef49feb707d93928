#include "Platform/Foundation/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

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

bool logToFile(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file;
    if (!path.empty()) {
        file.reset(std::fopen(path.c_str(), "w"));
        if (!file) {
            return false;
        }
    }
    LogSink& sink = LogSink::shared();
    const std::lock_guard lock(sink.mutex);
    sink.file = std::move(file);
    return true;
}

}  // namespace vorn::platform
