/*
 * Connects the compose sharer to the Sina Weibo client. Operations such as send or getUserInfo
 * become requests on the client, which answers through the SinaWeiboDelegate methods here. Login
 * results go on to the base class's login outcomes. Request results are sorted by path: the two
 * status paths end the post, while the others reach the sharer's delegate through reportRequest.
 */
#include "Library/RShareKit/Sharer/Sina/RSinaSharer.h"

#include "Platform/Foundation/Log.h"

namespace vorn::sharekit {
namespace {

constexpr const char* kUpdate = "statuses/update.json";
constexpr const char* kUpload = "statuses/upload.json";
constexpr const char* kUserShow = "users/show.json";
constexpr const char* kFriendshipCreate = "friendships/create.json";

// Which delegate report a request path gives; none for a path the sharer does not make.
std::optional<SharerRequest> requestKind(std::string_view path) {
    // Matching the end of the path accepts both "statuses/update.json", as the client hands it
    // back, and the same path with a prefix such as "2/".
    if (path.ends_with(kUpdate) || path.ends_with(kUpload)) {
        return SharerRequest::Share;
    }
    if (path.ends_with(kUserShow)) {
        return SharerRequest::UserInfo;
    }
    if (path.ends_with(kFriendshipCreate)) {
        return SharerRequest::FriendShip;
    }
    return std::nullopt;
}

}  // namespace

RSinaSharer::RSinaSharer()
    : sinaWeibo_(std::make_unique<SinaWeibo>(MicroblogService::fromSettings("SinaWeibo"), *this)) {
    // The client has no screen of its own, so its login page is shown through the sharer.
    sinaWeibo_->setRootViewController(
        [this](std::shared_ptr<platform::ViewController> page) { presentFromSharer(std::move(page), true); });
    sinaWeibo_->adoptStoredLogin();
}

bool RSinaSharer::loginIsValid() const {
    return sinaWeibo_->isLoggedIn() && sinaWeibo_->isAuthValid();
}

void RSinaSharer::login() {
    sinaWeibo_->logIn();
}

void RSinaSharer::logout() {
    sinaWeibo_->logOut();
}

void RSinaSharer::send() {
    post(bodyTextView().text(), attachedPictureData());
}

void RSinaSharer::sendDirectly() {
    // Quality 1.0 is the least lossy JPEG setting. Without an image the optional is empty, and
    // post() sends a plain status.
    post(shareBody(), shareImage() ? std::optional(shareImage()->jpegData(1.0)) : std::nullopt);
}

void RSinaSharer::post(const std::string& text, const std::optional<std::string>& picture) {
    // The client refuses a request without a valid login, so the stored one is read again before
    // that check.
    readStoredLogin();
    // The presence of a picture, not its size, picks the upload path; text goes out as "status"
    // either way.
    sinaWeibo_->requestWithURL(picture ? kUpload : kUpdate, {{"status", text}}, "POST", picture);
}

void RSinaSharer::getUserInfo() {
    sinaWeibo_->requestWithURL(kUserShow, {{"uid", sinaWeibo_->userID()}}, "GET");
}

void RSinaSharer::addFriendShip(const std::string& userId) {
    sinaWeibo_->requestWithURL(kFriendshipCreate, {{"uid", userId}}, "POST");
}

std::string RSinaSharer::getUserId() const {
    return sinaWeibo_->userID();
}

void RSinaSharer::sinaweiboDidLogIn(SinaWeibo& /*client*/) {
    // Stored before success is announced: post() rereads the stored login, so a post started by
    // loginSucceeded must find the new one there.
    storeAuthData();
    loginSucceeded();
}

void RSinaSharer::sinaweiboDidLogOut(SinaWeibo& /*client*/) {
    removeAuthData();
}

void RSinaSharer::sinaweiboLogInDidCancel(SinaWeibo& /*client*/) {
    loginCancelled();
}

void RSinaSharer::logInDidFailWithError(SinaWeibo& /*client*/, const platform::Dictionary& error) {
    // Code and description are joined into one text, so "7" and "denied" become "7 denied".
    loginFailed(platform::stringForKey(error, "error_code") + " " +
                platform::stringForKey(error, "error_description"));
}

void RSinaSharer::accessTokenInvalidOrExpired(SinaWeibo& /*client*/, const platform::Dictionary& error) {
    platform::logLine("the Sina Weibo login is invalid or has run out: " +
                      platform::stringForKey(error, "error_description"));
    removeAuthData();
}

void RSinaSharer::requestDidFinish(SinaWeibo& /*client*/, const std::string& path,
                                   const platform::Dictionary& reply) {
    if (requestKind(path) == SharerRequest::Share) {
        postFinished(reply);
    } else {
        reportRequest(path, reply);
    }
}

void RSinaSharer::requestDidFail(SinaWeibo& /*client*/, const std::string& path, const std::string& error) {
    platform::logLine("the Sina Weibo request " + path + " failed: " + error);
    if (requestKind(path) == SharerRequest::Share) {
        // The error text goes to the log only; the post's failure carries a null result.
        postFailed(nullptr);
    } else {
        // Failures use the same delegate call as successes, with null in place of the reply.
        reportRequest(path, nullptr);
    }
}

void RSinaSharer::reportRequest(const std::string& path, const platform::Dictionary& result) {
    const std::optional<SharerRequest> kind = requestKind(path);
    // Nothing is reported when there is no delegate or when requestKind does not know the path.
    if (const auto listener = delegate(); listener && kind) {
        listener->didRequestFinish(*this, *kind, result);
    }
}

}  // namespace vorn::sharekit
