// What the information lists read of the project description, and the server actions they send.
#pragma once

#include <string>

namespace vorn::information {

inline constexpr const char* kCategoryAction = "tabs_getPhotoInfoTabCategory.action";
inline constexpr const char* kBannerAction = "tabs_getPhotoInfoTabList.action";
inline constexpr const char* kArticlePageAction = "tabs_getPhotoInfoTabFromL2ToL1.action";

// The "TabId" of the information module's entry; the empty text when the project has none. Read at
// every request, so a list opened by a home page without an entry of its own still sends it.
std::string moduleTabId();
// The "TabId" of the module's hidden advertising entry; the empty text when the project has none.
std::string bannerTabId();

}  // namespace vorn::information
