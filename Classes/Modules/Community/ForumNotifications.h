// What the forum's screens tell one another (no object): a list that hears one of these loads page 1
// again the next time it comes into view.
#pragma once

namespace vorn::community {

// A new topic was accepted: the section list reloads.
inline constexpr const char* kForumTopicPosted = "NSNotificationCenter_QUONFORUMlIST_UPDATE_pinglun";
// A reply was accepted: the section list and the topic list reload.
inline constexpr const char* kForumReplyPostedForSections = "NSNotificationCenter_QUONFORUMlIST1_UPDATE";
inline constexpr const char* kForumReplyPostedForTopics = "NSNotificationCenter_QUONFORUMlIST2_UPDATE";
// A new topic was accepted: the circle's lists hear it as a new post.
inline constexpr const char* kPublishDiscussionSuccess = "NOTIFICATION_PUBLISH_DISCUSSION_SUCCESS";
inline constexpr const char* kShouldRefreshListData = "shouldRefreshListData";

}  // namespace vorn::community
