/*
 * Shows one province's cities as a pick list and turns the chosen row into either a filter for the
 * whole province or a step on to the districts. initData asks for the cities of the province in
 * dataInfo_, so setDataInfo has to come before the view loads. Fresh replies and stored ones both
 * pass through rowsOf, which puts the whole-province row at index 0, and didSelectedAtIndex relies
 * on that place. selectIndex_ carries the tapped row to the cells, which read it when the table
 * reloads.
 */
#include "Classes/Modules/Product/QuonAbout_MerchantLayout1CityViewController.h"

#include <cmath>

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/CellFactory.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/NavigationController.h"

namespace vorn::product {
namespace {

constexpr const char* kCitiesAction = "mctab_getBranchCitys.action";
constexpr const char* kPickerRow = "QuonAbout_MerchantLayout1CommonCell";
constexpr const char* kDistrictStep = "QuonAbout_MerchantLayout1AreaViewController";
constexpr const char* kMerchantList = "QuonAbout_MerchantLayout1ViewController";
// The list reaches under the status bar's 20 points.
constexpr double kStatusBarHeight = 20;

}  // namespace

QuonAbout_MerchantLayout1CityViewController::QuonAbout_MerchantLayout1CityViewController() {
    setPullSetsLoading(true);
}

void QuonAbout_MerchantLayout1CityViewController::viewDidLoad() {
    PagedListScreen::viewDidLoad();
    initView();
    initData(true);
}

void QuonAbout_MerchantLayout1CityViewController::initView() {
    PagedListScreen::initView();
    // With a frame height of 568 and margins of 64 and 0, the list is 568 - 64 + 20 = 524 points
    // high; a fraction is dropped.
    const double height = getViewFrameHeight() - getTopMargin() - getBottomMargin() + kStatusBarHeight;
    dataTableView().setHeight(static_cast<int>(std::floor(height)));
    dataTableView().enableReloadMore(false);
    dataTableView().dataTableView().setBackgroundColor(screens::colorOfText(Text("#EFEFEF")));
    noDataView()->setTextColor(platform::Color::black());
}

// The tab and the province, joined without a separator.
std::string QuonAbout_MerchantLayout1CityViewController::cacheKey() const {
    // Storing a reply and reading it back both use this key, so a change here leaves earlier
    // stored lists unfound.
    return platform::stringForKey(controllerInfo(), "TabId") +
           platform::stringForKey(dataInfo_, "provinceId");
}

platform::Dictionary QuonAbout_MerchantLayout1CityViewController::rowsOf(const platform::Dictionary& cities) {
    platform::Dictionary rows = platform::Dictionary::array();
    // An empty reply gets no first row either, so the list stays empty and the no-data view can
    // show.
    if (cities.is_array() && !cities.empty()) {
        rows.push_back({{"department", kAllRow}});
        rows.insert(rows.end(), cities.begin(), cities.end());
    }
    return rows;
}

void QuonAbout_MerchantLayout1CityViewController::initData(bool fresh) {
    platform::Dictionary params = platform::Dictionary::object();
    for (const auto& [parameter, value] :
         {std::pair{"customizeTabId", platform::valueForKey(controllerInfo(), "TabId")},
          std::pair{"provinceId", platform::valueForKey(dataInfo_, "provinceId")}}) {
        // An id that is missing or null is left out of the request instead of being sent as text.
        if (!platform::isAbsent(value) && !value.is_null()) {
            params[parameter] = platform::stringValue(value);
        }
    }
    requestPage(
        kCitiesAction, std::move(params),
        [this, fresh](const platform::Dictionary& reply) {
            // Cleared first, so that an index chosen in the old list cannot mark a row of the new
            // one.
            selectIndex_.reset();
            // Only a fresh load gets the whole-province row, so a later page does not repeat it.
            // The reply goes along unchanged too, since showStoredCities applies rowsOf to what
            // was stored.
            takePage(fresh, fresh ? rowsOf(reply) : reply, reply, kCitiesAction, cacheKey());
            showNoDataView(dataSource_.empty());
        },
        [this, fresh] {
            failPage(fresh, [this] { return showStoredCities(); });
            reloadRows();
            showNoDataView(dataSource_.empty());
        });
}

bool QuonAbout_MerchantLayout1CityViewController::showStoredCities() {
    const platform::Dictionary stored = screens::storedReply(kCitiesAction, cacheKey());
    if (stored.is_null()) {
        return false;
    }
    appendDataSource(rowsOf(stored));
    dataTableView().reloadTableData();
    return true;
}

std::shared_ptr<platform::TableViewCell> QuonAbout_MerchantLayout1CityViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    std::shared_ptr<platform::TableViewCell> cell = tableView.dequeueReusableCellWithIdentifier("Cell");
    if (!cell) {
        cell = screens::createCellOrPlaceholder(kPickerRow);
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const platform::Dictionary& record = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    if (!platform::isAbsent(record)) {
        if (auto* status = dynamic_cast<CellStatusReceiver*>(cell.get())) {
            // With no row chosen the empty optional equals no index, so each cell is told it is
            // not selected.
            status->configureCellStatus(selectIndex_ == index);
        }
        if (auto* row = dynamic_cast<VornBaseTableViewCell*>(cell.get())) {
            row->setDataInfo(record);
        }
    }
    return cell;
}

// "全部" filters by the province and goes back to the merchant list (when it is on the stack); a city
// opens the district step.
void QuonAbout_MerchantLayout1CityViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/,
                                                                     int index) {
    // Set before the reload, as the cells compare their index with it while they are rebuilt.
    selectIndex_ = index;
    dataTableView().reloadTableData();
    if (index == 0) {
        // Posted before the pop, and whether or not the merchant list is on the stack; the
        // province record goes along as the filter.
        platform::NotificationCenter::defaultCenter().post(screens::kMerchantListRefresh, dataInfo_);
        if (platform::NavigationController* navigation = navigationController()) {
            for (const auto& screen : navigation->viewControllers()) {
                if (screens::isScreenOfClass(screen.get(), kMerchantList)) {
                    // A copy of the pointer keeps the list alive while the pop changes the stack,
                    // and the return right after ends the walk over it.
                    const std::shared_ptr<platform::ViewController> list = screen;
                    navigation->popToViewController(*list, true);
                    return;
                }
            }
        }
        return;
    }
    const platform::Dictionary& city = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    const platform::Dictionary district = {
        {"cityId", platform::stringValue(platform::valueForKey(city, "id"))}};
    screens::pushScreen(*this, kDistrictStep,
                        {.dataInfo = district,
                         .controllerInfo = controllerInfo(),
                         .prepare = [](platform::ViewController& step) {
                             if (auto* receiver = dynamic_cast<FromSingleOrderFlexiFormReceiver*>(&step)) {
                                 receiver->setFromSingleOrderFlexiForm(true);
                             }
                         }});
}

}  // namespace vorn::product
