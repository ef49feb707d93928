// The home page of layout 14: one long page that lays out, from the home reply, six product-category
// tiles, four information-category tiles, three advertised-product pictures by their slot, a roll of up
// to twelve products that turns a page every five seconds, and a banner of branches. Every tile, picture
// and branch opens a screen; a tap on any tab returns the home tab to this page.
#pragma once

#include <memory>
#include <vector>

#include "Classes/Modules/Home/HomePageViewController.h"
#include "Classes/Modules/Home/Home_PageLayout14View.h"
#include "Classes/Widgets/VornAdvertisingView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn {

class Home_PageLayout14ViewController : public HomePageViewController,
                                        public VornAdvertisingViewDelegate,
                                        public platform::ScrollViewDelegate {
  public:
    static constexpr double kRollSeconds = 5.0;
    static constexpr double kBannerHeight = 115;
    static constexpr double kBannerLeft = 8;
    static constexpr double kBannerWidth = 305;
    static constexpr double kGap = 8;

    Home_PageLayout14ViewController();
    ~Home_PageLayout14ViewController() override;

    void initView();
    void initInformations();
    void initProductMenu();
    void loadAdvertiseProduct();
    void initRollView();
    void initBranchInfoList();
    // The roll timer's step: the next page, back to the first after the last.
    void runTimePage();
    // The observer of "ClickTab".
    void homePageWillDisappear();

    // --- Taps ----------------------------------------------------------------------------------------
    void productAction(const platform::Button& sender);
    void infoAction(const platform::Button& sender);
    void rollAction(const platform::Button& sender);
    void advertiseProductAction(const platform::Button& sender);
    void showDisplayViewInfo(const platform::Dictionary& branch, std::int32_t viewTag) override;

    // Keeps the roll's page in step with a drag.
    void didScroll(platform::ScrollView& scrollView) override;

    const Home_PageLayout14View& page() const { return *page_; }
    const std::shared_ptr<VornAdvertisingButtonView>& advertistingView() const { return advertistingView_; }
    // The slots of the advertised products shown, in the order of the reply.
    const std::vector<int>& bigImageList() const { return bigImageList_; }
    int currentRollPage() const { return currentPage_; }

    void loadView() override;
    void viewDidLoad() override;
    // Shows the logo and sets the loading flag, which the next answer to the home request clears.
    void viewWillAppear(bool animated) override;

  protected:
    void fillPage() override;

  private:
    void wireButtons();
    void colourCategoryTiles();
    void showRollProduct(std::size_t index, const platform::Dictionary& product);
    // The product shown in the advertised slot; none when the slot shows nothing.
    const platform::Dictionary* productInSlot(int slot) const;
    // Places the banner 8 points below `above` and ends the page's content 8 points below the banner.
    void placeBannerBelow(const platform::View& above);
    std::size_t rollPageCount() const;

    std::unique_ptr<Home_PageLayout14View> page_;
    std::shared_ptr<VornAdvertisingButtonView> advertistingView_;
    std::shared_ptr<platform::Timer> rollTimer_;
    platform::NotificationObservations observations_;
    platform::Dictionary informationsSouce_ = platform::Dictionary::array();
    platform::Dictionary productSource_ = platform::Dictionary::array();
    platform::Dictionary advertiseProductsSource_ = platform::Dictionary::array();
    platform::Dictionary productList_ = platform::Dictionary::array();
    platform::Dictionary branchInfoList_ = platform::Dictionary::array();
    std::vector<int> bigImageList_;
    int currentPage_ = 0;
};

}  // namespace vorn
