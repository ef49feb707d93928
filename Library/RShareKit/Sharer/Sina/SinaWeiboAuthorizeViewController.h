// The Sina Weibo login page: the service's OAuth 2 login titled "新浪微博".
#pragma once

#include "Library/RShareKit/Sharer/Microblog/OAuthAuthorizePage.h"

namespace vorn::sharekit {

using SinaWeiboAuthorizeViewControllerDelegate = OAuthAuthorizePageDelegate;

class SinaWeiboAuthorizeViewController : public OAuthAuthorizePage {
  public:
    SinaWeiboAuthorizeViewController(std::string authorizeAddress, FormFields authParams,
                                     std::weak_ptr<SinaWeiboAuthorizeViewControllerDelegate> delegate)
        : OAuthAuthorizePage("新浪微博", std::move(authorizeAddress), std::move(authParams),
                             std::move(delegate)) {}
};

}  // namespace vorn::sharekit
