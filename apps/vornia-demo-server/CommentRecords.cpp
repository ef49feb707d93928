/*
 * Keeps the comments sent during a run and merges them into later replies. `answer` chooses by
 * action name: a send stores a record under its item's key, a list read puts the stored records
 * before the fixture's rows, and an article read adds their number to the article's count. A
 * request that gets no value back is left for others to answer. Requests share the stored records
 * under one mutex, which is not held while a fixture is loaded.
 */
#include "apps/vornia-demo-server/CommentRecords.h"

#include <array>

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Strings.h"
#include "apps/vornia-demo-server/ListPage.h"

namespace vorn::demo {

using platform::Dictionary;

struct CommentRecords::Commented {
    const char* sendAction;
    const char* idParameter;
    const char* refusalKey;
};

namespace {

constexpr std::string_view kListAction = "tabs_getCommentList.action";
// The parameter naming the article a comment is under.
constexpr const char* kCommentedArticle = "photoInfoTabId";
// The article itself, whose "commentNum" counts its comments.
constexpr std::string_view kArticleAction = "tabs_getPhotoInfoTab.action";
constexpr const char* kArticleIdParameter = "tabContentId";
// The page size of a list whose fixture names none.
constexpr int kCommentsPerPage = 10;
constexpr std::array<CommentRecords::Commented, 2> kCommentedItems = {{
    {"tabs_addCommentCheckShield.action", kCommentedArticle, "result"},
    {"tabs_addAppProductComment.action", "productId", "reason"},
}};

// The parameter's name is part of the key, so an article and a product with the same id stay
// apart: "photoInfoTabId=7" and "productId=7".
std::string keyOf(const char* idParameter, const std::string& id) {
    return std::string(idParameter) + "=" + id;
}

}  // namespace

std::optional<Dictionary> CommentRecords::answer(const ActionRequest& request) {
    if (request.action == kListAction) {
        return list(request);
    }
    if (request.action == kArticleAction) {
        return article(request);
    }
    for (const Commented& item : kCommentedItems) {
        if (request.action == item.sendAction) {
            return add(request, item);
        }
    }
    return std::nullopt;
}

Dictionary CommentRecords::add(const ActionRequest& request, const Commented& item) {
    const std::string id = request.value(item.idParameter);
    const std::string comment = request.value("comment");
    const auto profile = members_.profileOf(request.value("memberId"));
    const auto refusal = [&item](const char* reason) {
        return Dictionary{{"status", 0}, {item.refusalKey, reason}};
    };
    // The checks run in a fixed order, so a request with several faults is refused for the first:
    // no item, then an unknown member, then a blank comment. They come before the lock, and a
    // refusal uses up no id.
    if (id.empty()) {
        return refusal("评论的内容不存在");
    }
    if (!profile) {
        return refusal("请先登录");
    }
    if (platform::isBlank(comment)) {
        return refusal("评论不能为空");
    }
    // One lock covers both the next id and the map, so two comments sent at once get different ids
    // and neither is lost.
    const std::lock_guard lock(mutex_);
    Dictionary record = {{"id", nextId_++},
                         {item.idParameter, id},
                         {"memberId", request.value("memberId")},
                         {"comment", comment},
                         {"pic", request.value("pic")},
                         {"memberVO", {{"surname", platform::stringForKey(*profile, "surname")}}},
                         {"createDate", platform::currentDateText()},
                         {"address", request.value("address")}};
    // The first comment of an item creates its array; a default null value would not accept the
    // insert below.
    Dictionary& kept = comments_.try_emplace(keyOf(item.idParameter, id), Dictionary::array()).first->second;
    // Inserting at the front keeps the newest first, the order `list` copies out as it stands.
    kept.insert(kept.begin(), std::move(record));
    // The key that carries a refusal's reason carries the success text too; "status" tells the two
    // apart.
    return Dictionary{{"status", 1}, {item.refusalKey, "评论成功"}};
}

// An article a member commented on counts the kept comments with the fixture's own; any other article is
// the fixtures' to answer.
std::optional<Dictionary> CommentRecords::article(const ActionRequest& request) const {
    const std::string id = request.value(kArticleIdParameter);
    const std::size_t kept = keptCount(keyOf(kCommentedArticle, id));
    // The fixture is loaded only when there are comments to add. No kept comments and no usable
    // fixture both end in a value that is not an object, so the one test below covers them.
    Dictionary article = kept == 0 || !request.fixture ? Dictionary() : request.fixture();
    if (!article.is_object()) {
        return std::nullopt;
    }
    // With a "commentNum" of 12 in the fixture and 2 kept comments, the reply says 14.
    article["commentNum"] = platform::integerForKey(article, "commentNum") + static_cast<std::int64_t>(kept);
    return article;
}

std::size_t CommentRecords::keptCount(const std::string& key) const {
    const std::lock_guard lock(mutex_);
    const auto found = comments_.find(key);
    return found == comments_.end() ? 0 : found->second.size();
}

// An item with kept comments lists them, newest first, and then the fixture's rows, paged by the
// fixture's own page size ("pageCount"), with "count" of them all; any other item's list is the fixture's.
Dictionary CommentRecords::list(const ActionRequest& request) const {
    Dictionary page = request.fixture ? request.fixture() : Dictionary();
    // Without a usable fixture the reply starts from an empty first page, so kept comments can
    // still be listed.
    if (!page.is_object()) {
        page = {
            {"count", 0}, {"current", 1}, {"pageCount", kCommentsPerPage}, {"pageList", Dictionary::array()}};
    }
    Dictionary rows = Dictionary::array();
    {
        const std::lock_guard lock(mutex_);
        for (const Commented& item : kCommentedItems) {
            const std::string id = request.value(item.idParameter);
            // An empty id is not looked up. A request that names both an article and a product
            // gets the article's comments first, in the order of the table.
            const auto found = id.empty() ? comments_.end() : comments_.find(keyOf(item.idParameter, id));
            if (found != comments_.end()) {
                rows.insert(rows.end(), found->second.begin(), found->second.end());
            }
        }
    }
    // With nothing kept, the fixture's page goes out as it is, its own "current" included, without
    // being paged again.
    if (rows.empty()) {
        return page;
    }
    for (const Dictionary& record : platform::arrayForKey(page, "pageList")) {
        rows.push_back(record);
    }
    // Three kept comments and twelve fixture rows at a "pageCount" of 10 make 15 rows over two
    // pages. A size of zero or less gives way to the default.
    const std::int64_t perPage = platform::integerForKey(page, "pageCount");
    return listPage(rows, request.value("current"),
                    perPage > 0 ? static_cast<int>(perPage) : kCommentsPerPage);
}

}  // namespace vorn::demo
