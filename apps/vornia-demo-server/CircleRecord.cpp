/*
 * Keeps posts and their comments in memory and answers the reads and writes on them. answer picks
 * out the requests it handles, takes the lock, seeds the lists from the fixture on first use and
 * passes the request to one of the private methods, which rely on that lock being held. Reads send
 * each record through shown, which fills in the author and the comment count on a copy; add
 * changes the stored lists, so the next read sees the new record.
 */
#include "apps/vornia-demo-server/CircleRecord.h"

#include <algorithm>

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "apps/vornia-demo-server/ListPage.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

constexpr std::string_view kPostsAction = "tabs_getCircleComments.action";
constexpr std::string_view kDetailAction = "tabs_getCommentDetail.action";
constexpr std::string_view kAddAction = "tabs_addComment.action";

Dictionary refusal(const std::string& reason) {
    return {{"status", 0}, {"reason", reason}};
}

}  // namespace

std::optional<Dictionary> CircleRecord::answer(const ActionRequest& request) {
    const std::string& action = request.action;
    // The add action belongs here only with type "circle"; with another type the answer is
    // nullopt, before the lock is taken or the fixture read.
    const bool circleWrite = action == kAddAction && request.value("type") == "circle";
    if (action != kPostsAction && action != kDetailAction && !circleWrite) {
        return std::nullopt;
    }
    const std::lock_guard lock(mutex_);
    seed();
    if (action == kDetailAction) {
        return postDetail(request);
    }
    if (circleWrite) {
        return add(request);
    }
    // One action serves both lists: without a commentId it pages the posts, with one the comments
    // of that post.
    return request.value("commentId").empty() ? postPage(request) : commentPage(request);
}

void CircleRecord::seed() {
    if (seeded_) {
        return;
    }
    // Set before the file is read, so seeding is tried once per run, whatever the file yields.
    // Seeding again later would overwrite the posts members have added.
    seeded_ = true;
    const std::string file =
        platform::appendingPathComponent(setup_.fixturesFolder, std::string(kPostsAction) + ".json");
    const LoadedFixture fixture = ActionFixtures::load(file, setup_.serverBase());
    const Dictionary seeds = platform::parseJson(fixture.json);
    posts_ = platform::arrayForKey(seeds, "posts");
    if (const Dictionary& byPost = platform::valueForKey(seeds, "comments"); byPost.is_object()) {
        for (const auto& [postId, list] : byPost.items()) {
            // A value that is not an array becomes an empty one, so the code that loops over or
            // inserts into a comment list can count on an array.
            comments_[postId] = list.is_array() ? list : Dictionary::array();
        }
    }
}

Dictionary CircleRecord::shown(const Dictionary& record) const {
    Dictionary copy = record;
    // Looked up at each read, so a changed surname or portrait shows on old records too. Without a
    // profile the memberVO stored in the record stays.
    if (const auto profile = members_.profileOf(platform::stringForKey(record, "memberId"))) {
        copy["memberVO"] = {{"surname", platform::stringForKey(*profile, "surname")},
                            {"headPortrait", platform::stringForKey(*profile, "headPortrait")}};
    }
    const auto found = comments_.find(platform::stringForKey(record, "id"));
    // A blank parentId marks a post. Its count comes from the length of its comment list, whatever
    // commentNum is stored, so adding a comment needs no change to the post itself.
    if (platform::isBlank(platform::stringForKey(record, "parentId"))) {
        copy["commentNum"] = found == comments_.end() ? 0 : found->second.size();
    }
    return copy;
}

Dictionary CircleRecord::postPage(const ActionRequest& request) const {
    const std::string memberId = request.value("memberId");
    Dictionary chosen = Dictionary::array();
    for (const Dictionary& post : posts_) {
        // Filtered before paging, so the page number counts within one member's posts when a
        // memberId is given.
        if (memberId.empty() || platform::stringForKey(post, "memberId") == memberId) {
            chosen.push_back(shown(post));
        }
    }
    return listPage(chosen, request.value("current"), kPostsPerPage);
}

Dictionary CircleRecord::commentPage(const ActionRequest& request) const {
    const auto found = comments_.find(request.value("commentId"));
    Dictionary chosen = Dictionary::array();
    if (found != comments_.end()) {
        for (const Dictionary& comment : found->second) {
            chosen.push_back(shown(comment));
        }
    }
    return listPage(chosen, request.value("current"), kCommentsPerPage);
}

Dictionary CircleRecord::postDetail(const ActionRequest& request) const {
    const std::string postId = request.value("commentId");
    for (const Dictionary& post : posts_) {
        if (platform::stringForKey(post, "id") == postId) {
            return shown(post);
        }
    }
    return Dictionary::object();
}

// The pointer leads into posts_ and holds only until that list changes; nullptr when no post has
// the id.
Dictionary* CircleRecord::postWithId(const std::string& postId) {
    for (Dictionary& post : posts_) {
        if (platform::stringForKey(post, "id") == postId) {
            return &post;
        }
    }
    return nullptr;
}

// A post, or with "commentId" a comment on that post; both need a member and a text.
Dictionary CircleRecord::add(const ActionRequest& request) {
    const std::string memberId = request.value("memberId");
    const std::string text = request.value("comment");
    if (memberId.empty()) {
        return refusal("请先登录");
    }
    if (platform::isBlank(text)) {
        return refusal("内容不能为空");
    }
    // Posts and comments draw ids from one counter: nextId_ starts at 7900, so the first record
    // gets "7901". A comment refused below for an unknown post still uses one up.
    Dictionary record = {{"id", std::to_string(++nextId_)},
                         {"memberId", memberId},
                         {"memberVO", {{"surname", "茶友" + memberId}, {"headPortrait", ""}}},
                         {"parentId", ""},
                         {"title", ""},
                         {"comment", text},
                         {"pic", request.value("pic")},
                         {"createDate", platform::currentDateText("yyyy-MM-dd HH:mm")},
                         {"commentNum", 0},
                         {"address", request.value("address")},
                         {"latitude", request.value("latitude")},
                         {"longitude", request.value("longitude")}};
    const std::string postId = request.value("commentId");
    if (postId.empty()) {
        // Inserted at the front because the pages are cut from the list as it stands, newest
        // first.
        posts_.insert(posts_.begin(), std::move(record));
        return {{"status", 1}, {"reason", "发布成功"}};
    }
    const Dictionary* post = postWithId(postId);
    if (post == nullptr) {
        return refusal("该动态不存在");
    }
    // A parentId that is not blank makes shown treat the record as a comment and leave its
    // commentNum alone.
    record["parentId"] = postId;
    record["title"] = platform::stringForKey(*post, "comment");
    record["pic"] = "";
    // try_emplace keeps a list that is already there and starts an empty one for the first comment
    // on a post.
    Dictionary& comments = comments_.try_emplace(postId, Dictionary::array()).first->second;
    comments.insert(comments.begin(), std::move(record));
    return {{"status", 1}, {"reason", "评论成功"}};
}

}  // namespace vorn::demo
