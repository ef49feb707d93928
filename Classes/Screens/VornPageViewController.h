// A list screen's page bookkeeping: how many pages the server has and which one the screen holds, read
// from the page fields of each reply, and the records the screen shows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Classes/Screens/PageReplies.h"
#include "Classes/Screens/VornBaseViewController.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

class VornPageViewController : public VornBaseViewController {
  public:
    // Reads "count" (items in all), "pageCount" (items per page) and "current" (this reply's page). A
    // reply without "count", or with "pageCount" 0 or missing, leaves the number of pages as it was.
    void filterPageInfomation(const platform::Dictionary& reply);
    // True when pages remain and `row` is the last record shown; `minRow` is not looked at.
    bool shouldLoadNextPage(std::int64_t row, std::int64_t minRow) const;
    void appendDataSource(const platform::Dictionary& records);
    // The same with the records moved behind the rows, not copied.
    void appendDataSource(platform::Dictionary&& records);
    void clearDataSource() { setDataSource(platform::Dictionary::array()); }
    // Replaces the rows (moved in, not copied) and indexes their ids for the pages that follow.
    void setDataSource(platform::Dictionary rows);
    // Merges a further page into the rows by "id" (as screens::mergeById does, through an index of the
    // listed ids kept between pages, so a page costs its own length whatever the rows listed). Answers
    // the first row the merge changed; the rows before it are as they were.
    std::size_t filterCachedData(platform::Dictionary page);
    const platform::Dictionary& dataSource() const { return dataSource_; }

    std::int64_t totalPage() const { return totalPage_; }
    void setTotalPage(std::int64_t pages) { totalPage_ = pages; }
    std::int64_t currentPage() const { return currentPage_; }
    void setCurrentPage(std::int64_t page) { currentPage_ = page; }
    bool loading() const { return loading_; }
    void setLoading(bool loading) { loading_ = loading; }

  protected:
    platform::Dictionary dataSource_ = platform::Dictionary::array();

  private:
    screens::RowsById rowsById_;
    bool loading_ = false;
    std::int64_t totalPage_ = 0;
    std::int64_t currentPage_ = 0;
};

}  // namespace vorn
