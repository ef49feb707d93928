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

void mergeById(platform::Dictionary& rows, const platform::Dictionary& page) {
    if (!page.is_array()) {
        return;
    }
    if (!rows.is_array()) {
        rows = platform::Dictionary::array();
    }
    for (const platform::Dictionary& record : page) {
        const std::string id = platform::stringForKey(record, "id");
        // A record without an id is never one already listed.
        const auto same =
            !carries(record, "id")
                ? rows.end()
                : std::find_if(rows.begin(), rows.end(), [&id](const auto& listed) {
                      return carries(listed, "id") && platform::stringForKey(listed, "id") == id;
                  });
        if (same != rows.end()) {
            *same = record;
        } else {
            rows.push_back(record);
        }
    }
}

}  // namespace vorn::screens
