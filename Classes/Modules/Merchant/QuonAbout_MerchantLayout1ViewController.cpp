/*
 * Loads, splits and shows the pages of branches. Loads go through initData, which builds a query
 * from the tab, the next page number and searchInfo_; takeReply handles the answer, and a failed
 * request or a reply that is no object goes to failPage with showStoredPage as its fallback. A
 * first page is split into dataSource_ for the rows and adDataList_ for the strip. A filter
 * arriving by notification just sets refreshData_, which viewWillAppear turns into a load, while
 * the search bar loads at once.
 */
#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1ViewController.h"

#include <cmath>

#include "Classes/Modules/Merchant/QuonAbout_MerchantLayout1Cell.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::merchant {
namespace {

// The header row's three buttons, left to right.
constexpr std::array<std::pair<int, const char*>, 3> kTopButtons = {
    std::pair{QuonAbout_MerchantLayout1ViewController::kCategoryButton, "分类"},
    std::pair{QuonAbout_MerchantLayout1ViewController::kRegionButton, "地区"},
    std::pair{QuonAbout_MerchantLayout1ViewController::kSearchButton, "搜索"}};
constexpr double kSearchButtonWidth = 60;
constexpr double kMargin = 8;

}  // namespace

QuonAbout_MerchantLayout1ViewController::QuonAbout_MerchantLayout1ViewController() = default;

// The strip and the field are shared objects that may outlive this screen, so they must not keep
// it as their delegate. Both can be null here: the field before loadView, the strip whenever there
// are no adverts.
QuonAbout_MerchantLayout1ViewController::~QuonAbout_MerchantLayout1ViewController() {
    if (advertistingView_) {
        advertistingView_->setDelegate(nullptr);
    }
    if (searchField_) {
        searchField_->setDelegate(nullptr);
    }
}

void QuonAbout_MerchantLayout1ViewController::loadView() {
    PagedListScreen::loadView();
    buildHeader(*view());
}

// The filter buttons across the top, and under them the search bar, shown from the start until a search
// or a filter hides it.
void QuonAbout_MerchantLayout1ViewController::buildHeader(platform::View& root) {
    const double width = root.bounds().width();
    headerView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kHeaderHeight});
    headerView_->setBackgroundColor(platform::Color::white());
    const double buttonWidth = width / static_cast<double>(kTopButtons.size());
    double left = 0;
    for (const auto& [tag, title] : kTopButtons) {
        auto button = std::make_shared<platform::Button>(platform::Rect{left, 0, buttonWidth, kHeaderHeight});
        button->setTag(tag);
        button->setTitle(title);
        button->setTitleColor(platform::Color::black());
        button->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this, tag = tag](platform::Control&) { topButtonAction(tag); });
        headerView_->addSubview(button);
        left += buttonWidth;
    }
    root.addSubview(headerView_);

    searchView_ = std::make_shared<platform::View>(platform::Rect{0, kHeaderHeight, width, kHeaderHeight});
    searchView_->setBackgroundColor(screens::colorOfText(Text("#e1e1e1")));
    // On a root 320 wide the field is 320 - 24 - 60 = 236 wide and runs from 8 to 244; the button
    // runs from 252 to 312, which leaves a margin of 8 between them and at both ends.
    searchField_ = std::make_shared<platform::TextField>(platform::Rect{
        kMargin, kMargin, width - 3 * kMargin - kSearchButtonWidth, kHeaderHeight - 2 * kMargin});
    searchField_->setPlaceholder("请输入商铺名称");
    searchField_->setDelegate(this);
    searchField_->setInputAccessoryView(screens::makeDoneToolbar([this] { doneButtonAction(); }));
    auto search = std::make_shared<platform::Button>(platform::Rect{
        width - kMargin - kSearchButtonWidth, kMargin, kSearchButtonWidth, kHeaderHeight - 2 * kMargin});
    search->setTitle("查找");
    search->setTitleColor(platform::Color::black());
    search->addTarget(this, platform::ControlEvent::TouchUpInside,
                      [this](platform::Control&) { searchButtonAction(); });
    searchView_->addSubview(searchField_);
    searchView_->addSubview(search);
    root.addSubview(searchView_);
}

