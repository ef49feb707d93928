// A list laid inside a page that scrolls (a detail's comments under its record) and does not scroll
// itself. As tall as all its rows, its table would build a cell for every row, seen or not. Instead the
// list's view covers only the part of its place that lies in the page's sight, and its table's offset
// follows, so the table builds the cells of the rows a person can see (as a table that scrolls itself
// does), however many rows the list holds.
#pragma once

#include <memory>

#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"

namespace vorn::screens {

class TableInSight : private platform::ScrollViewDelegate {
  public:
    // `list` lies inside `page`, at any depth, and holds `table` at its top, as tall as itself. Follows
    // the page's scrolling as its delegate.
    TableInSight(std::shared_ptr<platform::ScrollView> page, std::shared_ptr<platform::View> list,
                 platform::TableView& table);
    ~TableInSight() override;
    TableInSight(const TableInSight&) = delete;
    TableInSight& operator=(const TableInSight&) = delete;

    // Where the whole list lies in its superview; its view is fitted to the part of it in sight. The
    // caller places the list after it has laid out what moves the list in the page.
    void setPlace(const platform::Rect& place);
    const platform::Rect& place() const { return place_; }

  private:
    void didScroll(platform::ScrollView& /*scrollView*/) override { followSight(); }
    void didEndScrollingAnimation(platform::ScrollView& /*scrollView*/) override { followSight(); }
    void followSight();

    std::shared_ptr<platform::ScrollView> page_;
    std::shared_ptr<platform::View> list_;
    std::shared_ptr<platform::TableView> table_;
    platform::Rect place_;
};

}  // namespace vorn::screens
