/*
 * Lists the current member's own posts, using the paging of PostPagedList. Once the view is loaded
 * the list is set up first and then filled by a fresh load. The request carries the board's tab id
 * and, if there is one, the member id; the same two values make up the key of the stored first
 * page.
 */
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController.h"

#include "Classes/Modules/SupplyDemand/PostScreenNames.h"
#include "Classes/Vornia_Foundation/Storage/VornSessionCenter.h"

namespace vorn::supplydemand {

QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController::
    QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController() {
    setTitle("我的帖子");
}

void QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController::viewDidLoad() {
    PostPagedList::viewDidLoad();
    initView();
    initData(true);
}

platform::Dictionary QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController::pageParameters() const {
    platform::Dictionary params = {{"customizeTabId", boardTabId()}};
    // With no current member the parameter is left out altogether, not sent empty.
    if (const auto member = VornSessionCenter::defaultCenter().getCurrentMemberId()) {
        params["memberId"] = *member;
    }
    return params;
}

// The member's own posts are stored apart from the board's pages and from another member's posts.
std::string QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController::cacheKey() const {
    const auto member = VornSessionCenter::defaultCenter().getCurrentMemberId();
    return storedPageKey(boardTabId(), {"member", member.value_or(std::string())});
}

std::string QuonPhoto_Info_Post_TabLayout1ShowPublicInfoViewController::detailTitle(
    const platform::Dictionary& /*post*/) const {
    // The post is ignored: each detail opened from here bears this screen's own title.
    return title();
}

}  // namespace vorn::supplydemand
