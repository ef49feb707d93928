/*
 * Keeps one process-wide list of faults to simulate: injectFileFault adds to it, takeFileFault
 * uses up a matching entry and hands back its error number. The list and its flag change together
 * under the mutex, so they agree whenever the lock is free.
 */
#include "Platform/Foundation/FileFaults.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace vorn::platform {
namespace {

struct FileFault {
    FileOperation operation;
    std::string path;
    int error;
    int remaining;
};

struct FaultList {
    std::mutex mutex;
    std::vector<FileFault> faults;
    std::atomic<bool> any{false};  // read without the lock on every file operation

    static FaultList& shared() {
        static FaultList list;
        return list;
    }
};

}  // namespace

void injectFileFault(FileOperation operation, std::string path, int error, int count) {
    FaultList& list = FaultList::shared();
    const std::lock_guard lock(list.mutex);
    list.faults.push_back({operation, std::move(path), error, count});
    list.any = true;
}

void clearFileFaults() {
    FaultList& list = FaultList::shared();
    const std::lock_guard lock(list.mutex);
    list.faults.clear();
    list.any = false;
}

std::optional<int> takeFileFault(FileOperation operation, std::string_view path) {
    FaultList& list = FaultList::shared();
    if (!list.any) {
        return std::nullopt;
    }
    const std::lock_guard lock(list.mutex);
    // The path must match as text; of several matches the earliest injected is used first.
    const auto found = std::find_if(list.faults.begin(), list.faults.end(), [&](const FileFault& fault) {
        return fault.operation == operation && fault.path == path;
    });
    if (found == list.faults.end()) {
        return std::nullopt;
    }
    const int error = found->error;
    // A count of 2 goes to 1 and the entry stays, then to 0 and it is erased; a count of 0 still
    // fires once.
    if (--found->remaining <= 0) {
        list.faults.erase(found);
        list.any = !list.faults.empty();
    }
    return error;
}

}  // namespace vorn::platform
