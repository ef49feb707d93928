// How the circle's screens open one another: a member's timeline (the own page for the logged-in member,
// another member's page for anyone else), the picture viewer, the publishing screen and the profile page,
// each handed the opener's controller-info dictionary and title and pushed on its stack.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Classes/Screens/VornBaseViewController.h"

namespace vorn::community {

// The timeline's modes.
enum class CirclePage { WholeCircle = 0, OwnPage = 1, MemberPage = 2 };

// The own page (OwnPage) or `memberId`'s page (MemberPage).
void openCircleTimeline(VornBaseViewController& opener, CirclePage page, const std::string& memberId = {});
// The page of the author `memberId`: the own page when it is the logged-in member.
void openCircleAuthor(VornBaseViewController& opener, const std::string& memberId);
// The post `post` with its comments; `isNoComment` 1 refuses comments (the opener's member record says so).
void openCirclePost(VornBaseViewController& opener, const platform::Dictionary& post,
                    std::int64_t isNoComment);
// The picture at `address` full screen.
void openCirclePicture(VornBaseViewController& opener, const std::string& address);
// A new post with a picture, or (with the post's id) a comment without one, by the logged-in member.
void openCirclePublishing(VornBaseViewController& opener, const std::optional<std::string>& commentedPostId);
// The logged-in member's circle profile (portrait, nickname, password, logout).
void openCircleProfile(VornBaseViewController& opener);

}  // namespace vorn::community
