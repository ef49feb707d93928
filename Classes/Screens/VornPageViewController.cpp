#include "Classes/Screens/VornPageViewController.h"

#include <cmath>

namespace vorn {

void VornPageViewController::filterPageInfomation(const platform::Dictionary& reply) {
    if (!reply.is_object()) {
        return;
    }
    const std::int64_t perPage = platform::integerForKey(reply, "pageCount");
    if (reply.contains("count") && perPage != 0) {
        const std::int64_t count = platform::integerForKey(reply, "count");
        totalPage_ = count <= perPage ? 1
                                      : static_cast<std::int64_t>(std::ceil(static_cast<float>(count) /
                                                                            static_cast<float>(perPage)));
    }
    if (reply.contains("current")) {
        currentPage_ = platform::integerForKey(reply, "current");
    }
}

bool VornPageViewController::shouldLoadNextPage(std::int64_t row, std::int64_t /*minRow*/) const {
    if (currentPage_ >= totalPage_) {
        return false;
    }
    return row == static_cast<std::int64_t>(dataSource_.size()) - 1;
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
