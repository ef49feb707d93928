// Work off the main thread: the platform's global background queue. Tasks run one after another, in
// the order they were added, on a worker thread of the queue's own; a task hands its result back with
// RunLoop::main().post, never by touching main-thread state itself.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vorn::platform {

class BackgroundQueue {
  public:
    using Task = std::function<void()>;

    // The shared queue (the platform's high-priority global queue).
    static BackgroundQueue& global();

    BackgroundQueue() = default;
    // Tasks not started yet are dropped; the one running is waited for.
    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    // Any thread.
    void async(Task task);
    // Blocks until every task added so far has run.
    void waitUntilIdle();

  private:
    void work(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<Task> tasks_;
    bool running_ = false;
    std::jthread worker_;
};

}  // namespace vorn::platform
