/*
 * Answers the two list actions named below by filtering the request's own fixture on record
 * titles. Any other action, a blank word or a fixture that is not an object yields nullopt, so
 * this record leaves the request unanswered. Nothing is kept between requests.
 */
#include "apps/vornia-demo-server/KeywordSearch.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Platform/Foundation/Strings.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

constexpr std::array<std::string_view, 2> kSearchedLists = {"tabs_getPhotoInfoTabFromL2ToL1.action",
                                                            "mctab_searchPhotoInfo.action"};

}  // namespace

Dictionary recordsTitledWith(const Dictionary& records, const std::string& word) {
    const std::string wanted = platform::trim(word);
    Dictionary found = Dictionary::array();
    for (const Dictionary& record : records) {
        if (platform::contains(platform::stringForKey(record, "title"), wanted)) {
            found.push_back(record);
        }
    }
    return found;
}

std::optional<Dictionary> KeywordSearch::answer(const ActionRequest& request) {
    const std::string word = request.value("searchKey");
    if (platform::isBlank(word) ||
        std::ranges::find(kSearchedLists, request.action) == kSearchedLists.end()) {
        return std::nullopt;
    }
    Dictionary reply = request.fixture();
    if (!reply.is_object()) {
        return std::nullopt;  // the fixtures answer as they would without the word
    }
    Dictionary found = recordsTitledWith(platform::arrayForKey(reply, "pageList"), word);
    // The count is that of the matches, not of the fixture's whole list, and must be read before
    // the next line moves `found` away.
    reply["count"] = found.size();
    reply["pageList"] = std::move(found);
    return reply;
}

}  // namespace vorn::demo
