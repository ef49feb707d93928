#include "Classes/Screens/PageReplies.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vorn::screens {
namespace {

bool carries(const platform::Dictionary& reply, std::string_view key) {
    const platform::Dictionary& value = platform::valueForKey(reply, key);
    return !platform::isAbsent(value) && !value.is_null();
}

}  // namespace

PageNumbers pageNumbersOf(const platform::Dictionary& reply) {
    PageNumbers numbers;
    if (!reply.is_object()) {
        return numbers;
    }
    const std::int64_t perPage = platform::integerForKey(reply, "pageCount");
    if (carries(reply, "count") && perPage != 0) {
        const std::int64_t count = platform::integerForKey(reply, "count");
        // The division is the server protocol's single-precision one, rounded up.
        numbers.total = count <= perPage ? 1
                                         : static_cast<std::int64_t>(std::ceil(static_cast<float>(count) /
                                                                               static_cast<float>(perPage)));
    }
    if (carries(reply, "current")) {
        numbers.current = platform::integerForKey(reply, "current");
    }
    return numbers;
}

namespace {

// The id by which rows are merged; none for a record without one (or with a null one).
std::optional<std::string> mergeIdOf(const platform::Dictionary& record) {
    if (!carries(record, "id")) {
        return std::nullopt;
    }
    return platform::stringForKey(record, "id");
}

}  // namespace

void RowsById::forget() {
    built_ = false;
}

bool RowsById::follows(const platform::Dictionary& rows) const {
    if (!built_ || rows.size() != indexed_) {
        return false;
    }
    return rows.empty() || (mergeIdOf(rows.front()).value_or("") == firstId_ &&
                            mergeIdOf(rows.back()).value_or("") == lastId_);
}

void RowsById::index(const platform::Dictionary& rows) {
    ++readings_;
    positions_.clear();
    if (!rows.is_array()) {
        built_ = false;
        return;
    }
    // Room for as many again: the pages that follow are indexed without rehashing what is listed.
    positions_.reserve(2 * rows.size());
    for (std::size_t position = 0; position < rows.size(); ++position) {
        if (auto id = mergeIdOf(rows[position])) {
            // The first listed record of an id is the one a page replaces.
            positions_.try_emplace(std::move(*id), position);
        }
    }
    built_ = true;
    noteEnds(rows);
}

void RowsById::noteEnds(const platform::Dictionary& rows) {
    indexed_ = rows.size();
    firstId_ = rows.empty() ? std::string() : mergeIdOf(rows.front()).value_or("");
    lastId_ = rows.empty() ? std::string() : mergeIdOf(rows.back()).value_or("");
}

std::optional<std::size_t> RowsById::positionOf(const platform::Dictionary& rows, const std::string& id) {
    auto found = positions_.find(id);
    if (found != positions_.end() && mergeIdOf(rows[found->second]) != id) {
        index(rows);
        found = positions_.find(id);
    }
    return found == positions_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

std::size_t RowsById::merge(platform::Dictionary& rows, platform::Dictionary page) {
    if (!page.is_array()) {
        return rows.is_array() ? rows.size() : 0;
    }
    if (!rows.is_array()) {
        rows = platform::Dictionary::array();
        forget();
    }
    const std::size_t readingsBefore = readings_;
    if (!follows(rows)) {
        index(rows);
    }
    std::size_t firstChanged = rows.size();
    for (platform::Dictionary& record : page) {
        // A record without an id is never one already listed.
        auto id = mergeIdOf(record);
        const auto listed = id ? positionOf(rows, *id) : std::nullopt;
        if (listed) {
            rows[*listed] = std::move(record);
            firstChanged = std::min(firstChanged, *listed);
            continue;
        }
        if (id) {
            positions_.try_emplace(std::move(*id), rows.size());
        }
        rows.push_back(std::move(record));
    }
    noteEnds(rows);
    // Rows read again were changed behind the index's back, so maybe anywhere.
    return readings_ == readingsBefore ? firstChanged : 0;
}

void mergeById(platform::Dictionary& rows, platform::Dictionary page) {
    RowsById().merge(rows, std::move(page));
}

}  // namespace vorn::screens
