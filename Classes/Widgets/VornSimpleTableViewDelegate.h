// What the list widgets ask of the screen that lists rows through them, in plain row indexes. The two
// loads, the tap, the deletion and the list itself are optional: the default answers do nothing (and a
// delegate that lists nothing shows 0 rows); the cell and its height are every listing delegate's duty.
#pragma once

#include <memory>
#include <optional>

#include "Platform/Foundation/Value.h"
#include "Platform/UI/TableView.h"

namespace vorn {

class VornSimpleTableView;

class VornSimpleTableViewDelegate {
  public:
    virtual ~VornSimpleTableViewDelegate() = default;

    // The screen's list of row items; none when it lists nothing.
    virtual platform::Dictionary* arrayOfTableView(VornSimpleTableView& /*tableView*/) { return nullptr; }
    // Pull-to-refresh: load page 1 again.
    virtual void reloadDataOfTableView(VornSimpleTableView& /*tableView*/) {}
    // A drag past the end: load the next page.
    virtual void reloadMoreDataOfTableView(VornSimpleTableView& /*tableView*/) {}
    virtual void didSelectedAtIndex(VornSimpleTableView& /*tableView*/, int /*index*/) {}
    virtual std::shared_ptr<platform::TableViewCell> cellForRowAtIndex(VornSimpleTableView& tableView,
                                                                       int index) = 0;
    virtual double heightForRowAtIndex(VornSimpleTableView& tableView, int index) = 0;
    // A confirmed swipe-delete (style Delete only). The screen removes the item and the row itself.
    virtual void commitEditingStyle(VornSimpleTableView& /*tableView*/,
                                    platform::TableViewCellEditingStyle /*style*/, int /*index*/) {}
};

// The chat's message list may forbid deleting some messages.
class MessageVornSimpleTableViewDelegate : public VornSimpleTableViewDelegate {
  public:
    // Whether the row may be deleted; none leaves it to the widget's enableEdit.
    virtual std::optional<bool> canEditRowAtIndexPath(VornSimpleTableView& /*tableView*/,
                                                      platform::IndexPath /*indexPath*/) {
        return std::nullopt;
    }
};

// The grid's delegate hears the same callbacks, with indexes that count grid rows.
using VornImageTableViewDelegate = VornSimpleTableViewDelegate;

}  // namespace vorn
