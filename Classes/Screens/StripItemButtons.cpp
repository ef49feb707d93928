/*
 * Keeps real buttons only for the items near the visible part of the strip, while the frames of
 * all items stay in a plain list. New items and scroll callbacks lead to followSight, which drops
 * the far buttons and has build make the missing ones; buttonAt also uses build, for an item
 * anywhere on the strip. built_ and builtIndexes_ change together and stay sorted by item, which
 * the binary searches rely on.
 */
#include "Classes/Screens/StripItemButtons.h"

#include <algorithm>
#include <iterator>

namespace vorn::screens {

StripItemButtons::StripItemButtons(std::shared_ptr<platform::ScrollView> strip, MakeButton makeButton)
    : strip_(std::move(strip)), makeButton_(std::move(makeButton)) {
    strip_->setDelegate(this);
}

StripItemButtons::~StripItemButtons() {
    // The strip may outlive its bar (a screen may still hold it): it must not call back into this.
    if (strip_->delegate() == this) {
        strip_->setDelegate(nullptr);
    }
}

void StripItemButtons::setItems(std::vector<platform::Rect> frames, double contentHeight) {
    // The old buttons go before the frames are replaced, since followSight looks up each built
    // button's frame by its index.
    dropAll();
    chosen_.reset();
    frames_ = std::move(frames);
    // A shorter content may move the offset back inside it, which already builds what is then in sight.
    strip_->setContentSize({frames_.empty() ? 0 : frames_.back().maxX(), contentHeight});
    // Needed when the offset did not move, as then no scroll callback has built anything. Items
    // already built are skipped by build.
    followSight();
}

platform::Button* StripItemButtons::buttonAt(std::size_t index) {
    if (index >= frames_.size()) {
        return nullptr;
    }
    build(index);
    // After build the index is surely in the list, so the search lands exactly on it.
    const auto place = std::lower_bound(builtIndexes_.begin(), builtIndexes_.end(), index);
    return built_[static_cast<std::size_t>(std::distance(builtIndexes_.begin(), place))].get();
}

std::optional<std::size_t> StripItemButtons::indexOf(const platform::Button& button) const {
    const std::optional<std::size_t> position = screens::indexOf(built_, button);
    if (!position) {
        return std::nullopt;
    }
    return builtIndexes_[*position];
}

void StripItemButtons::markChosen(std::optional<std::size_t> index) {
    chosen_ = index;
    for (std::size_t i = 0; i < built_.size(); ++i) {
        // An empty chosen_ differs from every index, so with no choice all the buttons are
        // enabled.
        built_[i]->setEnabled(builtIndexes_[i] != chosen_);
    }
}

void StripItemButtons::followSight() {
    const platform::Rect visible = strip_->bounds();
    // One visible width is added on either side: a strip 320 wide at offset 640 keeps the items
    // touching 320 to 1280.
    const double left = visible.minX() - visible.width();
    const double right = visible.maxX() + visible.width();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < built_.size(); ++i) {
        const platform::Rect& frame = frames_[builtIndexes_[i]];
        if (frame.maxX() < left || frame.minX() > right) {
            built_[i]->removeFromSuperview();
            continue;
        }
        // Kept entries move down in place; kept never passes i, so no unread entry is overwritten.
        built_[kept] = std::move(built_[i]);
        builtIndexes_[kept] = builtIndexes_[i];
        ++kept;
    }
    built_.resize(kept);
    builtIndexes_.resize(kept);
    // The items lie from left to right, so the first in sight is found without walking the ones before.
    const auto first = std::partition_point(
        frames_.begin(), frames_.end(), [left](const platform::Rect& frame) { return frame.maxX() < left; });
    for (auto item = first; item != frames_.end() && item->minX() <= right; ++item) {
        build(static_cast<std::size_t>(std::distance(frames_.begin(), item)));
    }
}

void StripItemButtons::dropAll() {
    for (const auto& button : built_) {
        button->removeFromSuperview();
    }
    built_.clear();
    builtIndexes_.clear();
}

void StripItemButtons::build(std::size_t index) {
    const auto place = std::lower_bound(builtIndexes_.begin(), builtIndexes_.end(), index);
    if (place != builtIndexes_.end() && *place == index) {
        return;
    }
    auto button = makeButton_(index, frames_[index]);
    // A button built after markChosen gets its state here.
    button->setEnabled(chosen_ != index);
    strip_->addSubview(button);
    // Taken before the insertion below, which may invalidate place.
    const auto offset = std::distance(builtIndexes_.begin(), place);
    builtIndexes_.insert(place, index);
    built_.insert(built_.begin() + offset, std::move(button));
}

}  // namespace vorn::screens
