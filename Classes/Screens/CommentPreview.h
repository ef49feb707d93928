// The latest comments under a detail screen's description (an article's, a product's): the first page of
// comments in a table, over a footer, inside a box laid out below the description. The screen keeps the
// comments in its data source and sends the request; the page is kept in the response cache and shown
// when a fresh load fails with nothing listed. The preview never loads a second page.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/Screens/QuonDiscussListCell.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"

namespace vorn::screens {

// Before a product's id in the key of its stored first page of comments (preview and full list alike),
// so that an article of the same id keeps its comments apart.
inline constexpr const char* kProductCommentsKeyPrefix = "product:";

class CommentPreview : private platform::TableViewDataSource, private platform::TableViewDelegate {
  public:
    static constexpr const char* kAction = "tabs_getCommentList.action";

    // Neither the screen nor the cells' delegate is owned: both are the screen showing the preview.
    CommentPreview(VornPageViewController& screen, QuonDiscussListCellDelegate* cells, double width,
                   double footerHeight);
    ~CommentPreview() override;
    CommentPreview(const CommentPreview&) = delete;
    CommentPreview& operator=(const CommentPreview&) = delete;

    // The box (hidden until there are comments), its table and the footer under the table.
    const std::shared_ptr<platform::View>& view() const { return box_; }
    platform::TableView& table() const { return *table_; }
    platform::View& footer() const { return *footer_; }

    // Asks for page 1 with `params`, kept under `cacheKey`; `done` runs once the rows are in place,
    // whether the load succeeded or not.
    void load(bool fresh, platform::Dictionary params, const std::string& cacheKey,
              std::function<void()> done);
    // The box under `above` in `page` and the page's content down to it; without comments the box hides
    // and the content ends 3 points under `above`.
    void layOut(platform::ScrollView& page, const platform::View& above);

  private:
    void didLoad(const platform::Dictionary& reply, const std::string& cacheKey);
    void didFail(bool fresh, const std::string& cacheKey);
    void showPage(const platform::Dictionary& reply);

    int numberOfRows(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) override;
    std::optional<double> heightForRow(platform::TableView& tableView,
                                       platform::IndexPath indexPath) override;

    VornPageViewController& screen_;
    QuonDiscussListCellDelegate* cells_;
    std::shared_ptr<platform::View> box_;
    std::shared_ptr<platform::TableView> table_;
    std::shared_ptr<platform::View> footer_;
};

}  // namespace vorn::screens
