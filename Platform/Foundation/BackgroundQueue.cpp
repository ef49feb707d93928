/*
 * Runs tasks on a single worker thread, started by the first async. One mutex guards the list and
 * the running flag, and changed_ signals both new work and a finished task.
 */
#include "Platform/Foundation/BackgroundQueue.h"

namespace vorn::platform {

BackgroundQueue& BackgroundQueue::global() {
    static BackgroundQueue queue;
    return queue;
}

BackgroundQueue::~BackgroundQueue() {
    if (worker_.joinable()) {
        worker_.request_stop();
        changed_.notify_all();
        worker_.join();
    }
}

void BackgroundQueue::async(Task task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        if (!worker_.joinable()) {
            worker_ = std::jthread([this](const std::stop_token& stop) { work(stop); });
        }
    }
    changed_.notify_all();
}

// Must not be called from a task of this queue: running_ stays true until that task returns.
void BackgroundQueue::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void BackgroundQueue::work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [this] { return !tasks_.empty(); })) {
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        // Set before unlocking, so waitUntilIdle does not take the emptied list for idleness. The
        // task runs unlocked and may call async itself.
        running_ = true;
        lock.unlock();
        task();
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}

}  // namespace vorn::platform
