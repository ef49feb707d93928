// The topics of one forum section, page by page in the server's order; a topic opens its detail. It
// loads page 1 when it first shows, and again when it comes back into view after a reply was posted.
#pragma once

#include <string>

#include "Classes/Modules/Community/ForumPagedList.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::community {

class QuonforumLayout1ListViewController : public ForumPagedList {
  public:
    static constexpr const char* kNoTopicsText = "暂无帖子";

    const std::string& sectionId() const { return sectionId_; }
    void setSectionId(std::string sectionId) { sectionId_ = std::move(sectionId); }
    // "update" once a reply was posted, empty again at the next load.
    const std::string& isUpdate() const { return isUpdate_; }

    void initView() override;
    void initData(bool fresh) override;
    void refreshData() override;
    void changeUpdateStatus() { isUpdate_ = "update"; }

    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  protected:
    const char* pageAction() const override;
    std::optional<platform::Dictionary> pageParameters() const override;
    // Ends the editing of the new-topic form's fields.
    virtual void textViewResignFirstResponder() {}

  private:
    std::string sectionId_;
    std::string isUpdate_;
    platform::NotificationObservations observations_;
};

}  // namespace vorn::community