// Works after loadView and for the tags in kTopButtons, since the found view is used as a button
// straight away.
platform::Button& QuonAbout_MerchantLayout1ViewController::topButton(int tag) const {
    return static_cast<platform::Button&>(*headerView_->viewWithTag(tag));
}

void QuonAbout_MerchantLayout1ViewController::viewDidLoad() {
    PagedListScreen::viewDidLoad();
    observations_.observe(screens::kShowLeftMenu,
                          [this](const platform::Notification&) { doneButtonAction(); });
    initView();
    // Runs after initView has placed the list and registered for filters. It also clears
    // refreshData_, so the first viewWillAppear does not load a second time unless a filter came
    // in between.
    initData(true);
}

void QuonAbout_MerchantLayout1ViewController::initView() {
    PagedListScreen::initView();
    placeList();
    dataTableView().dataTableView().setBackgroundColor(screens::colorOfText(Text("#EFEFEF")));
    observations_.observe(screens::kMerchantListRefresh, [this](const platform::Notification& notification) {
        // The pointer form of any_cast gives null when the notification carries no object or one
        // of another type, and null is passed on as no filter. The dictionary is copied because
        // the pointer refers into the notification.
        const auto* filter = std::any_cast<platform::Dictionary>(&notification.object);
        configureRefreshData(filter ? std::optional(*filter) : std::nullopt);
    });
}

// The rows start under the header and, while it shows, under the search bar.
void QuonAbout_MerchantLayout1ViewController::placeList() {
    // The top is 88 with the search bar and 44 without it, so in a free height of 460 the rows get
    // 372 or 416.
    const double top = kHeaderHeight + (searchView_->isHidden() ? 0 : kHeaderHeight);
    const double height = getViewFrameHeight() - getTopMargin() - getBottomMargin() - top;
    platform::Rect frame = dataTableView().frame();
    frame.origin.y = top;
    dataTableView().setFrame(frame);
    // Rounded down because the height is taken as a whole number: 371.5 becomes 371, so the list
    // does not reach past the free space.
    dataTableView().setHeight(static_cast<int>(std::floor(height)));
}

void QuonAbout_MerchantLayout1ViewController::hideSearchView() {
    // Must come before placeList, which reads the hidden state to find the list's top. No method
    // of this class shows the bar again, so the rows keep the extra 44 from then on.
    searchView_->setHidden(true);
    placeList();
    doneButtonAction();
}

void QuonAbout_MerchantLayout1ViewController::viewWillAppear(bool animated) {
    PagedListScreen::viewWillAppear(animated);
    if (refreshData_) {
        initData(true);
    }
}

// Keeps the filter and leaves the loading to viewWillAppear, as the filter pages lie over the list
// when they post. The typed word is cleared so that it does not contradict the new filter. Needs
// the views from loadView; the observer that calls this is registered after that, in initView.
void QuonAbout_MerchantLayout1ViewController::configureRefreshData(
    const std::optional<platform::Dictionary>& filter) {
    refreshData_ = true;
    searchInfo_ = filter;
    searchField_->setText("");
    hideSearchView();
}

void QuonAbout_MerchantLayout1ViewController::searchButtonAction() {
    hideSearchView();
    const std::string& typed = searchField_->text();
    // The typed word replaces the whole filter, so a category or a place chosen earlier no longer
    // applies. Hiding the bar leaves the text in the field, so it can still be read here.
    searchInfo_ =
        platform::isBlank(typed) ? std::nullopt : std::optional(platform::Dictionary{{"branchName", typed}});
    initData(true);
}

bool QuonAbout_MerchantLayout1ViewController::shouldReturn(platform::TextInput& /*input*/) {
    searchButtonAction();
    return true;
}

void QuonAbout_MerchantLayout1ViewController::doneButtonAction() {
    searchField_->resignFirstResponder();
}

