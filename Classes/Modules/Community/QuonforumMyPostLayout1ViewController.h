// The forum topics the logged-in member wrote, page by page; a row opens its topic, and a swipe deletes
// it on the server after the member confirmed. Without a member in the session nothing is asked: the
// server would list everyone's topics. The member centre opens it; it loads when its view loads and
// after each change the member makes, not when it comes back into view.
#pragma once

#include "Classes/Modules/Community/ForumPagedList.h"

namespace vorn::community {

class QuonforumMyPostLayout1ViewController : public ForumPagedList {
  public:
    QuonforumMyPostLayout1ViewController();

    void initView() override;
    // Asks for the deletion of the topic; a confirmed deletion loads page 1 again.
    void deletePost(const std::string& topicId);

    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;
    void commitEditingStyle(VornSimpleTableView& tableView, platform::TableViewCellEditingStyle style,
                            int index) override;

    void viewDidLoad() override;

  protected:
    const char* pageAction() const override;
    std::optional<platform::Dictionary> pageParameters() const override;
};

}  // namespace vorn::community
