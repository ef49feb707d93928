// The product list's search page: the typed word becomes the list's product-name keyword (a blank field
// clears it) and the page goes back to the list.
#pragma once

#include "Classes/Screens/SearchWordScreen.h"

namespace vorn::product {

class QuonProductSearchLayout1ViewController : public screens::SearchWordScreen {
  public:
    QuonProductSearchLayout1ViewController();

  protected:
    void handOver(const std::optional<std::string>& word) override;
    const char* listClassName() const override { return "QuonProductListLayout1ViewController"; }
};

}  // namespace vorn::product
