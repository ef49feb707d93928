// The information module's category list: one row per category of the module's articles, each opening
// the article list of its category. The categories come as one list (the widget never offers a further
// page, yet a load-more asks for the list again and merges it).
#pragma once

#include "Classes/Screens/PagedListScreen.h"

namespace vorn::information {

class QuonPhoto_H_Info_Tab_Level2Layout1ViewController : public screens::PagedListScreen {
  public:
    static constexpr double kRowHeight = 45;

    void initData(bool fresh) override;

    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;

    void viewDidLoad() override;

  private:
    void didLoad(bool fresh, const platform::Dictionary& reply);
    bool showStoredCategories();
};

}  // namespace vorn::information
