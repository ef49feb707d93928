// A fixture for the list widgets' tests: a language table with short prompts, a delegate that lists
// numbered items and notes every request, and a finger that pulls and drags the inner table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Widgets/VornSimpleTableView.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/UI/UiTestSupport.h"

namespace vorn::testing {

class ListWidgetTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        platform::writePropertyList(bundle_.file("multilanguage-chn_simplify.plist"),
                                    {{"UPDATE_PULL_STRING", "pull"},
                                     {"UPDATE_REFRESH_STRING", "release"},
                                     {"UPDATE_REFRESHING_STRING", "refreshing"},
                                     {"UPDATE_DRAG_STRING", "drag"},
                                     {"UPDATE_LAST_PAGE_STRING", "last page"},
                                     {"UPDATE_TIME_STRING_TEMPLATE", "updated %@"},
                                     {"NO_DATA_STRING", "暂无数据"}});
        useBundle(bundle_.path());
    }

    // The last-update line as it reads now on the manual clock.
    std::string stampNow() { return "updated " + platform::formatDate(clock().wallNow()); }

    // A finger on the inner table: lands, moves the content to `y`, and (unless held) lifts.
    static bool pull(VornSimpleTableView& list, double y, bool lift = true) {
        platform::TableView& table = list.dataTableView();
        if (!table.beginDragging()) {
            return false;
        }
        table.dragContentTo({0, y});
        if (lift) {
            table.endDragging();
        }
        return true;
    }
};

// A list widget (or twin) of 320 × 400 listing the delegate's items, its footer on.
template <typename Widget>
std::shared_ptr<Widget> shownList(VornSimpleTableViewDelegate& items) {
    auto list = std::make_shared<Widget>(platform::Rect(0, 0, 320, 400));
    list->VornSimpleTableView::setDelegate(&items);
    list->setHeight(400);
    list->enableReloadMore(true);
    list->dataTableView().reloadData();
    return list;
}

// Lists `items` numbered items of 44 points and notes what the widget asked for.
class ListedItems : public MessageVornSimpleTableViewDelegate {
  public:
    explicit ListedItems(int items) : items_(platform::Dictionary::array()) { setCount(items); }

    void setCount(int items) {
        items_ = platform::Dictionary::array();
        for (int i = 0; i < items; ++i) {
            items_.push_back({{"id", i}});
        }
    }

    platform::Dictionary* arrayOfTableView(VornSimpleTableView&) override { return &items_; }
    void reloadDataOfTableView(VornSimpleTableView&) override { ++refreshes; }
    void reloadMoreDataOfTableView(VornSimpleTableView&) override { ++loadMores; }
    void didSelectedAtIndex(VornSimpleTableView&, int index) override { selected.push_back(index); }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView&, int index) override {
        cellsAsked.push_back(index);
        auto cell = std::make_shared<platform::TableViewCell>();
        cell->textLabel().setText("row " + std::to_string(index));
        return cell;
    }
    double heightForRowAtIndex(VornSimpleTableView&, int index) override {
        heightsAsked.push_back(index);
        return 44;
    }
    void commitEditingStyle(VornSimpleTableView&, platform::TableViewCellEditingStyle, int index) override {
        deleted.push_back(index);
    }
    std::optional<bool> canEditRowAtIndexPath(VornSimpleTableView&, platform::IndexPath indexPath) override {
        return indexPath.row == forbiddenRow ? std::optional<bool>(false) : std::nullopt;
    }

    int refreshes = 0;
    int loadMores = 0;
    int forbiddenRow = -1;
    std::vector<int> selected;
    std::vector<int> cellsAsked;
    std::vector<int> heightsAsked;
    std::vector<int> deleted;

  private:
    platform::Dictionary items_;
};

}  // namespace vorn::testing
