// The optional operations the shell sends to the screens it creates and to their containers. Each is a
// small interface: the shell sends an operation only when the receiver implements it (dynamic_cast), so
// a screen that does not answer is simply left alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Vornia_Foundation/Config/ControllerInfo.h"
#include "Platform/UI/Image.h"

namespace vorn::platform {
class ViewController;
}  // namespace vorn::platform

namespace vorn {

class ControllerInfoReceiver {
  public:
    virtual ~ControllerInfoReceiver() = default;
    virtual void setControllerInfo(const ControllerInfo& info) = 0;
};

// The container a screen lives in (tab-bar container, home container or drawer home). Held weakly by
// the screen: the container owns the screen's stack.
class ContainerReceiver {
  public:
    virtual ~ContainerReceiver() = default;
    virtual void setContainer(const std::shared_ptr<platform::ViewController>& container) = 0;
};

// What the home templates tell a screen they show.
class HomePageReceiver {
  public:
    virtual ~HomePageReceiver() = default;
    virtual void setHomePage(bool homePage) = 0;
    virtual void willShowNavigationBar(bool shows) = 0;
    virtual void setViewControllerPushType(int pushType) = 0;
    virtual void setCustomViewControllers(const ControllerInfoList& entries) = 0;
};

// The member centre's presentation mode: 1 the login prompt presented modally, 0 the member tab.
class PresentModelReceiver {
  public:
    virtual ~PresentModelReceiver() = default;
    virtual void setPresentModel(int mode) = 0;
};

// A screen handed the record it shows before it is shown (a category, an article), as the server sent it.
class DataInfoReceiver {
  public:
    virtual ~DataInfoReceiver() = default;
    virtual void setDataInfo(const platform::Dictionary& record) = 0;
};

// The QR-code page of the home links, handed the whole link reply (the addresses and their QR codes).
class LinkInfoReceiver {
  public:
    virtual ~LinkInfoReceiver() = default;
    virtual void setLinkInfo(const platform::Dictionary& links) = 0;
};

// The comment screens, handed the id of the article or product whose comments they show.
class ContentIdReceiver {
  public:
    virtual ~ContentIdReceiver() = default;
    virtual void configureContentId(const std::string& contentId) = 0;
};

// The report screens, handed the reported item's id and the reporting member's id.
class ReportReceiver {
  public:
    virtual ~ReportReceiver() = default;
    virtual void setCommentId(const std::string& commentId) = 0;
    virtual void setMemberId(const std::string& memberId) = 0;
};

// A picture page, handed its pictures (dictionaries with "pictureURL" and, optionally, "title").
class DataResourceReceiver {
  public:
    virtual ~DataResourceReceiver() = default;
    virtual void setDataResource(const platform::Dictionary& pictures) = 0;
};

// What a share shows and sends: the title, the text, the picture (may be none) and the parameters the
// sharers read ("type", "scene").
struct ShareItem {
    std::string title;
    std::string body;
    platform::ImagePtr image;
    platform::Dictionary params = platform::Dictionary::object();
};

// A sharer of the share kit, created by class name: handed the title, text and picture, then asked to
// share with the item's parameters.
class SharerReceiver {
  public:
    virtual ~SharerReceiver() = default;
    virtual void share(const platform::Dictionary& params) = 0;
};

// The share menu, opened by class name over the sharing screen and handed the item first.
class ShareItemReceiver {
  public:
    virtual ~ShareItemReceiver() = default;
    virtual void setShareItem(const ShareItem& item) = 0;
};

// A screen the shell presents outside the tab bar (a message list opened for a push) is told "hide" and
// lays its content out without the tab bar's margin.
class HideTabBarReceiver {
  public:
    virtual ~HideTabBarReceiver() = default;
    virtual void setHideTabBar(const std::string& hide) = 0;
};

// A picker row drawn as the chosen one or not.
class CellStatusReceiver {
  public:
    virtual ~CellStatusReceiver() = default;
    virtual void configureCellStatus(bool chosen) = 0;
};

// A place picker opened on the way to a form rather than the merchant list.
class FromSingleOrderFlexiFormReceiver {
  public:
    virtual ~FromSingleOrderFlexiFormReceiver() = default;
    virtual void setFromSingleOrderFlexiForm(bool fromForm) = 0;
};

// The form screen opened from a shop's detail, handed the shop's name before it is shown: its shop fields
// start filled with it.
class ShopNameReceiver {
  public:
    virtual ~ShopNameReceiver() = default;
    virtual void setShopName(const std::string& shopName) = 0;
};

// A screen that searches for a keyword handed to it before it is shown (the search result pages).
class KeyWordReceiver {
  public:
    virtual ~KeyWordReceiver() = default;
    virtual void setKeyWord(const std::string& keyword) = 0;
};

// The driving-route screen: the two ends of the route and the record of the place it leads to, handed
// over by the screen that opens it.
class RouteEndsReceiver {
  public:
    virtual ~RouteEndsReceiver() = default;
    virtual void setStartLatitude(double latitude) = 0;
    virtual void setStartLongitude(double longitude) = 0;
    virtual void setEndLatitude(double latitude) = 0;
    virtual void setEndLongitude(double longitude) = 0;
    virtual void setDataInfo(const platform::Dictionary& record) = 0;
};

// A container that shows its logo while its root screen is visible and a title over pushed screens.
class TitleContainer {
  public:
    virtual ~TitleContainer() = default;
    virtual void willShowTitle(bool showTitle) = 0;
    virtual void setNavigationBarTitle(const std::string& title) = 0;
};

// A container with a tab bar that screens may hide (true hides, false shows).
class TabBarHidingContainer {
  public:
    virtual ~TabBarHidingContainer() = default;
    virtual void hideTabBar(bool hide) = 0;
    virtual void hideCustomTabBar(bool hide) = 0;
    virtual void hideTabBarWithoutAnimation(bool hide) = 0;
};

// A container that can bring one of its tabs to the front (the "More" pages select their own tab).
class TabSelectingContainer {
  public:
    virtual ~TabSelectingContainer() = default;
    virtual void selectTabBarByIndex(int index) = 0;
};

// The contract of a home screen that acts as the root container itself (home template 2).
class HomeContainerScreen {
  public:
    virtual ~HomeContainerScreen() = default;
    virtual void setViewControllers(const std::vector<std::shared_ptr<platform::ViewController>>& stacks) = 0;
};
class GravityReceiver {
  public:
    virtual ~GravityReceiver() = default;
    virtual void setGravity(int gravity) = 0;
};
class DisplayReceiver {
  public:
    virtual ~DisplayReceiver() = default;
    virtual void setDisplay() = 0;
};
class NavigationViewReceiver {
  public:
    virtual ~NavigationViewReceiver() = default;
    virtual void initNavigationView() = 0;
};

}  // namespace vorn
