// The rows of a tall list of equal rows, built only near sight. The list's scroll view keeps just a row
// count; as it scrolls, the views of the rows within its visible height, and as much again above and
// below (so a flick finds them ready), are made and the others dropped. A server's list of thousands of
// entries thus costs a few dozen views, not a row of views per entry, and whatever a row loads (its
// pictures) is loaded only once the row comes near sight.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Platform/UI/ScrollView.h"

namespace vorn::screens {

class RowsInSight : private platform::ScrollViewDelegate {
  public:
    using RowViews = std::vector<std::shared_ptr<platform::View>>;
    // Makes the views of row `row`, whose top is at `top` in the list's content; the list adds them.
    using MakeRow = std::function<RowViews(std::size_t row, double top)>;

    // Follows the list's scrolling as its delegate.
    RowsInSight(std::shared_ptr<platform::ScrollView> list, double rowHeight, MakeRow makeRow);
    ~RowsInSight() override;
    RowsInSight(const RowsInSight&) = delete;
    RowsInSight& operator=(const RowsInSight&) = delete;

    // Drops every row built, takes the new count and builds the rows in sight. The caller sizes the
    // list's content after this, so a shorter content moving the offset builds only rows that exist.
    void setRowCount(std::size_t count);
    std::size_t rowCount() const { return count_; }
    std::size_t builtRowCount() const { return built_.size(); }

  private:
    void didScroll(platform::ScrollView& /*scrollView*/) override { followSight(); }
    void didEndScrollingAnimation(platform::ScrollView& /*scrollView*/) override { followSight(); }
    // Drops the rows out of sight and builds the missing ones in sight.
    void followSight();
    void dropRows(std::map<std::size_t, RowViews>::iterator from,
                  std::map<std::size_t, RowViews>::iterator to);

    std::shared_ptr<platform::ScrollView> list_;
    const double rowHeight_;
    MakeRow makeRow_;
    std::size_t count_ = 0;
    std::map<std::size_t, RowViews> built_;
};

}  // namespace vorn::screens
