/*
 * Keeps the posts published during the run in memory and answers the publish, list and detail
 * requests for them. Publishing checks the fields and then puts the post at the front under the
 * mutex. Listing copies the matching kept posts under the same mutex, appends the fixture's, and
 * then searches and pages the result. A detail request is answered from the kept posts alone, and
 * anything else goes on to the next record.
 */
#include "apps/vornia-demo-server/SupplyBoard.h"

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Strings.h"
#include "apps/vornia-demo-server/KeywordSearch.h"
#include "apps/vornia-demo-server/ListPage.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

constexpr std::string_view kPublishAction = "mctab_addPhotoInfoTab.action";
constexpr std::string_view kListAction = "mctab_searchPhotoInfo.action";
constexpr std::string_view kDetailAction = "tabs_getPhotoInfoTab.action";

// A refusal is still an answer, so neither a later record nor a fixture replies to the request.
Dictionary refusal(const char* reason) {
    return {{"isSuccess", false}, {"msg", reason}};
}

// Whether the post holds under `key` the value the request gives `parameter`; a request without it
// takes every post.
bool matchesIfGiven(const Dictionary& post, const ActionRequest& request, const char* parameter,
                    const char* key) {
    const std::string wanted = request.value(parameter);
    // The comparison is between texts, though `type` is kept as a number: a post stored with 2 has
    // to read back as "2" to match.
    return wanted.empty() || platform::stringForKey(post, key) == wanted;
}

}  // namespace

std::optional<Dictionary> SupplyBoard::answer(const ActionRequest& request) {
    if (request.action == kPublishAction) {
        return publish(request);
    }
    // The link tab reads the same list action by its TabId alone: its lists are the fixtures'.
    const bool boardList = request.action == kListAction &&
                           (!request.value("supplyAndDemand").empty() || !request.value("memberId").empty());
    if (boardList) {
        return list(request);
    }
    return request.action == kDetailAction ? detail(request) : std::nullopt;
}

Dictionary SupplyBoard::publish(const ActionRequest& request) {
    const std::string type = request.value("type");
    // The checks run in this order and the first that fails gives the reason. All of them come
    // before the lock, so a refused post uses up no id and the accounts are asked without this
    // mutex held.
    if (!members_.profileOf(request.value("memberId"))) {
        return refusal("请先登录");
    }
    if (type != "1" && type != "2") {
        return refusal("请选择供应或求购");
    }
    if (platform::isBlank(request.value("title"))) {
        return refusal("请输入标题");
    }
    if (platform::isBlank(request.value("phone"))) {
        return refusal("请输入电话");
    }
    if (platform::isBlank(request.value("detailDescription"))) {
        return refusal("正文不能为空");
    }
    // Taking the id and inserting the post share one lock, so ids always fall from front to back:
    // 7600 is kept first, then 7601 goes in before it.
    const std::lock_guard lock(mutex_);
    Dictionary post = {{"id", nextId_++},
                       {"title", request.value("title")},
                       {"itemName", request.value("title")},
                       {"picture1", request.value("pic")},
                       {"detailDescription", request.value("detailDescription")},
                       {"phone", request.value("phone")},
                       {"createDate", platform::currentDateText("yyyy-MM-dd")},
                       {"memberId", request.value("memberId")},
                       {"customizeTabId", request.value("customizeTabId")},
                       {"type", platform::integerValueOfText(type)}};
    posts_.insert(posts_.begin(), std::move(post));
    return Dictionary{{"isSuccess", true}};
}

Dictionary SupplyBoard::list(const ActionRequest& request) const {
    Dictionary posts = Dictionary::array();
    {
        const std::lock_guard lock(mutex_);
        for (const Dictionary& post : posts_) {
            // The tab is compared even when the request leaves it out, which then matches only
            // posts kept with an empty tab. The two filters after it are skipped when not given.
            if (platform::stringForKey(post, "customizeTabId") == request.value("customizeTabId") &&
                matchesIfGiven(post, request, "supplyAndDemand", "type") &&
                matchesIfGiven(post, request, "memberId", "memberId")) {
                posts.push_back(post);
            }
        }
    }
    // From here on the work is on a local copy, so reading the fixture, searching and paging do
    // not hold up a member who is publishing.
    const Dictionary fixture = request.fixture();
    for (const Dictionary& post : platform::arrayForKey(fixture, "pageList")) {
        posts.push_back(post);
    }
    // The search comes before the paging, so that pages are cut from the matching posts only. A
    // blank word narrows nothing.
    if (const std::string word = request.value("searchKey"); !platform::isBlank(word)) {
        posts = recordsTitledWith(posts, word);
    }
    return listPage(posts, request.value("current"), kPostsPerPage);
}

std::optional<Dictionary> SupplyBoard::detail(const ActionRequest& request) const {
    const std::lock_guard lock(mutex_);
    for (const Dictionary& post : posts_) {
        if (platform::stringForKey(post, "id") == request.value("tabContentId")) {
            // The copy is made before the lock is released, so the caller never holds a reference
            // into `posts_`.
            return post;
        }
    }
    return std::nullopt;  // an article, or a post of the fixtures
}

}  // namespace vorn::demo
