// What the forum's paged lists share (the sections, a section's topics, the member's own topics): pages
// of one action appended as they come, without merging by id; every good page kept in the response cache
// as page 1 under the forum tab's id (a fresh load first forgets the earlier ones) and never read back;
// a failure keeps the rows, and an empty list whose page could not be fetched says the network failed
// rather than that there is nothing. A pull or a next page is ignored while a load runs.
#pragma once

#include <optional>
#include <string>

#include "Classes/Screens/PagedListScreen.h"

namespace vorn::community {

class ForumPagedList : public screens::PagedListScreen {
  public:
    ForumPagedList();

    // The list between the bars; the bar below counts only under the home layouts that keep it.
    void initView() override;
    void initData(bool fresh) override;
    // The no-data panel shows exactly while there are no rows: with the network's failure when the last
    // page could not be fetched, else with `emptyListText`.
    void refreshData() override;

    // The last reply's page fields (its records are the rows); JSON null after a reply that was no JSON.
    const platform::Dictionary& forumDataInfo() const { return forumDataInfo_; }

  protected:
    virtual const char* pageAction() const = 0;
    // The request's parameters besides the page number; none sends no request.
    virtual std::optional<platform::Dictionary> pageParameters() const = 0;
    // The key of the stored pages: the forum tab's id (none outside a tab, and nothing is stored).
    std::string cacheKey() const;
    // What the panel over an empty list says: "NO_DATA_STRING".
    virtual std::string emptyListText() const;

  private:
    void takeForumPage(bool fresh, platform::Dictionary&& reply);
    // `fetchFailed`: the request was sent and failed (not a list that asks for nothing).
    void failForumPage(bool fetchFailed);

    platform::Dictionary forumDataInfo_;
    bool lastFetchFailed_ = false;
};

}  // namespace vorn::community
