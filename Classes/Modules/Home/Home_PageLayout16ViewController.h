// The home page of layout 16: under the advertisement pager, the search area and eight category tiles,
// it lays out from the home reply up to five hot products, a self-turning roll of up to three advertised
// products, the recommended branches, a banner of branches and the other products two per row. Every
// tile, product and branch opens a screen of another module.
#pragma once

#include <memory>
#include <optional>

#include "Classes/Modules/Home/HomePageViewController.h"
#include "Classes/Modules/Home/Home_PageLayout16View.h"
#include "Classes/Modules/Home/Home_PageLayout16ViewCell.h"
#include "Classes/Widgets/VornAdvertisingView.h"
#include "Platform/Foundation/RunLoop.h"

namespace vorn {

class Home_PageLayout16ViewController : public HomePageViewController,
                                        public VornAdvertisingViewDelegate,
                                        public Home_PageLayout16ViewCellDelegate,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
  public:
    static constexpr double kRollSeconds = 5.0;
    static constexpr double kRollHeight = 115;
    static constexpr double kBannerHeight = 115;
    static constexpr double kHotProductHeight = 270;
    static constexpr double kMerchantRowHeight = 91;
    // The roll shows the first three advertised products, its dots count as many.
    static constexpr std::size_t kMostRollPages = 3;
    static constexpr std::size_t kMostMerchants = 5;
    // Six pairs and one product alone: the first thirteen products.
    static constexpr std::size_t kMostProducts = 13;

    Home_PageLayout16ViewController();
    ~Home_PageLayout16ViewController() override;

    void initView();
    void initHotProduct();
    void loadAdvertiseProduct();
    void initProductMenu();
    void initBranchInfoList();
    // Forms the product rows, reloads both lists and lays out every section below the category menu.
    void reloadDatalist();
    // The roll timer's step.
    void runTimePage();

    // --- Taps ----------------------------------------------------------------------------------------
    void productAction(const platform::Button& sender);
    void hotProductAction(const platform::Button& sender);
    void advertiseProductAction(const platform::Button& sender);
    void moreMerchantAction();
    void row(Home_PageLayout16ViewCell& cell, std::int64_t row, std::int64_t item,
             std::int64_t index) override;
    void showDisplayViewInfo(const platform::Dictionary& branch, std::int32_t viewTag) override;

    // --- The two lists (told apart by their tags) and the roll --------------------------------------
    int numberOfRows(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) override;
    std::optional<double> heightForRow(platform::TableView& tableView,
                                       platform::IndexPath indexPath) override;
    std::shared_ptr<platform::View> viewForHeader(platform::TableView& tableView, int section) override;
    std::optional<double> heightForHeader(platform::TableView& tableView, int section) override;
    void didSelectRow(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didScroll(platform::ScrollView& scrollView) override;

    const Home_PageLayout16View& page() const { return *page_; }
    const std::shared_ptr<platform::ScrollView>& rollScrollView() const { return rollScrollView_; }
    const std::shared_ptr<VornAdvertisingView>& advertistingView() const { return advertistingView_; }
    const platform::Dictionary& datalistInDataSource() const { return datalistInDataSource_; }
    int currentRollPage() const { return currentPage_; }
    int merchantCount() const { return merchantCount_; }

    void loadView() override;
    void viewDidLoad() override;
    // Shows the logo and sets the loading flag, which the next answer to the home request clears.
    void viewWillAppear(bool animated) override;

  protected:
    void fillPage() override;
    void didFillPage() override { reloadDatalist(); }

  private:
    void wireButtons();
    void showTile(std::size_t tile, const platform::Dictionary& category, bool labelledMore);
    std::size_t rollPageCount() const;
    std::shared_ptr<platform::View> sectionHeader(const platform::TableView& tableView) const;

    std::unique_ptr<Home_PageLayout16View> page_;
    std::shared_ptr<platform::ScrollView> rollScrollView_;
    std::vector<std::shared_ptr<platform::View>> rollPages_;
    std::shared_ptr<VornAdvertisingView> advertistingView_;
    std::shared_ptr<platform::Timer> rollTimer_;
    platform::Dictionary hotSaleList_ = platform::Dictionary::array();
    platform::Dictionary advertiseProductsSource_ = platform::Dictionary::array();
    platform::Dictionary productSource_ = platform::Dictionary::array();
    platform::Dictionary productList_ = platform::Dictionary::array();
    platform::Dictionary branchInfoList_ = platform::Dictionary::array();
    platform::Dictionary recommendBranchInfoList_ = platform::Dictionary::array();
    platform::Dictionary datalistInDataSource_ = platform::Dictionary::array();
    int currentPage_ = 0;
    int merchantCount_ = 0;
};

}  // namespace vorn
