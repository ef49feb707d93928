// Names of the notifications the shell and the screens post and observe.
#pragma once

namespace vorn::screens {

// Every selection made through the tab bar, before the tab changes (object: the boxed tab index + 999).
inline constexpr const char* kClickTab = "ClickTab";
// Offset added to a tab index in "ClickTab".
inline constexpr int kClickTabOffset = 999;
// From the tab container to the "More" pages: a chat event for a module behind "More".
inline constexpr const char* kOnlineChatWillBecomeActive = "OnlineChatWillBecomeActive";
inline constexpr const char* kMessageCenterWillBecomeActive = "MessageCenterWillBecomeActive";
// A chat message arrived. The chat store posts it with no object, then the shell posts it again with
// the message: handlers must behave the same either way.
inline constexpr const char* kReceiveOneToOneChatMessage = "NOTIFICATION_RECEIVE_ONE_TO_ONE_CHAT_MESSAGE";
// A push message was stored (object: the push-message record).
inline constexpr const char* kReceivePushMessage = "NOTIFICATION_RECEIVE_PUSH_MESSAGE";
// A comment was accepted (no object): the article and product details load again when next shown.
inline constexpr const char* kSendDiscussionSuccess = "SEND_DISCUSSION_SUCCESS_NOTIFICATION";
// A favourite was added or removed (no object).
inline constexpr const char* kCollectInfoChanged = "EXCUTE_QD_COLLECTINFO_ACTION";
// The side drawer's left menu opens (no object): screens with a text field close the keyboard.
inline constexpr const char* kShowLeftMenu = "NOTIFICATION_SHOW_LEFT_MENU";
// A full-screen page or picker is about to show (boxed true) or has gone (false).
inline constexpr const char* kHideBottomBar20 = "Home_PageLayout20ViewControllerHideBottomBar";
inline constexpr const char* kHideBottomBar23 = "Home_PageLayout23ViewControllerHideBottomBar";
// Leaving the product attribute filter: posted before the back action pops it.
inline constexpr const char* kExitProductAttribute = "ISEXITPRODUCTATTRIBUTE";
// A place filter for the merchant list (object: the filter, a platform::Dictionary).
inline constexpr const char* kMerchantListRefresh = "QDABOUT_MERCHANT_REFRESH_NOTIFICATION";
// The product search's keyword (object: the keyword as a std::string, or none for a blank one).
inline constexpr const char* kSearchProduct = "NOTIFICATION_SEARCH_PRODUCT";
// The product filter's choice (object: the filter parameters, a platform::Dictionary).
inline constexpr const char* kProductListRefresh = "QUON_PRODUCTLIST_REFRESH_NOTIFICATION";
// The member logged out from the member centre (no object); the community screens and every member
// centre hear it.
inline constexpr const char* kUserLogoutSuccess = "UserLogoutSuccess";
// A member logged in without the member screen's form (the console's login), the session holding the
// member (no object): a member screen whose login form shows leaves it as after a login of its own.
inline constexpr const char* kUserLoginSuccess = "UserLoginSuccess";
// The server took a new nickname and the session holds it (no object).
inline constexpr const char* kUploadUserSurnameSuccess = "uploadUserSurnameSuccess";

}  // namespace vorn::screens
