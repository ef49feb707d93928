/*
 * Runs one filter page from load to choice, leaving the request, key and meaning of a tap to the
 * derived pages. initData asks the server, and takeList or showStoredList puts the records under a
 * "全部" row by way of rowsOf. A tap marks the row, then either posts a filter and goes back to the
 * merchant list or opens the next level. Row 0 being "全部" is an agreement between rowsOf and
 * didSelectedAtIndex, so the two must change together.
 */
#include "Classes/Modules/Merchant/MerchantPickerScreen.h"

#include <cmath>

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/CellFactory.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace vorn::merchant {
namespace {

// The list reaches under the status bar's 20 points.
constexpr double kStatusBarHeight = 20;

}  // namespace

MerchantPickerScreen::MerchantPickerScreen() {
    setPullSetsLoading(true);
}

void MerchantPickerScreen::viewDidLoad() {
    PagedListScreen::viewDidLoad();
    initView();
    initData(true);
}

void MerchantPickerScreen::initView() {
    PagedListScreen::initView();
    // The height is what the margins leave, plus the status bar's points, rounded down to whole
    // points: a view of 568 with margins of 64 and 49 gives 475.
    const double height = getViewFrameHeight() - getTopMargin() - getBottomMargin() + kStatusBarHeight;
    dataTableView().setHeight(static_cast<int>(std::floor(height)));
    dataTableView().enableReloadMore(false);
    dataTableView().dataTableView().setBackgroundColor(screens::colorOfText(Text("#EFEFEF")));
    noDataView()->setTextColor(platform::Color::black());
}

std::string MerchantPickerScreen::tabIdText() const {
    return platform::stringForKey(controllerInfo(), "TabId");
}

void MerchantPickerScreen::addKnown(platform::Dictionary& params, const char* name,
                                    const platform::Dictionary& value) {
    // A missing key and an explicit null both leave the parameter out. An empty string is neither,
    // so it is still sent.
    if (!platform::isAbsent(value) && !value.is_null()) {
        params[name] = platform::stringValue(value);
    }
}

platform::Dictionary MerchantPickerScreen::rowsOf(const platform::Dictionary& records) {
    platform::Dictionary rows = platform::Dictionary::array();
    // Two records give three rows, so the server's record n, counted from 0, sits at row n + 1.
    // The added row uses "department" because the picker cell falls back to that key for its name.
    if (records.is_array() && !records.empty()) {
        rows.push_back({{"department", kAllRow}});
        rows.insert(rows.end(), records.begin(), records.end());
    }
    return rows;
}

// Every load is a first load: the lists are never paged.
void MerchantPickerScreen::initData(bool /*fresh*/) {
    requestPage(
        action(), parameters(),
        [this](const platform::Dictionary& reply) {
            // Only null counts as failure here. An empty array is a valid answer and goes on to
            // takeList, where it clears the page.
            if (reply.is_null()) {  // nothing came: a failure, the stored list stays
                failPage(true, [this] { return showStoredList(); });
                return;
            }
            takeList(reply);
        },
        [this] { failPage(true, [this] { return showStoredList(); }); });
}

void MerchantPickerScreen::takeList(const platform::Dictionary& reply) {
    // The mark is a row number, not a record; kept over a new list, it would tick whatever now
    // stands in that row.
    selectIndex_.reset();
    // A reply that lists nothing forgets the stored list and leaves the page empty, without "全部".
    takePage(true, rowsOf(reply), reply, action(), cacheKey());
}

bool MerchantPickerScreen::showStoredList() {
    const platform::Dictionary stored = screens::storedReply(action(), cacheKey());
    if (stored.is_null()) {
        return false;
    }
    // What is stored is the server's reply without the "全部" row, so rowsOf has to add it here just
    // as it does for a live reply.
    appendDataSource(rowsOf(stored));
    dataTableView().reloadTableData();
    return true;
}

// The page's no-data panel shows over an empty list.
void MerchantPickerScreen::refreshData() {
    progressHUD()->dismiss();
    showNoDataView(dataSource_.empty());
}

std::shared_ptr<platform::TableViewCell> MerchantPickerScreen::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    std::shared_ptr<platform::TableViewCell> cell = tableView.dequeueReusableCellWithIdentifier("Cell");
    if (!cell) {
        cell = screens::createCellOrPlaceholder(kPickerCellClass);
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const platform::Dictionary& record = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    if (!platform::isAbsent(record)) {
        // The status goes in before the record because the picker cell shows or hides its tick
        // inside setDataInfo; in the other order a reused row would draw its former state. With
        // nothing selected, the empty optional equals no index. Both casts allow for a placeholder
        // cell that lacks these interfaces.
        if (auto* status = dynamic_cast<CellStatusReceiver*>(cell.get())) {
            status->configureCellStatus(selectIndex_ == index);
        }
        if (auto* row = dynamic_cast<VornBaseTableViewCell*>(cell.get())) {
            row->setDataInfo(record);
        }
    }
    return cell;
}

void MerchantPickerScreen::didSelectedAtIndex(VornSimpleTableView& /*tableView*/, int index) {
    const platform::Dictionary& record = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    if (platform::isAbsent(record)) {
        return;
    }
    // The row is marked and the table reloaded before any navigation, so the tick is already there
    // if the page stays or is returned to.
    selectIndex_ = index;
    dataTableView().reloadTableData();
    if (index == 0) {
        handFilterToList(allRowFilter());
    } else {
        chooseRecord(record);
    }
}

void MerchantPickerScreen::handFilterToList(const std::optional<platform::Dictionary>& filter) {
    auto& center = platform::NotificationCenter::defaultCenter();
    // No filter and an empty filter are different messages: the first asks for all branches, the
    // second still leads to a search. Hence the post without a payload.
    if (filter) {
        center.post(screens::kMerchantListRefresh, *filter);
    } else {
        center.post(screens::kMerchantListRefresh);
    }
    // Going back comes after the post, so that the list has been told of its filter by the time it
    // is shown again.
    screens::popBackTo(*this, kMerchantListClass);
}

void MerchantPickerScreen::openNextLevel(const char* className, const platform::Dictionary& info) {
    // The controller-info is passed on because the next page takes its TabId from there, for its
    // request as well as its storage key.
    screens::pushScreen(
        *this, className,
        {.dataInfo = info, .controllerInfo = controllerInfo(), .prepare = [](platform::ViewController& next) {
             // Offered as the region pages always did; no page of the list answers it.
             if (auto* receiver = dynamic_cast<FromSingleOrderFlexiFormReceiver*>(&next)) {
                 receiver->setFromSingleOrderFlexiForm(true);
             }
         }});
}

}  // namespace vorn::merchant
