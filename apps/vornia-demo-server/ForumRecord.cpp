/*
 * Answers the forum actions from topics and replies held in memory, which are filled from JSON
 * fixtures at the first such action and then changed by what members write. answer() is the one
 * public way in: it locks, seeds and hands the request to the method for its action, so the
 * private methods count on the lock being held and take none themselves. Topics sit in one array,
 * replies in a map by topic id, and the two are tied together only by that id.
 */
#include "apps/vornia-demo-server/ForumRecord.h"

#include <algorithm>

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Strings.h"
#include "apps/vornia-demo-server/ListPage.h"

namespace vorn::demo {
namespace {

using platform::Dictionary;

Dictionary refusal(const std::string& reason) {
    return {{"isSuccess", 0}, {"reason", reason}};
}

}  // namespace

ForumRecord::ForumRecord(const RunRecordsSetup& setup) : fixturesFolder_(setup.fixturesFolder) {}

std::optional<Dictionary> ForumRecord::answer(const ActionRequest& request) {
    const std::string& action = request.action;
    // Turned away before the lock and the seeding, so these requests read no fixture here.
    if (!action.starts_with("forum_") || action == "forum_getSectionList.action") {
        return std::nullopt;
    }
    // Held until the action is answered. The mutex is not recursive, so a helper called from here
    // must not lock it again.
    const std::lock_guard lock(mutex_);
    seed();
    if (action == "forum_getTopicByPage.action") {
        return topicPage(request);
    }
    if (action == "forum_getTopicDetail.action") {
        return topicDetail(request);
    }
    if (action == "forum_getReplyPage.action") {
        return replyPage(request);
    }
    if (action == "forum_addReply.action") {
        return addReply(request);
    }
    if (action == "forum_addTopic.action") {
        return addTopic(request);
    }
    if (action == "forum_delTopic.action") {
        return deleteTopic(request);
    }
    return std::nullopt;
}

// The topics and replies the run starts with: the fixtures of the two page actions.
void ForumRecord::seed() {
    if (seeded_) {
        return;
    }
    // Set before the files are read: they are read once per object, and a missing file is not
    // tried again.
    seeded_ = true;
    const auto read = [this](const char* file) {
        const auto text = platform::FileManager::defaultManager().readFile(
            platform::appendingPathComponent(fixturesFolder_, file));
        return text ? platform::parseJson(*text) : Dictionary();
    };
    topics_ = platform::arrayForKey(read("forum_getTopicByPage.action.json"), "pageList");
    const Dictionary replies = read("forum_getReplyPage.action.json");
    if (const Dictionary& byTopic = platform::valueForKey(replies, "replies"); byTopic.is_object()) {
        for (const auto& [topicId, list] : byTopic.items()) {
            // Each value in the map has to be an array, because replyCountOf takes its size and
            // addReply appends to it.
            replies_[topicId] = list.is_array() ? list : Dictionary::array();
        }
    }
}

// A section's topics, or a member's own: the pinned ones first, each group newest first as kept.
Dictionary ForumRecord::topicPage(const ActionRequest& request) const {
    const std::string sectionId = request.value("sectionId");
    const std::string memberId = request.value("memberId");
    Dictionary chosen = Dictionary::array();
    // Two passes over the same array keep its order within each group: with B and D pinned, topics
    // A, B, C, D come out as B, D, A, C.
    for (const bool pinned : {true, false}) {
        for (const Dictionary& topic : topics_) {
            // An empty filter matches every topic; when both are given, a topic has to pass both.
            const bool inSection =
                sectionId.empty() || platform::stringForKey(topic, "sectionId") == sectionId;
            const bool byMember =
                memberId.empty() ||
                platform::stringForKey(platform::valueForKey(topic, "member"), "id") == memberId;
            if (inSection && byMember && platform::boolForKey(topic, "top") == pinned) {
                chosen.push_back(topic);
            }
        }
    }
    // The chosen topics are copies, so the fresh count goes into the answer and the stored topics
    // keep their old one.
    for (Dictionary& topic : chosen) {
        topic["replyCount"] = replyCountOf(topic);
    }
    return listPage(chosen, request.value("current"), kTopicsPerPage);
}

// Counts top-level replies only: two replies, one of them with three sub-replies, give 2. A topic
// without an entry in the map gives 0.
std::size_t ForumRecord::replyCountOf(const Dictionary& topic) const {
    const auto found = replies_.find(platform::stringForKey(topic, "id"));
    return found == replies_.end() ? 0 : found->second.size();
}

Dictionary ForumRecord::topicDetail(const ActionRequest& request) const {
    const std::string topicId = request.value("topicId");
    for (const Dictionary& topic : topics_) {
        if (platform::stringForKey(topic, "id") == topicId) {
            Dictionary detail = topic;
            detail["projectDB"] = request.value("projectDB");
            detail["replyCount"] = replyCountOf(topic);  // what a member who collects it keeps
            return detail;
        }
    }
    // An unknown topic is answered with an empty object, not with a refusal.
    return Dictionary::object();
}

// Looks only in the reply map, so an unknown topic and one without replies both give an empty
// list.
Dictionary ForumRecord::replyPage(const ActionRequest& request) const {
    const auto found = replies_.find(request.value("topicId"));
    return listPage(found == replies_.end() ? Dictionary::array() : found->second, request.value("current"),
                    kRepliesPerPage);
}

Dictionary ForumRecord::addReply(const ActionRequest& request) {
    const std::string topicId = request.value("topicId");
    const std::string content = request.value("content");
    // Looked up among the topics because one without replies may have no entry in the map. It also
    // keeps an unknown id from getting an entry below.
    const bool known = std::any_of(topics_.begin(), topics_.end(), [&topicId](const Dictionary& topic) {
        return platform::stringForKey(topic, "id") == topicId;
    });
    if (!known) {
        return refusal("该帖子不存在");
    }
    if (platform::isBlank(content)) {
        return refusal("回复内容不能为空");
    }
    // The id is taken before the parent is looked up, so a reply refused for its parent uses one
    // up and the ids can have gaps.
    Dictionary reply = {{"id", nextId()},
                        {"content", content},
                        {"createDate", platform::currentDateText()},
                        {"member", memberOf(request.value("memberId"))},
                        {"subList", Dictionary::array()}};
    // Gives the topic's existing list, or a new empty one for its first reply.
    Dictionary& replies = replies_.try_emplace(topicId, Dictionary::array()).first->second;
    const std::string parentId = request.value("parentId");
    if (parentId.empty()) {
        replies.push_back(std::move(reply));
        return {{"isSuccess", 1}, {"reason", "回复成功"}};
    }
    // Only top-level replies are searched, so replies nest one level deep: the id of a sub-reply
    // given as parent is refused. That is also why a sub-reply loses its own "subList".
    for (Dictionary& parent : replies) {
        if (platform::stringForKey(parent, "id") == parentId) {
            reply.erase("subList");
            parent["subList"].push_back(std::move(reply));
            return {{"isSuccess", 1}, {"reason", "回复成功"}};
        }
    }
    return refusal("所回复的内容不存在");
}

Dictionary ForumRecord::addTopic(const ActionRequest& request) {
    const std::string title = request.value("title");
    if (platform::isBlank(title) || platform::isBlank(request.value("content"))) {
        return refusal("标题和内容不能为空");
    }
    if (request.value("memberId").empty()) {
        return refusal("请先登录");
    }
    Dictionary topic = {{"id", nextId()},
                        {"sectionId", request.value("sectionId")},
                        {"title", title},
                        {"content", request.value("content")},
                        {"readingTimes", 0},
                        {"replyCount", 0},
                        {"createDate", platform::currentDateText()},
                        {"top", false},
                        {"member", memberOf(request.value("memberId"))},
                        {"pic1", request.value("pic")}};
    // Put in front because topicPage relies on the array being newest first. Being unpinned, the
    // topic is still listed after the pinned ones.
    topics_.insert(topics_.begin(), std::move(topic));
    return {{"isSuccess", 1}, {"reason", "发帖成功"}};
}

Dictionary ForumRecord::deleteTopic(const ActionRequest& request) {
    const std::string topicId = request.value("topicId");
    const auto found = std::find_if(topics_.begin(), topics_.end(), [&topicId](const Dictionary& topic) {
        return platform::stringForKey(topic, "id") == topicId;
    });
    if (found == topics_.end()) {
        // This action reports its result under "status", where the other writes use "isSuccess",
        // so refusal() does not fit here.
        return {{"status", 0}, {"reason", "该帖子不存在"}};
    }
    topics_.erase(found);
    // The replies have to go too: replyPage does not check that the topic exists and would still
    // list them.
    replies_.erase(topicId);
    return {{"status", 1}, {"reason", "删除成功"}};
}

// The author record of a member of the demo's member list, named as they log in.
Dictionary ForumRecord::memberOf(const std::string& memberId) const {
    const auto text = platform::FileManager::defaultManager().readFile(
        platform::appendingPathComponent(fixturesFolder_, "members.json"));
    // Without the file this is null, not an object, so the loop is skipped and the made-up author
    // below is used.
    const Dictionary members = text ? platform::parseJson(*text) : Dictionary();
    if (members.is_object()) {
        for (const auto& [name, member] : members.items()) {
            const Dictionary& reply = platform::valueForKey(member, "reply");
            if (platform::stringForKey(reply, "id") == memberId) {
                return {{"id", memberId},
                        {"surname", platform::stringForKey(reply, "surname")},
                        {"headPortrait", ""}};
            }
        }
    }
    // An id found in no member record still gets an author, named after the id: "7" becomes "茶友7".
    return {{"id", memberId}, {"surname", "茶友" + memberId}, {"headPortrait", ""}};
}

// Topics and replies share this counter, so no two of them made in a run get the same id; the
// first is "9001". Fixture ids are not compared with it and have to stay out of that range.
std::string ForumRecord::nextId() {
    return std::to_string(++nextId_);
}

}  // namespace vorn::demo
