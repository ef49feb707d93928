// What the board and the member's own posts share: the pages of "mctab_searchPhotoInfo.action" with the
// first page kept in the response cache under a key of the list's own (offline, a list shows only its
// own stored page), rows of the post cell 91 points high, and a row that opens the post's detail. Only
// the newest page request is applied, so a reply for a type or a search the member has since left never
// replaces the rows of the current one.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "Classes/Screens/PagedListScreen.h"

namespace vorn::supplydemand {

class PostPagedList : public screens::PagedListScreen {
  public:
    void initView() override;
    void initData(bool fresh) override;

    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& tableView, int index) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;

  protected:
    // The request's parameters besides the page number.
    virtual platform::Dictionary pageParameters() const = 0;
    // The key of the stored first page.
    virtual std::string cacheKey() const = 0;
    // A key made of the entry's TabId and what else picks the list's posts, so that each list shows
    // only its own stored page; the empty key (nothing stored) without a TabId.
    static std::string storedPageKey(const std::string& tabId, std::initializer_list<std::string_view> picks);
    // The title the detail of `post` gets.
    virtual std::string detailTitle(const platform::Dictionary& post) const = 0;

  private:
    // The stored-page key of the list whose rows are shown.
    std::string shownKey_;
};

}  // namespace vorn::supplydemand
