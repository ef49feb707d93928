// The result pages of the home search: a paged list of what the server finds for the keyword in the
// project's information, merchant or product module, with pull-to-refresh and load-more; a tap on a
// row opens the module's own detail screen. The three pages differ in the module searched, the
// request and the rows (SearchResultPages.h). Results are never stored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Screens/VornBaseTableViewCell.h"
#include "Classes/Screens/VornPageViewController.h"
#include "Classes/Widgets/VornSimpleTableView.h"

namespace vorn {

class HomeSearchResultsViewController : public VornPageViewController,
                                        public VornSimpleTableViewDelegate,
                                        public KeyWordReceiver {
  public:
    void setKeyWord(const std::string& keyword) override { keyWord_ = keyword; }
    const std::string& keyWord() const { return keyWord_; }

    // Styles the list and the no-data text and sizes the list.
    void initView();
    // Loads page 1 again in place of the rows (refresh), or the next page merged into them by "id".
    void load(bool refresh);

    const std::shared_ptr<VornSimpleTableView>& dataTableView() const { return dataTableView_; }

    // --- The list widget's delegate ------------------------------------------------------------------
    platform::Dictionary* arrayOfTableView(VornSimpleTableView& /*tableView*/) override {
        return &dataSource_;
    }
    void reloadDataOfTableView(VornSimpleTableView& tableView) override;
    void reloadMoreDataOfTableView(VornSimpleTableView& tableView) override;
    void didSelectedAtIndex(VornSimpleTableView& tableView, int index) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                               int index) override;
    double heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int /*index*/) override {
        return results_.rowHeight;
    }

    void loadView() override;
    void viewDidLoad() override;

  protected:
    struct Results {
        const char* action;
        // The parameter that carries the keyword.
        const char* keywordParameter;
        // The row cell's interface file, a cell of the module searched.
        const char* cellClass;
        double rowHeight;
        // Cells are reused under "Cell" (else one new cell per row).
        bool reusesCells;
        // A pull sets the loading flag, so a load-more cannot overlap it.
        bool pullSetsLoading;
    };
    explicit HomeSearchResultsViewController(Results results) : results_(results) {}

    // The controller-info dictionary of the module searched.
    virtual ControllerInfo moduleEntry() const = 0;
    // Pushes the row's detail screen, handed what it answers.
    virtual void openDetail(const platform::Dictionary& row) = 0;
    virtual void addParameters(platform::Dictionary& /*params*/) const {}
    // The page number a load sends, and what the page learns when that page is answered.
    virtual std::int64_t pageToSend() const { return currentPage() + 1; }
    virtual void pageWasAnswered(std::int64_t /*sentPage*/) {}
    // A refresh starts again from page 1.
    virtual void willRefresh() {}
    virtual void prepareCell(VornBaseTableViewCell& /*cell*/) {}
    virtual double listHeight() const;

  private:
    void didReceive(const platform::Dictionary& reply, bool refresh, std::int64_t sentPage);
    void didFail();

    const Results results_;
    std::string keyWord_;
    std::shared_ptr<VornSimpleTableView> dataTableView_;
};

}  // namespace vorn
