/*
 * Connects the compose sharer to the Tencent Weibo engine. Each engine call takes its own success
 * and failure closures, so results need no sorting by path: login closures lead to the base
 * class's login outcomes, post closures to postFinished or postFailed, and the user and friendship
 * requests to reportRequest. The client addresses sent with posts come from the bundle's settings
 * and are read once, at construction.
 */
#include "Library/RShareKit/Sharer/Tencent/RTencentSharer.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"

namespace vorn::sharekit {
namespace {

constexpr const char* kFormat = "json";
constexpr const char* kCompatibleFlag = "0";

}  // namespace

RTencentSharer::RTencentSharer()
    : weiboEngine_(std::make_unique<TCWBEngine>(MicroblogService::fromSettings("TencentWeibo"))),
      pictureClientIP_(platform::Bundle::mainBundle().setting("TencentWeiboPictureClientIP")),
      textClientIP_(platform::Bundle::mainBundle().setting("TencentWeiboTextClientIP")) {
    weiboEngine_->setRootViewController(
        [this](std::shared_ptr<platform::ViewController> page) { presentFromSharer(std::move(page), true); });
}

void RTencentSharer::login() {
    // The three closures are passed in the order success, failure, cancel; the last two both take
    // a dictionary, so swapping them would still compile.
    weiboEngine_->logInWithDelegate([this] { onSuccessLogin(); },
                                    [this](const platform::Dictionary& error) { onFailureLogin(error); },
                                    [this](const platform::Dictionary& error) { onCancelLogin(error); });
}

void RTencentSharer::logout() {
    weiboEngine_->logOut();
}

void RTencentSharer::send() {
    post(bodyTextView().text(), attachedPictureData());
}

void RTencentSharer::sendDirectly() {
    // Takes the share's own body and image instead of the compose screen's. Without an image the
    // optional is empty, and a text post is made.
    post(shareBody(), shareImage() ? std::optional(shareImage()->jpegData(1.0)) : std::nullopt);
}

void RTencentSharer::post(const std::string& text, const std::optional<std::string>& picture) {
    // Reads the stored login again before the engine is asked to post.
    readStoredLogin();
    const auto succeeded = [this](const platform::Dictionary& reply) {
        postSuccessCallBack(reply);
    };
    const auto failed = [this](const platform::Dictionary& error) {
        postFailureCallBack(error);
    };
    // The picture decides both the engine call and which client address goes with it; the same two
    // closures serve either call.
    if (picture) {
        weiboEngine_->postPictureTweetWithFormat(kFormat, text, pictureClientIP_, *picture, kCompatibleFlag,
                                                 succeeded, failed);
    } else {
        weiboEngine_->postTextTweetWithFormat(kFormat, text, textClientIP_, succeeded, failed);
    }
}

void RTencentSharer::getUserInfo() {
    weiboEngine_->getUserInfoWithFormat(
        kFormat,
        [this](const platform::Dictionary& reply) {
            reportRequest(SharerRequest::UserInfo, "getUserInfoSuccessful", reply);
        },
        [this](const platform::Dictionary& error) {
            reportRequest(SharerRequest::UserInfo, "getUserInfoFail", error);
        });
}

// Takes names, matching getUserId, which returns the engine's name for the user and not a numeric
// id.
void RTencentSharer::addFriendShip(const std::string& names) {
    weiboEngine_->addFriendsWithFormat(
        kFormat, names, "",
        [this](const platform::Dictionary& reply) {
            reportRequest(SharerRequest::FriendShip, "addFriendShipSuccess", reply);
        },
        [this](const platform::Dictionary& error) {
            reportRequest(SharerRequest::FriendShip, "addFriendShipFail", error);
        });
}

std::string RTencentSharer::getUserId() const {
    return weiboEngine_->name();
}

void RTencentSharer::onSuccessLogin() {
    loginSucceeded();
}

void RTencentSharer::onFailureLogin(const platform::Dictionary& error) {
    // The base class takes a single text, so "7" and "denied" become "7 denied".
    loginFailed(platform::stringForKey(error, "error_code") + " " +
                platform::stringForKey(error, "error_description"));
}

// A cancel is reported without a reason, so the engine's dictionary is dropped.
void RTencentSharer::onCancelLogin(const platform::Dictionary& /*error*/) {
    loginCancelled();
}

void RTencentSharer::postSuccessCallBack(const platform::Dictionary& reply) {
    postFinished(reply);
}

void RTencentSharer::postFailureCallBack(const platform::Dictionary& error) {
    // Passes the engine's error dictionary on, whereas RSinaSharer reports a failed post with
    // null.
    postFailed(error);
}

// Both endings reach the delegate through the same didRequestFinish call. The label that tells
// them apart goes to the log only, so the delegate has just the kind and the result's contents to
// go by.
void RTencentSharer::reportRequest(SharerRequest kind, const std::string& label,
                                   const platform::Dictionary& result) {
    platform::logLine(label + " : " + result.dump());
    if (const auto listener = delegate()) {
        listener->didRequestFinish(*this, kind, result);
    }
}

}  // namespace vorn::sharekit
