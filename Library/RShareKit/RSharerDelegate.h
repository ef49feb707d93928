// The optional callbacks a sharer sends to its delegate, when one is set. The default of each does nothing,
// so a delegate answers only those it overrides.
#pragma once

#include "Platform/Foundation/Value.h"

namespace vorn::sharekit {

class RSharer;

// What a finished service request was.
enum class SharerRequest { Share = 1, UserInfo = 2, FriendShip = 3 };

class RSharerDelegate {
  public:
    virtual ~RSharerDelegate() = default;
    virtual void sharerDidReadyOauth(RSharer& /*sharer*/) {}
    virtual void sharerDidOauthSuccessful(RSharer& /*sharer*/) {}
    virtual void sharerDidOauthCancel(RSharer& /*sharer*/) {}
    virtual void sharerDidOauthFail(RSharer& /*sharer*/) {}
    // The service's reply, its error, or null, as each sharer states.
    virtual void didRequestFinish(RSharer& /*sharer*/, SharerRequest /*request*/,
                                  const platform::Dictionary& /*result*/) {}
};

}  // namespace vorn::sharekit
