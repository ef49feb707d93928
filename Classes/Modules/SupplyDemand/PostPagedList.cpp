/*
 * Loads, shows and stores the paged rows of a post list, while subclasses supply the request
 * parameters, the storage key and the detail title. initData asks for a page and either takes the
 * reply or falls back to the stored first page. shownKey_ records which list the rows on show
 * belong to, so that a failed request for another type or search does not leave foreign rows
 * standing.
 */
#include "Classes/Modules/SupplyDemand/PostPagedList.h"

#include "Classes/Modules/SupplyDemand/PostScreenNames.h"
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1Cell.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::supplydemand {
void PostPagedList::initView() {
    screens::PagedListScreen::initView();
    dataTableView().dataTableView().setBackgroundColor(screens::colorOfText("#EFEFEF"));
    noDataView()->setTextColor(screens::listTextGrey());
}

void PostPagedList::initData(bool fresh) {
    if (fresh) {
        setCurrentPage(0);
    }
    platform::Dictionary params = pageParameters();
    // currentPage counts from 0 and the request from 1, so a fresh load sends "1".
    params["current"] = platform::format("%d", currentPage() + 1);
    // The page belongs to the list it was asked for, whatever the list shows when it comes.
    const std::string key = cacheKey();
    requestPage(
        kPostPageAction, std::move(params),
        [this, fresh, key](platform::Dictionary&& reply) {
            shownKey_ = key;
            takeListReply(fresh, std::move(reply), kPostPageAction, key);
        },
        [this, fresh, key] {
            // A failed refresh of the same list keeps its rows, and so does a failed later page.
            // Rows are dropped only when a fresh load was for another key.
            if (fresh && key != shownKey_) {
                // The rows shown are another type's or search's: this list shows only its own.
                clearDataSource();
                // The table must be told at once, or it would go on showing rows that dataSource_
                // no longer holds.
                dataTableView().reloadTableData();
            }
            failPage(fresh, [this, key] {
                const bool shown = showStoredListReply(kPostPageAction, key);
                // Set whether or not a stored page was found, since by now the rows of any other
                // list are gone.
                shownKey_ = key;
                return shown;
            });
        });
}

std::string PostPagedList::storedPageKey(const std::string& tabId,
                                         std::initializer_list<std::string_view> picks) {
    if (tabId.empty()) {
        return {};
    }
    std::string key = tabId;
    for (const std::string_view pick : picks) {
        // Each pick gets its own underscore, even an empty one: TabId "12" with picks "2" and ""
        // gives "12_2_", which differs from "12__2" for the same picks swapped.
        key.append("_").append(pick);
    }
    return key;
}

std::shared_ptr<platform::TableViewCell> PostPagedList::cellForRowAtIndex(VornSimpleTableView& tableView,
                                                                          int index) {
    auto cell = std::dynamic_pointer_cast<QuonPhoto_Info_Post_TabLayout1Cell>(
        tableView.dequeueReusableCellWithIdentifier(QuonPhoto_Info_Post_TabLayout1Cell::kIdentifier));
    // The cast also gives null when the queue has no cell to reuse, so both cases end in a new
    // cell.
    if (!cell) {
        cell = std::make_shared<QuonPhoto_Info_Post_TabLayout1Cell>();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one.
    if (index >= 0 && static_cast<std::size_t>(index) < dataSource_.size()) {
        cell->setDataInfo(dataSource_[static_cast<std::size_t>(index)]);
    }
    return cell;
}

double PostPagedList::heightForRowAtIndex(VornSimpleTableView& /*tableView*/, int /*index*/) {
    return QuonPhoto_Info_Post_TabLayout1Cell::kRowHeight;
}

void PostPagedList::didSelectedAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    const platform::Dictionary& post = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    if (platform::isAbsent(post)) {
        return;
    }
    // The detail gets the row's post as well as this list's controller info, so it has the id it
    // needs to fetch the full record.
    screens::pushScreen(*this, kPostDetail, {post, controllerInfo(), detailTitle(post)});
}

}  // namespace vorn::supplydemand
