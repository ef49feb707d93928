/*
 * Holds the rows of a paged list and works out when the next page is due. Replies update the page
 * numbers, setDataSource replaces the rows and indexes them, and filterCachedData merges a later
 * page through that index.
 */
#include "Classes/Screens/VornPageViewController.h"

namespace vorn {

void VornPageViewController::filterPageInfomation(const platform::Dictionary& reply) {
    const screens::PageNumbers numbers = screens::pageNumbersOf(reply);
    if (numbers.total) {
        totalPage_ = *numbers.total;
    }
    if (numbers.current) {
        currentPage_ = *numbers.current;
    }
}

void VornPageViewController::setDataSource(platform::Dictionary rows) {
    dataSource_ = std::move(rows);
    // Indexed after the move, from the rows now held; filterCachedData merges against this index.
    rowsById_.index(dataSource_);
}

std::size_t VornPageViewController::filterCachedData(platform::Dictionary page) {
    return rowsById_.merge(dataSource_, std::move(page));
}

bool VornPageViewController::shouldLoadNextPage(std::int64_t row, std::int64_t /*minRow*/) const {
    if (currentPage_ >= totalPage_) {
        return false;
    }
    // The size is made signed before 1 is taken off, so an empty list gives -1 rather than a huge
    // number. With 20 rows, only row 19 asks for more.
    return row == static_cast<std::int64_t>(dataSource_.size()) - 1;
}

void VornPageViewController::appendDataSource(platform::Dictionary&& records) {
    if (!records.is_array()) {
        return;
    }
    for (auto& record : records) {
        dataSource_.push_back(std::move(record));
    }
}

void VornPageViewController::appendDataSource(const platform::Dictionary& records) {
    if (!records.is_array()) {
        return;
    }
    for (const auto& record : records) {
        dataSource_.push_back(record);
    }
}

}  // namespace vorn