void QuonAbout_MerchantLayout1ViewController::topButtonAction(int tag) {
    switch (tag) {
        case kCategoryButton:
            screens::pushScreen(*this, "QuonAbout_MerchantLayout1Category1ViewController",
                                {.controllerInfo = controllerInfo()});
            break;
        case kRegionButton:
            screens::pushScreen(*this, "QuonAbout_MerchantLayout1ProvinceViewController",
                                {.controllerInfo = controllerInfo()});
            break;
        case kSearchButton:
            screens::pushScreen(*this, "QuonAbout_MerchantLayout1SearchViewController", {});
            break;
        default:
            break;
    }
}

// Every load, the first one and those after a filter too, counts as loading, so a pull meanwhile asks
// nothing more.
void QuonAbout_MerchantLayout1ViewController::initData(bool fresh) {
    // Cleared at the start, because this load already uses the newest searchInfo_; a filter that
    // arrives while the request runs sets the flag again and gets its own load.
    refreshData_ = false;
    if (fresh) {
        setCurrentPage(0);
    }
    setLoading(true);
    // Pages are asked for counting from 1: a fresh load sets the current page to 0 and asks for 1,
    // and after page 2 the next is 3. Both callbacks hold a copy of the query, so the reply is
    // stored or looked up under the filter it was asked with, even if searchInfo_ changes
    // meanwhile.
    const MerchantListQuery query =
        merchantListQuery(platform::stringForKey(controllerInfo(), "TabId"), currentPage() + 1, searchInfo_);
    requestPage(
        query.action, query.params,
        [this, fresh, query](const platform::Dictionary& reply) { takeReply(fresh, reply, query); },
        [this, fresh, query] { failPage(fresh, [this, query] { return showStoredPage(query); }); });
}

void QuonAbout_MerchantLayout1ViewController::takeReply(bool fresh, const platform::Dictionary& reply,
                                                        const MerchantListQuery& query) {
    if (!reply.is_object()) {  // nothing came: a failure, and the stored page stays
        failPage(fresh, [this, query] { return showStoredPage(query); });
        return;
    }
    const platform::Dictionary page = VornJsonParser::parseListDataFromPhotoInfoTabList(reply, "", 0);
    takePageNumbers(page);
    const platform::Dictionary& records = platform::arrayForKey(page, "DataList");
    if (fresh) {
        // Done before the records are looked at, so a filter that now has no branches does not
        // bring back its old page when the server cannot be reached.
        screens::forgetReply(query.action, query.cacheKey);
        if (records.empty()) {
            dataSource_ = platform::Dictionary::array();
            adDataList_ = platform::Dictionary::array();
            showNoDataView_ = true;
            removeStrip();
        } else {
            // The reply is stored as it came, before parsing, because showStoredPage runs the same
            // parser over it.
            screens::storeReply(query.action, query.cacheKey, reply);
            showFirstPage(records, kStripHeight);
        }
    } else if (!records.empty()) {
        filterCachedData(records);  // adverts of further pages are listed as rows
    }
    reloadRows();
}

void QuonAbout_MerchantLayout1ViewController::showFirstPage(const platform::Dictionary& records,
                                                            double stripHeight) {
    // filterAdvertiseData resets the rows but just appends to the adverts, so without this line
    // the adverts of the previous first page would stay in the strip.
    adDataList_ = platform::Dictionary::array();
    showNoDataView_ = false;
    filterAdvertiseData(records);
    setUpStrip(stripHeight);
}

// Keeps the server's order within each list: the records A, advert B, C give the rows A, C and the
// strip B.
void QuonAbout_MerchantLayout1ViewController::filterAdvertiseData(const platform::Dictionary& records) {
    dataSource_ = platform::Dictionary::array();
    for (const platform::Dictionary& record : records) {
        (platform::boolForKey(record, "isAdvertisement") ? adDataList_ : dataSource_).push_back(record);
    }
}

void QuonAbout_MerchantLayout1ViewController::setUpStrip(double stripHeight) {
    if (adDataList_.empty()) {
        removeStrip();
        return;
    }
    // A strip already there is reused with the height it was made with, so stripHeight counts when
    // there is none yet. The delegate and the adverts are set again each time.
    if (!advertistingView_) {
        advertistingView_ = std::make_shared<VornAdvertisingView>(platform::Rect{0, 0, 320, stripHeight});
        advertistingView_->configureImageUrlType(3);
        advertistingView_->setTag(kStripTag);
    }
    advertistingView_->setDelegate(this);
    advertistingView_->setDataSource(adDataList_);
    dataTableView().dataTableView().setTableHeaderView(advertistingView_);
}

