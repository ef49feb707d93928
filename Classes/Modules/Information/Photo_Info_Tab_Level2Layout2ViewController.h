// The second form of the information module: a scrolling bar of categories over the paged articles of
// the chosen one. Every category keeps its own pages, list and widget (built when the category is first
// shown), so coming back to a category shows its list as it stood and asks for the page after it.
//
// A page reply is applied only to the category it was asked for: categories rebuilt since (a refresh,
// a new category list) make it stale, and so does a newer page request of the same category.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Screens/LatestRequest.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Screens/VornScrollTabBar.h"
#include "Classes/Widgets/VornSimpleTableView.h"
#include "Platform/UI/ActivityIndicatorView.h"

namespace vorn::information {

class Photo_Info_Tab_Level2Layout2ViewController : public VornPageViewController,
                                                   public VornSimpleTableViewDelegate,
                                                   public VornScrollTabBarDelegate {
  public:
    static constexpr double kRowHeight = 91;

    ~Photo_Info_Tab_Level2Layout2ViewController() override;

    void initCatagoryData();
    void initPhotoInfoTabData(std::size_t index);
    void refreshData();

    void scrollTabBar(VornScrollTabBar& bar, int index) override;

    platform::Dictionary* arrayOfTableView(VornSimpleTableView& tableView) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;
    void reloadDataOfTableView(VornSimpleTableView& tableView) override;
    void reloadMoreDataOfTableView(VornSimpleTableView& tableView) override;

    std::int64_t currentIndex() const { return currentIndex_; }
    // Per category, in the order of the categories.
    const std::vector<std::int64_t>& pageArray() const { return pageArray_; }
    const std::vector<std::int64_t>& pageCountArray() const { return pageCountArray_; }
    const std::vector<platform::Dictionary>& photoInfoTabDataSource() const {
        return photoInfoTabDataSource_;
    }
    // None for a category not shown yet.
    const std::vector<std::shared_ptr<VornSimpleTableView>>& photoInfoTabTableView() const {
        return photoInfoTabTableView_;
    }

    VornScrollTabBar& scrollTabBar() const { return *scrollTabBar_; }
    platform::ActivityIndicatorView& categoryLoadingView() const { return *categoryLoadingView_; }
    platform::View& contentView() const { return *contentView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  private:
    struct PageRequest {
        std::uint64_t categories;  // the category list it was asked under
        std::size_t index;
        screens::LatestRequest::Ticket ticket;
        std::int64_t page;
        std::string cacheKey;
    };

    void initView();
    void didLoadCategories(const platform::Dictionary& reply);
    void didFailCategories();
    void showCategories(const platform::Dictionary& list);
    void selectRememberedCategory();
    void initTableViews();
    // The category's widget, built now when it was not.
    VornSimpleTableView& widgetOf(std::size_t index);
    bool isCurrent(const PageRequest& request);
    void didLoadPage(const PageRequest& request, const platform::Dictionary& reply);
    void didFailPage(const PageRequest& request);
    void filterPageInfomation(const platform::Dictionary& reply, std::size_t index);
    void refreshTableData(std::size_t index, const platform::Dictionary& list);
    std::optional<std::size_t> indexOfWidget(const VornSimpleTableView& tableView) const;
    std::string tabIdOfEntry() const;
    void endCategoryLoad();

    std::int64_t currentIndex_ = 0;
    std::vector<std::int64_t> pageArray_;
    std::vector<std::int64_t> pageCountArray_;
    std::vector<platform::Dictionary> photoInfoTabDataSource_;
    std::vector<std::shared_ptr<VornSimpleTableView>> photoInfoTabTableView_;
    std::vector<screens::LatestRequest> pageRequests_;
    std::uint64_t categoriesShown_ = 0;
    screens::LatestRequest categoryRequests_;

    std::shared_ptr<VornScrollTabBar> scrollTabBar_;
    std::shared_ptr<platform::ActivityIndicatorView> categoryLoadingView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::ScrollView> topScrollView_;
};

}  // namespace vorn::information
