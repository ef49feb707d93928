// The three result pages of the home search: information, shops and products. The product page also
// puts a found product in the cart and leads to the cart and to the product categories.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "Classes/Modules/Home/HomeSearchResultsViewController.h"
#include "Classes/Screens/ProductScreenOperations.h"

namespace vorn {

class Home_PageLayout14SearchInfoViewController : public HomeSearchResultsViewController {
  public:
    Home_PageLayout14SearchInfoViewController();

  protected:
    ControllerInfo moduleEntry() const override;
    void openDetail(const platform::Dictionary& row) override;
};

class Home_PageLayout14SearchShopViewController : public HomeSearchResultsViewController {
  public:
    Home_PageLayout14SearchShopViewController();

  protected:
    ControllerInfo moduleEntry() const override;
    void openDetail(const platform::Dictionary& row) override;
};

class Home_PageLayout14SearchProductViewController : public HomeSearchResultsViewController,
                                                     public DataInfoReceiver,
                                                     public QuonProductListCellDelegate {
  public:
    Home_PageLayout14SearchProductViewController();

    // A category whose "code" narrows the search (the search page gives none).
    void setDataInfo(const platform::Dictionary& category) override { dataInfo_ = category; }
    // The last page number sent and answered; 0 before any.
    std::int64_t currentIndex() const { return currentIndex_; }

    // A product row's cart button: the product goes to the cart, and the user may go there.
    void addToCart(VornBaseTableViewCell& cell, const platform::Dictionary& product) override;
    // 1 opens the cart.
    void jumpTo(int destination);
    // Opens the first level of the product categories.
    void flterButtonAction();

    void viewDidLoad() override;

  protected:
    ControllerInfo moduleEntry() const override;
    void openDetail(const platform::Dictionary& row) override;
    void addParameters(platform::Dictionary& params) const override;
    std::int64_t pageToSend() const override { return currentIndex_ + 1; }
    void pageWasAnswered(std::int64_t sentPage) override { currentIndex_ = sentPage; }
    void willRefresh() override { currentIndex_ = 0; }
    void prepareCell(VornBaseTableViewCell& cell) override;
    double listHeight() const override;

  private:
    std::optional<platform::Dictionary> dataInfo_;
    std::int64_t currentIndex_ = 0;
};

}  // namespace vorn
