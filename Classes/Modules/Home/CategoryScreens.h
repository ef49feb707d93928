// The two levels of product categories. The first level lists the top categories and opens the second
// for a category's code; the second lists that category's children and opens the product filter with
// the chosen record. Both send the product-list tab's id, whoever opens them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Modules/Home/CategoryGridViewController.h"

namespace vorn {

class CategoryLevel1Layout1ViewController : public CategoryGridViewController {
  public:
    static constexpr const char* kAction = "tabs_getPhotoInfoTabCategory.action";
    static constexpr int kTagBase = 2000;

    CategoryLevel1Layout1ViewController();

    // Asks again on coming into view while nothing is listed (and no request is on its way).
    void viewWillAppear(bool animated) override;

  protected:
    std::shared_ptr<platform::ViewController> nextScreen(const platform::Dictionary& category) const override;
};

class CategoryLevel2Layout1ViewController : public CategoryGridViewController {
  public:
    static constexpr const char* kAction = "tabs_getPhotoInfoTabCategoryFromL1toL2.action";
    static constexpr int kTagBase = 1000;

    CategoryLevel2Layout1ViewController();

    // The first-level category whose children are listed; set before the screen shows.
    void setCodeString(std::string code) { codeString_ = std::move(code); }
    const std::optional<std::string>& codeString() const { return codeString_; }

  protected:
    void addParameters(platform::Dictionary& params) const override;
    std::shared_ptr<platform::ViewController> nextScreen(const platform::Dictionary& category) const override;

  private:
    std::optional<std::string> codeString_;
};

}  // namespace vorn
