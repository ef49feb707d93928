/*
 * Keeps a map from row index to built views in step with the list's scroll position. The
 * constructor makes this object the list's delegate, so scroll callbacks and a new row count both
 * end in the same pass, which drops rows outside a window and builds those missing inside it.
 * Nothing is built until a count is set.
 */
#include "Classes/Screens/RowsInSight.h"

#include <algorithm>
#include <cmath>

namespace vorn::screens {

RowsInSight::RowsInSight(std::shared_ptr<platform::ScrollView> list, double rowHeight, MakeRow makeRow)
    : list_(std::move(list)), rowHeight_(rowHeight), makeRow_(std::move(makeRow)) {
    list_->setDelegate(this);
}

RowsInSight::~RowsInSight() {
    // The list may outlive its rows' keeper (a screen may still hold it): it must not call back into this.
    if (list_->delegate() == this) {
        list_->setDelegate(nullptr);
    }
}

void RowsInSight::setRowCount(std::size_t count) {
    // The pass below skips indices already in the map, so rows left there would keep showing their
    // old views.
    dropRows(built_.begin(), built_.end());
    count_ = count;
    followSight();
}

void RowsInSight::followSight() {
    const platform::Rect visible = list_->bounds();
    // With rows 50 high and 400 visible from offset 1000, the window is 600 to 1800, so rows 12 up
    // to but not including 36 stay built. Clamping at 0 keeps a negative offset from being cast to
    // an unsigned index.
    const double top = std::max(0.0, visible.minY() - visible.height());
    const double bottom = std::max(0.0, visible.maxY() + visible.height());
    const auto first = std::min(count_, static_cast<std::size_t>(std::floor(top / rowHeight_)));
    const auto end = std::min(count_, static_cast<std::size_t>(std::ceil(bottom / rowHeight_)));
    dropRows(built_.begin(), built_.lower_bound(first));
    dropRows(built_.lower_bound(end), built_.end());
    for (std::size_t row = first; row < end; ++row) {
        if (built_.contains(row)) {
            continue;
        }
        RowViews views = makeRow_(row, rowHeight_ * static_cast<double>(row));
        for (const auto& view : views) {
            list_->addSubview(view);
        }
        built_.emplace(row, std::move(views));
    }
}

void RowsInSight::dropRows(std::map<std::size_t, RowViews>::iterator from,
                           std::map<std::size_t, RowViews>::iterator to) {
    for (auto row = from; row != to; ++row) {
        for (const auto& view : row->second) {
            view->removeFromSuperview();
        }
    }
    built_.erase(from, to);
}

}  // namespace vorn::screens
