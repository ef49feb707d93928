// The forum's screens and server actions, by the names the shell and the server know them.
#pragma once

namespace vorn::community {

inline constexpr const char* kForumSectionScreen = "QuonforumLayout1ViewController";
inline constexpr const char* kForumTopicListScreen = "QuonforumLayout1ListViewController";
inline constexpr const char* kForumTopicDetailScreen = "QuonforumLayout1DetailViewController";
inline constexpr const char* kForumReportScreen = "QuonforumLayout1ReportViewController";
inline constexpr const char* kForumMyTopicsScreen = "QuonforumMyPostLayout1ViewController";
inline constexpr const char* kForumCollectedScreen = "QuonforumCollectLayout1ViewController";

inline constexpr const char* kSectionListAction = "forum_getSectionList.action";
inline constexpr const char* kTopicPageAction = "forum_getTopicByPage.action";
inline constexpr const char* kTopicDetailAction = "forum_getTopicDetail.action";
inline constexpr const char* kReplyPageAction = "forum_getReplyPage.action";
inline constexpr const char* kAddReplyAction = "forum_addReply.action";
inline constexpr const char* kAddTopicAction = "forum_addTopic.action";
inline constexpr const char* kDeleteTopicAction = "forum_delTopic.action";

// The forum database every request but a reply names.
inline constexpr const char* kForumDatabase = "prod";

}  // namespace vorn::community
