// What the screens that lead to products hand the product screens, and the product row's cart button.
// As with every optional operation, an operation is sent only when the receiver implements it.
#pragma once

#include <string>
#include <vector>

#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Vornia_Foundation/Storage/Records/VornCartItem.h"
#include "Platform/Foundation/Value.h"

namespace vorn {

// The product detail: the id of the product to show.
class ProductIdReceiver {
  public:
    virtual ~ProductIdReceiver() = default;
    virtual void setProductId(const std::string& productId) = 0;
};

// The product list of a category: the category's code, sent as its big-category parameter.
class BigCodeReceiver {
  public:
    virtual ~BigCodeReceiver() = default;
    virtual void setBigCode(const std::string& code) = 0;
};

// The product list: true hides its search bar.
class HideSearchViewReceiver {
  public:
    virtual ~HideSearchViewReceiver() = default;
    virtual void setHideSearchView(bool hide) = 0;
};

// The product list: the filter parameters its first load sends.
class FilterParametersReceiver {
  public:
    virtual ~FilterParametersReceiver() = default;
    virtual void setParmas(const platform::Dictionary& parameters) = 0;
};

// The product detail opened from a merchant: true hides the way to the merchant's shop.
class HideGoShopReceiver {
  public:
    virtual ~HideGoShopReceiver() = default;
    virtual void setHideGoShop(bool hide) = 0;
};

// The order form: the cart lines to order.
class OrderListReceiver {
  public:
    virtual ~OrderListReceiver() = default;
    virtual void setOrderList(const std::vector<VornCartItem>& lines) = 0;
};

// The product filter: the chosen category record.
class FilterDataReceiver {
  public:
    virtual ~FilterDataReceiver() = default;
    virtual void setData(const platform::Dictionary& category) = 0;
};

// The product row's cart button reports the row's record.
class QuonProductListCellDelegate {
  public:
    virtual ~QuonProductListCellDelegate() = default;
    virtual void addToCart(VornBaseTableViewCell& cell, const platform::Dictionary& product) = 0;
};

// A product row that reports its cart button (not owned: the list's screen).
class ProductListCellDelegateReceiver {
  public:
    virtual ~ProductListCellDelegateReceiver() = default;
    virtual void setDelegate(QuonProductListCellDelegate* delegate) = 0;
};

}  // namespace vorn
