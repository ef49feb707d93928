// What the bodies of all requests under way hold together, bounded: a request is given its share at its
// header, before its body is read, and gives it back when it ends, however it ends. Many large uploads
// at once would otherwise hold as much memory as their clients send.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>

namespace vorn::demo {

class BodyBudget;

// One request's share of the budget; given back when it goes or is replaced.
class BodyShare {
  public:
    BodyShare() = default;
    ~BodyShare();
    BodyShare(BodyShare&& other) noexcept;
    BodyShare& operator=(BodyShare&& other) noexcept;
    BodyShare(const BodyShare&) = delete;
    BodyShare& operator=(const BodyShare&) = delete;

    std::size_t bytes() const { return bytes_; }

  private:
    friend class BodyBudget;
    BodyShare(std::shared_ptr<BodyBudget> budget, std::size_t bytes);
    void giveBack();

    std::shared_ptr<BodyBudget> budget_;
    std::size_t bytes_ = 0;
};

class BodyBudget : public std::enable_shared_from_this<BodyBudget> {
  public:
    explicit BodyBudget(std::size_t total) : total_(total) {}

    // A share of `bytes`; none when the shares held already leave less than that.
    std::optional<BodyShare> take(std::size_t bytes);

  private:
    friend class BodyShare;
    void giveBack(std::size_t bytes);

    const std::size_t total_;
    std::mutex mutex_;
    std::size_t held_ = 0;
};

}  // namespace vorn::demo
