// The merchant list's search page: the typed word narrows the list to branch names (a blank field brings
// back every branch) and the page goes back to the list.
#pragma once

#include "Classes/Screens/SearchWordScreen.h"

namespace vorn::merchant {

class QuonAbout_MerchantLayout1SearchViewController : public screens::SearchWordScreen {
  public:
    QuonAbout_MerchantLayout1SearchViewController();

  protected:
    void handOver(const std::optional<std::string>& word) override;
    const char* listClassName() const override;
};

}  // namespace vorn::merchant
