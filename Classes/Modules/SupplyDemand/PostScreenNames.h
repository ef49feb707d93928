// The board's class names, server actions and what its screens share in opening one another.
#pragma once

#include <string>

#include "Classes/Vornia_Foundation/Config/ControllerInfo.h"
#include "Platform/UI/ViewController.h"

namespace vorn::supplydemand {

inline constexpr const char* kBoardScreen = "QuonPhoto_Info_Post_TabLayout1ViewController";
inline constexpr const char* kPostCell = "QuonPhoto_Info_Post_TabLayout1Cell";
inline constexpr const char* kPostDetail = "QuonPhoto_Info_Post_TabLayout1DetailViewController";
inline constexpr const char* kPublishScreen = "QuonPhoto_Info_Post_TabLayout1PublicInfoViewController";
inline constexpr const char* kOwnPostsScreen = "QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController";

inline constexpr const char* kPostPageAction = "mctab_searchPhotoInfo.action";
inline constexpr const char* kPostDetailAction = "tabs_getPhotoInfoTab.action";
inline constexpr const char* kMemberAction = "tabs_getMember.action";
inline constexpr const char* kPublishAction = "mctab_addPhotoInfoTab.action";

// The two kinds of post, as the server numbers them.
inline constexpr const char* kSupplyType = "2";
inline constexpr const char* kBuyType = "1";

// Favourites of this kind are posts.
inline constexpr int kPostFavourite = 3;

// The TabId of the project's first board entry, which every board screen's member-related request
// names; the empty text when the project has none.
std::string boardTabId();

// For a logged-in member, the publishing screen with the opener's controller-info dictionary;
// otherwise the login prompt, and the member taps again after logging in.
void openPublishing(platform::ViewController& opener, const ControllerInfo& controllerInfo);

}  // namespace vorn::supplydemand
