// The home page of layout 15: one long scrolling page with, under the advertisement pager, the four
// information entries, a strip of links to the business's pages, the product categories, a grid of up
// to twelve product cards, up to five branch rows and a self-playing strip of advertised products. It
// asks for the links once the home reply has come and is built when both have answered.
#pragma once

#include <memory>
#include <optional>

#include "Classes/Modules/Home/HomePageViewController.h"
#include "Classes/Modules/Home/Home_PageLayout15Sections.h"
#include "Classes/Modules/Home/Home_PageLayout15View.h"
#include "Classes/Widgets/HomePage15GalleryDisplayView.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn {

class Home_PageLayout15ViewController : public HomePageViewController,
                                        public HomePage15GalleryDisplayViewDelegate {
  public:
    static constexpr const char* kLinkAction = "tabs_getAppAddressLink.action";

    Home_PageLayout15ViewController();
    ~Home_PageLayout15ViewController() override;

    void initView();
    // Sends the request for the link strip.
    void getAddressLink();
    // Builds every section from the kept replies, in page order.
    void initViewByData();
    void initInformations();
    void initLinkView();
    void initProductMenu();
    void initRollView();
    void initShopListView();
    void loadAdvertiseProduct();

    // --- Taps ----------------------------------------------------------------------------------------
    void infoButAction(const platform::Button& sender);
    void linkButtonAction(const platform::Button& sender);
    void productMenuAction(const platform::Button& sender);
    void moreProductAction(const platform::Button& sender);
    void productListAction(const platform::Button& sender);
    void shopListAction(const platform::Button& sender);
    using HomePageViewController::didChoose;
    // An advertised product was tapped.
    void didChoose(HomePage15GalleryDisplayView& strip, std::int64_t index) override;
    // "ClickTab": a tap on the first tab returns the page to its root.
    void homePageWillDisappear(const platform::Notification& notification);

    const Home_PageLayout15View& page() const { return *page_; }
    const std::shared_ptr<platform::View>& rollView() const { return rollView_; }
    const std::shared_ptr<platform::View>& shopListView() const { return shopListView_; }
    const std::shared_ptr<HomePage15GalleryDisplayView>& bottomGalleryView() const {
        return bottomGalleryView_;
    }
    const std::optional<platform::Dictionary>& addressInfo() const { return addressInfo_; }
    // The buttons of the link strip's four entries as last built (html5, micro site, web site, QR codes).
    const std::vector<std::shared_ptr<platform::Button>>& linkButtons() const { return linkButtons_; }

    void loadView() override;
    void viewDidLoad() override;

  protected:
    void fillPage() override { initViewByData(); }
    // The page waits for the link reply before it is built.
    void homePageDidArrive(const platform::Dictionary& reply) override;

  private:
    void wireButtons();
    void linkDidArrive(const platform::Dictionary& reply);
    void linkDidFail();
    void endPage();
    // Takes the shown section off the page; the new one, when there is one, takes its place.
    void replaceSection(std::shared_ptr<platform::View>& shown, std::optional<home::MadeSection> section,
                        void (Home_PageLayout15ViewController::*action)(const platform::Button&));

    std::unique_ptr<Home_PageLayout15View> page_;
    std::shared_ptr<platform::View> rollView_;
    std::shared_ptr<platform::View> shopListView_;
    std::shared_ptr<HomePage15GalleryDisplayView> bottomGalleryView_;
    std::vector<std::shared_ptr<platform::Button>> linkButtons_;
    // Built once, moved at every build: the lines above and below the information entries, and the one
    // that stands where a hidden link strip would begin.
    std::shared_ptr<platform::View> infoTopLine_;
    std::shared_ptr<platform::View> infoBottomLine_;
    std::shared_ptr<platform::View> hiddenLinkLine_;
    std::optional<platform::Dictionary> addressInfo_;
    platform::Dictionary informationsSouce_ = platform::Dictionary::array();
    platform::Dictionary productSource_ = platform::Dictionary::array();
    platform::Dictionary productList_ = platform::Dictionary::array();
    platform::Dictionary branchInfoList_ = platform::Dictionary::array();
    platform::Dictionary advertiseProductsSource_ = platform::Dictionary::array();
    platform::NotificationObservations clickTabObservation_;
};

}  // namespace vorn
