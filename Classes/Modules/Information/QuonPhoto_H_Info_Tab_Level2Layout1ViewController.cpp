/*
 * Loads one module's categories as a plain list and turns a tapped row into the article list of
 * its category. Every load goes through initData: a reply passes through didLoad into the base
 * class's page handling, and a failure may fall back on the stored reply. The cells and the tap
 * handler read the same dataSource_, so a row's index is also the index of its category. The
 * action and the tab id together name the stored reply, so didLoad and showStoredCategories must
 * keep using the same pair.
 */
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1ViewController.h"

#include "Classes/Modules/Information/InformationTabs.h"
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1Cell.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::information {
namespace {

constexpr const char* kArticleList = "QuonPhoto_H_Info_Tab_Level2Layout2ViewController";

}  // namespace

void QuonPhoto_H_Info_Tab_Level2Layout1ViewController::viewDidLoad() {
    screens::PagedListScreen::viewDidLoad();
    initView();
    initData(true);
}

void QuonPhoto_H_Info_Tab_Level2Layout1ViewController::initData(bool fresh) {
    if (fresh) {
        setCurrentPage(0);
    }
    // A fresh load has just reset the counter to 0 and so asks for "1"; a load-more leaves the
    // counter alone and asks for the page after it.
    requestPage(
        kCategoryAction,
        {{"customizeTabId", moduleTabId()}, {"current", platform::format("%d", currentPage() + 1)}},
        [this, fresh](const platform::Dictionary& reply) { didLoad(fresh, reply); },
        [this, fresh] { failPage(fresh, [this] { return showStoredCategories(); }); });
}

void QuonPhoto_H_Info_Tab_Level2Layout1ViewController::didLoad(bool fresh,
                                                               const platform::Dictionary& reply) {
    // The reply itself is the list of rows, and anything but an array counts as no rows. The raw
    // reply goes along with it, under the names showStoredCategories reads by.
    takePage(fresh, reply.is_array() ? reply : platform::Dictionary::array(), reply, kCategoryAction,
             moduleTabId());
}

bool QuonPhoto_H_Info_Tab_Level2Layout1ViewController::showStoredCategories() {
    const platform::Dictionary stored = screens::storedReply(kCategoryAction, moduleTabId());
    // False reports that nothing was shown. A stored value that is not an array still returns
    // true, with an empty list.
    if (stored.is_null()) {
        return false;
    }
    dataSource_ = stored.is_array() ? stored : platform::Dictionary::array();
    dataTableView().reloadTableData();
    return true;
}

std::shared_ptr<platform::TableViewCell> QuonPhoto_H_Info_Tab_Level2Layout1ViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    auto cell = std::dynamic_pointer_cast<QuonPhoto_H_Info_Tab_Level2Layout1Cell>(
        tableView.dequeueReusableCellWithIdentifier(QuonPhoto_H_Info_Tab_Level2Layout1Cell::kIdentifier));
    // The cast gives null both when no cell came back and when the cell is of another type; either
    // way a new one is made.
    if (!cell) {
        cell = std::make_shared<QuonPhoto_H_Info_Tab_Level2Layout1Cell>();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setDataInfo(platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index)));
    return cell;
}

double QuonPhoto_H_Info_Tab_Level2Layout1ViewController::heightForRowAtIndex(
    VornSimpleTableView& /*tableView*/, int /*index*/) {
    return kRowHeight;
}

// A category opens the article list of its category, titled with the category's name.
void QuonPhoto_H_Info_Tab_Level2Layout1ViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/,
                                                                          int index) {
    const platform::Dictionary& category =
        platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    // A row without a category behind it opens nothing.
    if (platform::isAbsent(category)) {
        return;
    }
    screens::pushScreen(*this, kArticleList,
                        {category, controllerInfo(), platform::stringForKey(category, "itemName")});
}

}  // namespace vorn::information
