// The list widget of every paged list screen: a plain view owning a table, with a pull-to-refresh band
// above the first row, a load-more footer below the last, and a placeholder for an empty list. It asks
// its delegate for everything about the rows in plain row indexes.
//
// A pull released at 60 points or more refreshes (the prompt arms only beyond 60): the band stays open
// and the table takes no touches until the screen ends the refresh with reloadTableData (success) or
// stopRefreshData (failure). A drag released more than 60 points past the end asks for the next page
// unless the list is on its last page. The chat's message list and the picture grid are the same widget
// under another policy (ListWidgetPolicy, MessageVornSimpleTableView.h, VornImageTableView.h).
//
// The widget is created in a shared_ptr (its queued work holds it weakly). The inner table takes the
// widget's height whenever the widget is resized; until then it has the height given with setHeight.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Widgets/ListWidgetPolicy.h"
#include "Classes/Widgets/VornSimpleTableViewDelegate.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

namespace vorn {

class VornSimpleTableView : public platform::View,
                            private platform::TableViewDataSource,
                            private platform::TableViewDelegate {
  public:
    static constexpr double kBandAnimationSeconds = 0.3;

    explicit VornSimpleTableView(const platform::Rect& frame,
                                 ListWidgetPolicy policy = ListWidgetPolicy::pagedList());
    ~VornSimpleTableView() override;

    std::string_view kind() const override { return "VornSimpleTableView"; }

    // Not owned.
    void setDelegate(VornSimpleTableViewDelegate* delegate) { delegate_ = delegate; }
    VornSimpleTableViewDelegate* delegate() const { return delegate_; }

    void setHeight(int height);
    void enableReloadMore(bool enabled);
    void setEnableReload(bool enabled) { enableReload_ = enabled; }
    void setEnableEdit(bool enabled) { enableEdit_ = enabled; }
    void setEditText(std::string text) { editText_ = std::move(text); }
    void setHeaderTextColor(const platform::Color& color);
    void setFooterTextColor(const platform::Color& color);
    void setHeaderUIActivityIndicatorViewStyle(platform::ActivityIndicatorStyle style);
    void setPlaceHolder(std::string text);
    void setPlaceHolderTextColor(const platform::Color& color);
    void showPlaceHolder(bool shows);

    void setPageInfo(std::int64_t current, std::int64_t total);
    // The current page is at or beyond the total (so a list that never stored its counters is).
    bool isLastPage() const;

    // Any thread: the table reloads on the main loop, then (while pull-to-refresh is on) the refresh
    // ends. Neither waits.
    void reloadTableData();
    // The same, for rows whose items before `firstChangedItem` are as they were (a further page merged
    // in): only the rows from that item's on are laid out and asked again.
    void reloadTableDataFrom(std::size_t firstChangedItem);
    // Any thread: ends the refresh on the main loop without reloading (while pull-to-refresh is on).
    void stopRefreshData();
    std::shared_ptr<platform::TableViewCell> dequeueReusableCellWithIdentifier(std::string_view identifier);

    platform::TableView& dataTableView() { return *dataTableView_; }

    bool hasNextPage() const { return hasNextPage_; }
    void setHasNextPage(bool hasNextPage) { hasNextPage_ = hasNextPage; }
    std::int64_t currentPage() const { return currentPage_; }
    void setCurrentPage(std::int64_t page) { currentPage_ = page; }
    std::int64_t totalPage() const { return totalPage_; }
    void setTotalPage(std::int64_t pages) { totalPage_ = pages; }
    double tableHeight() const { return tableHeight_; }
    void setTableHeight(double height) { tableHeight_ = height; }
    bool enableReload() const { return enableReload_; }
    bool enableDraggingMore() const { return enableDraggingMore_; }
    bool enableEdit() const { return enableEdit_; }
    bool isDragging() const { return isDragging_; }
    bool isDraggingMore() const { return isDraggingMore_; }
    const std::string& updateDateString() const { return updateDateString_; }

    // The band, the footer and the placeholder, as a person sees them.
    platform::View& refreshHeaderView() { return *refreshHeaderView_; }
    platform::Label& refreshLabel() { return *refreshLabel_; }
    platform::Label& refreshTimeLabel() { return *refreshTimeLabel_; }
    platform::ImageView& arrowImageView() { return *arrowImageView_; }
    platform::ActivityIndicatorView& loadingView() { return *loadingView_; }
    platform::View& refreshFooterView() { return *refreshFooterView_; }
    platform::Label& moreRefreshLabel() { return *moreRefreshLabel_; }
    platform::ImageView& moreArrowImageView() { return *moreArrowImageView_; }
    platform::ActivityIndicatorView& moreLoadingView() { return *moreLoadingView_; }
    platform::Label& noDataLabel() { return *noDataLabel_; }

    void layoutSubviews() override;

  private:
    void initializeWithFrame(const platform::Rect& frame);
    void buildHeader();
    void buildFooter();
    void setTableHeightKeepingOrigin(double height);
    // Queues `work` on the main loop for as long as the widget lives.
    void queue(void (VornSimpleTableView::*work)());
    void reloadFromRow(int firstRow);

    void startReloading();
    void endReloading();
    void pullToRefresh(bool armed);
    void pullToRefreshMore(bool armed);
    // A load ended: the footer rests with its prompt and the offset comes back inside the edges.
    void settleAfterLoad();
    void trackDragPastTheEnd(double offset);
    bool mayLoadMore() const;

    // The inner table's data source and delegate.
    int numberOfRows(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& tableView,
                                                        platform::IndexPath indexPath) override;
    std::optional<double> heightForRow(platform::TableView& tableView,
                                       platform::IndexPath indexPath) override;
    void didSelectRow(platform::TableView& tableView, platform::IndexPath indexPath) override;
    bool canEditRow(platform::TableView& tableView, platform::IndexPath indexPath) override;
    std::string titleForDeleteConfirmationButton(platform::TableView& tableView,
                                                 platform::IndexPath indexPath) override;
    void commitEditingStyle(platform::TableView& tableView, platform::TableViewCellEditingStyle style,
                            platform::IndexPath indexPath) override;
    void willBeginDragging(platform::ScrollView& scrollView) override;
    void didScroll(platform::ScrollView& scrollView) override;
    void didEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

    const ListWidgetPolicy policy_;
    VornSimpleTableViewDelegate* delegate_ = nullptr;
    double tableHeight_ = 0;
    std::int64_t currentPage_ = 0;
    std::int64_t totalPage_ = 0;
    bool hasNextPage_ = false;
    bool enableReload_ = true;
    bool enableDraggingMore_ = false;
    bool enableEdit_ = false;
    std::optional<std::string> editText_;
    bool isDragging_ = false;
    bool isDraggingMore_ = false;
    std::string updateDateString_;

    std::shared_ptr<platform::TableView> dataTableView_;
    std::shared_ptr<platform::View> refreshHeaderView_;
    std::shared_ptr<platform::Label> refreshLabel_;
    std::shared_ptr<platform::Label> refreshTimeLabel_;
    std::shared_ptr<platform::ImageView> arrowImageView_;
    std::shared_ptr<platform::ActivityIndicatorView> loadingView_;
    std::shared_ptr<platform::View> refreshFooterView_;
    std::shared_ptr<platform::Label> moreRefreshLabel_;
    std::shared_ptr<platform::ImageView> moreArrowImageView_;
    std::shared_ptr<platform::ActivityIndicatorView> moreLoadingView_;
    std::shared_ptr<platform::Label> noDataLabel_;
};

}  // namespace vorn
