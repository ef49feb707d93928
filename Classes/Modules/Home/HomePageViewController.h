// What the three home page layouts share: the request for the project's home page with its stored copy
// for offline display, the advertisement pager and what a tap on it opens, the navigation-bar logo, and
// the pull-to-refresh header over the page's scroll view. Each layout lays out its own sections from
// the lists of the reply (fillPage).
#pragma once

#include <memory>
#include <string>

#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/VornPageControlGalleryDisplayView.h"
#include "Classes/Widgets/VornRefreshHeaderView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"

namespace vorn {

// How a layout asks for its home page and keeps the reply.
struct HomePageKind {
    const char* requestAction;
    // The action the stored copy is kept under (layouts 14 and 15 share one, whatever they send).
    const char* cacheAction;
    // Whether a failure with no stored copy alerts.
    bool alertsWithoutStoredCopy;
};

inline constexpr HomePageKind kHomePageLayout14{"tabs_getIndexDetail2.action", "tabs_getIndexDetail.action",
                                                true};
inline constexpr HomePageKind kHomePageLayout15 = kHomePageLayout14;
inline constexpr HomePageKind kHomePageLayout16{"tabs_getIndexDetail3.action", "tabs_getIndexDetail3.action",
                                                false};

class HomePageViewController : public VornPageViewController,
                               public VornPageControlGalleryDisplayViewDelegate,
                               public VornRefreshHeaderViewDelegate {
  public:
    static constexpr double kLogoWidth = 185;
    static constexpr double kLogoHeight = 40;

    ~HomePageViewController() override;

    // Sends the home-page request; sent once after the view is set up and again by every pull.
    void initData();
    // Feeds the pager with the advertisements that have a picture, or one placeholder picture.
    void initAdvertisement(const platform::Dictionary& advertisements);
    // The navigation-bar logo: the project's own, the skin's "logo_2.png" for "default" or
    // "skinLogo", none for an empty name.
    platform::ImagePtr getLogo() const override;

    const platform::Dictionary& homePageDataInfo() const { return homePageDataInfo_; }
    const platform::Dictionary& advertisementList() const { return advertisementList_; }
    const std::shared_ptr<VornPageControlGalleryDisplayView>& galleryView() const { return galleryView_; }
    const std::shared_ptr<VornRefreshHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
    const std::shared_ptr<platform::ImageView>& logoView() const { return logoView_; }
    // Shows (false) or hides (true) the logo on the navigation bar.
    void hideLogoView(bool hide);

    // The search strip's and the scan button's taps: the search page, the QR-code scan page.
    void searchAction();
    void goToScanAction();

    // The advertisement tap.
    void didChoose(VornPageControlGalleryDisplayView& view, std::int64_t index) override;
    void refreshHeaderViewWillRefreshData(VornRefreshHeaderView& header) override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  protected:
    explicit HomePageViewController(HomePageKind kind) : kind_(kind) {}

    // The one parameter of the home requests: the project's id.
    static platform::Dictionary projectParameters();
    // The key of the stored copy: the "TabId" of the controller-info dictionary.
    std::string cacheKey() const;
    // The height of the page between the bars: the whole view below the status bar for a home page that
    // stands alone, which shows neither.
    double pageHeight();
    // A list of the applied reply; an empty list when the key holds none.
    const platform::Dictionary& listOf(std::string_view key) const;

    // Lays out the page's sections from the applied reply.
    virtual void fillPage() = 0;
    // The page was filled and the load has ended (the stored copy, the pull and the progress are done).
    virtual void didFillPage() {}
    // The home page arrived: keep it, fill the page, store it and end the load.
    virtual void homePageDidArrive(const platform::Dictionary& reply);
    // The request failed, or answered with no home page: the stored copy, else (by kind) the alert.
    virtual void homePageDidFail();

    void keepHomePage(const platform::Dictionary& reply);
    // Replaces the stored copy under (action, cache key) by the reply.
    void storeReply(std::string_view action, const platform::Dictionary& reply) const;
    // The stored reply of (action, cache key); none when nothing is stored.
    std::optional<platform::Dictionary> storedReply(std::string_view action) const;
    // Ends the pull and clears the loading flag.
    void endRefreshing();

    // Made by the layout's view: the pager, then the header over the page's scroll view and the logo.
    void setGalleryView(std::shared_ptr<VornPageControlGalleryDisplayView> gallery);
    void makeRefreshHeader(const std::shared_ptr<platform::ScrollView>& scrollView);
    // The search strip's and the scan button's taps.
    void wireSearchAndScan(platform::Button& search, platform::Button& scan);
    // Puts the logo view on the navigation bar when there is a logo; the page then shows no title.
    void installLogoView();

  private:
    HomePageKind kind_;
    platform::Dictionary homePageDataInfo_ = platform::Dictionary::object();
    platform::Dictionary advertisementList_ = platform::Dictionary::array();
    std::shared_ptr<VornPageControlGalleryDisplayView> galleryView_;
    std::shared_ptr<VornRefreshHeaderView> refreshHeaderView_;
    std::shared_ptr<platform::ImageView> logoView_;
};

}  // namespace vorn