void QuonAbout_MerchantLayout1ViewController::removeStrip() {
    if (advertistingView_) {
        // The table may still hold the strip as its header at this point, so the delegate is
        // cleared before the screen lets go of its own pointer.
        advertistingView_->setDelegate(nullptr);
        advertistingView_.reset();
    }
    dataTableView().dataTableView().setTableHeaderView(nullptr);
}

// Offline on a first page with nothing shown: the stored page of the same filter, without an alert; a
// strip made now has the advert view's own height.
bool QuonAbout_MerchantLayout1ViewController::showStoredPage(const MerchantListQuery& query) {
    if (!adDataList_.empty()) {
        return false;
    }
    const platform::Dictionary stored = screens::storedReply(query.action, query.cacheKey);
    const platform::Dictionary page = VornJsonParser::parseListDataFromPhotoInfoTabList(stored, "", 0);
    const platform::Dictionary& records = platform::arrayForKey(page, "DataList");
    // Nothing usable is stored for this filter: the placeholder is marked to show and the strip
    // goes. The page numbers are taken further down, so they come from a page that is really
    // shown.
    if (!stored.is_object() || records.empty()) {
        showNoDataView_ = true;
        removeStrip();
        return false;
    }
    takePageNumbers(page);
    showFirstPage(records, VornAdvertisingView().frame().height());
    dataTableView().reloadTableData();
    return true;
}

void QuonAbout_MerchantLayout1ViewController::refreshData() {
    dataTableView().showPlaceHolder(showNoDataView_);
}

std::shared_ptr<platform::TableViewCell> QuonAbout_MerchantLayout1ViewController::cellForRowAtIndex(
    VornSimpleTableView& tableView, int index) {
    std::shared_ptr<platform::TableViewCell> cell = tableView.dequeueReusableCellWithIdentifier("Cell");
    if (!cell) {
        cell = std::make_shared<QuonAbout_MerchantLayout1Cell>();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const platform::Dictionary& record = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    // The record is handed over when the cell is of the module's base type and the index has a
    // record.
    if (auto* row = dynamic_cast<VornBaseTableViewCell*>(cell.get()); row && !platform::isAbsent(record)) {
        row->setDataInfo(record);
    }
    return cell;
}

void QuonAbout_MerchantLayout1ViewController::didSelectedAtIndex(VornSimpleTableView& /*tableView*/,
                                                                 int index) {
    // Rows count within dataSource_ alone. A strip advert lies in the table's header and has no
    // row index, so it reaches openDetail through showDisplayViewInfo with its record.
    const platform::Dictionary& record = platform::valueAtIndex(dataSource_, static_cast<std::size_t>(index));
    if (!platform::isAbsent(record)) {
        openDetail(record);
    }
}

void QuonAbout_MerchantLayout1ViewController::showDisplayViewInfo(const platform::Dictionary& item,
                                                                  std::int32_t /*viewTag*/) {
    openDetail(item);
}

// The detail is titled by the branch's title, on its own navigation bar (a branch without one keeps the
// tab's title); the container, when it has one that shows titles over pushed screens, shows it too.
void QuonAbout_MerchantLayout1ViewController::openDetail(const platform::Dictionary& branch) {
    const std::string title = platform::stringForKey(branch, "title");
    screens::pushScreen(
        *this, "QuonAbout_MerchantLayout1DetailViewController",
        {.dataInfo = branch,
         .controllerInfo = controllerInfo(),
         .title = platform::isBlank(title) ? std::nullopt : std::optional<std::string>(title)});
    // A missing container, or one that is no TitleContainer, gives null here and is passed over.
    // The container gets the branch's title as it is, even a blank one, unlike the pushed screen.
    if (auto* container = dynamic_cast<TitleContainer*>(containerViewController().get())) {
        container->willShowTitle(true);
        container->setNavigationBarTitle(platform::stringForKey(branch, "title"));
    }
}

}  // namespace vorn::merchant
