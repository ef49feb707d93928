/*
 * Hands out shares of a fixed byte total and takes each back when its BodyShare is destroyed or
 * assigned over.
 */
#include "apps/vornia-demo-server/BodyBudget.h"

#include <utility>

namespace vorn::demo {

BodyShare::BodyShare(std::shared_ptr<BodyBudget> budget, std::size_t bytes)
    : budget_(std::move(budget)), bytes_(bytes) {}

BodyShare::~BodyShare() {
    giveBack();
}

BodyShare::BodyShare(BodyShare&& other) noexcept
    : budget_(std::move(other.budget_)), bytes_(std::exchange(other.bytes_, 0)) {}

BodyShare& BodyShare::operator=(BodyShare&& other) noexcept {
    if (this != &other) {
        giveBack();
        budget_ = std::move(other.budget_);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void BodyShare::giveBack() {
    if (budget_) {
        budget_->giveBack(bytes_);
    }
    budget_.reset();
    bytes_ = 0;
}

std::optional<BodyShare> BodyBudget::take(std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    // held_ never exceeds total_, so this cannot wrap, as held_ + bytes could: with total 100 and
    // 70 held, 40 is refused.
    if (bytes > total_ - held_) {
        return std::nullopt;
    }
    held_ += bytes;
    // Moving into the optional leaves the temporary without a budget, so its destructor does not
    // lock mutex_ a second time.
    return BodyShare(shared_from_this(), bytes);
}

void BodyBudget::giveBack(std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    held_ -= bytes;
}

}  // namespace vorn::demo
