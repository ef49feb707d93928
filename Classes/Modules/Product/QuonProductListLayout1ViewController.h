// The product module's list: the business's products page by page, by category (with the home page's
// big category and the product search's keyword) or, once the product filter chose attribute values,
// by those values. A row opens the product's detail, and its cart button puts the product in the cart.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Screens/ProductScreenOperations.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

namespace vorn::product {

class QuonProductListLayout1ViewController : public screens::PagedListScreen,
                                             public QuonProductListCellDelegate,
                                             public BigCodeReceiver,
                                             public HideSearchViewReceiver,
                                             public FilterParametersReceiver,
                                             public DataInfoReceiver {
  public:
    static constexpr double kSearchBarHeight = 44;

    QuonProductListLayout1ViewController();
    ~QuonProductListLayout1ViewController() override;

    // --- What openers hand it ---------------------------------------------------------------------
    void setBigCode(const std::string& code) override { bigCode_ = code; }
    void setHideSearchView(bool hide) override { hideSearchView_ = hide; }
    void setParmas(const platform::Dictionary& parameters) override { parmas_ = parameters; }
    // A category whose "code" narrows the category request.
    void setDataInfo(const platform::Dictionary& category) override { dataInfo_ = category; }

    bool isFiltrate() const { return isFiltrate_; }
    const platform::Dictionary& filtrateData() const { return filtrateData_; }
    const std::optional<std::string>& productName() const { return productName_; }
    bool hideSearchView() const { return hideSearchView_; }

    // --- Loads ------------------------------------------------------------------------------------
    // The category request: page 1 afresh (refresh) or the next page; leaves filter mode.
    void initPhotoInfoTabData(bool refresh);
    // The attribute request with the filter parameters; enters filter mode.
    void refreshByFiltrate(bool refresh);
    // The product search's keyword (none for a blank one): the list reloads when next shown.
    void getKeyWord(const std::optional<std::string>& keyword);
    // The product filter's parameters: the list reloads at once in filter mode.
    void configureRefreshData(const platform::Dictionary& filter);

    // --- Actions ----------------------------------------------------------------------------------
    void searchButtonAction();
    void flterButtonAction();
    // The shortcut to a mall screen; the list itself asks only for 1, the cart.
    void jumpTo(int shortcut);
    void addToCart(VornBaseTableViewCell& cell, const platform::Dictionary& product) override;

    // --- The list widget's delegate ---------------------------------------------------------------
    void initData(bool fresh) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;

    // --- Outlets ----------------------------------------------------------------------------------
    platform::View& searchView() const { return *searchView_; }
    platform::Button& searchButton() const { return *searchButton_; }
    platform::Button& filterButton() const { return *filterButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  private:
    void buildSearchBar(platform::View& root);
    void initView() override;
    std::string tabId() const;
    platform::Dictionary categoryParameters() const;
    void didLoadPage(bool refresh, platform::Dictionary&& reply);
    bool showStoredPage();
    void didFailFilter();

    std::optional<std::string> productName_;
    std::optional<std::string> bigCode_;
    std::optional<platform::Dictionary> dataInfo_;
    std::optional<platform::Dictionary> parmas_;
    bool hideSearchView_ = false;
    bool isFiltrate_ = false;
    bool refreshData_ = false;
    platform::Dictionary filtrateData_ = platform::Dictionary::object();

    std::shared_ptr<platform::View> searchView_;
    std::shared_ptr<platform::View> searchBgView_;
    std::shared_ptr<platform::Label> searchLabel_;
    std::shared_ptr<platform::Button> searchButton_;
    std::shared_ptr<platform::Button> filterButton_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::product
