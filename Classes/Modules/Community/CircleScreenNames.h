// The circle's screens, server actions and notifications, by the names the shell, the server and the
// other screens know them.
#pragma once

namespace vorn::community {

inline constexpr const char* kCircleTimelineScreen = "CircleLayout1ViewController";
inline constexpr const char* kCirclePostScreen = "CircleLayout1DetailViewController";
inline constexpr const char* kCirclePublishScreen = "CircleLayout1PublishViewController";
inline constexpr const char* kCircleProfileScreen = "VornCircleBaseChangeUserInfoViewController";
inline constexpr const char* kCirclePictureScreen = "VornCircleBaseShowImageViewController";
inline constexpr const char* kCircleReportScreen = "CircleLayout1ReportViewController";

// The member record of the circle (nickname, portrait, background, "isNoComment").
inline constexpr const char* kCircleMemberAction = "tabs_getMember.action";
inline constexpr const char* kCircleUpdateMemberAction = "tabs_updateMember.action";
// A page of posts (by module, optionally by member), or of one post's comments.
inline constexpr const char* kCirclePostsAction = "tabs_getCircleComments.action";
inline constexpr const char* kCirclePostAction = "tabs_getCommentDetail.action";
inline constexpr const char* kCircleAddAction = "tabs_addComment.action";

// The session's portrait or nickname changed (no object): the timeline shows them.
inline constexpr const char* kUploadUserImageSuccess = "uploadUserImageSuccess";

}  // namespace vorn::community
