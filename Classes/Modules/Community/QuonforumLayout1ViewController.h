// The forum's entry screen: its sections page by page; a section opens its topics. It loads page 1
// when it first shows, and again when it comes back into view after a topic or a reply was posted
// anywhere in the forum.
#pragma once

#include <string>

#include "Classes/Modules/Community/ForumPagedList.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::community {

class QuonforumLayout1ViewController : public ForumPagedList {
  public:
    // "update" once a new topic was posted, empty again at the next load.
    const std::string& isUpdate() const { return isUpdate_; }
    bool quonforum1IsChange() const { return quonforum1IsChange_; }

    void initView() override;
    void initData(bool fresh) override;
    void changeStatus() { isUpdate_ = "update"; }
    void changeQuonforum1() { quonforum1IsChange_ = true; }

    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  protected:
    const char* pageAction() const override;
    std::optional<platform::Dictionary> pageParameters() const override;

  private:
    std::string isUpdate_;
    bool quonforum1IsChange_ = false;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::community
