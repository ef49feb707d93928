/*
 * Runs the drawer's left menu: it lists the home entries and swaps the drawer's centre when one is
 * chosen. A tap, a message-centre push and a chat message each find an entry, create its screen
 * and pass it to installCentre(), which wraps it in a new navigation stack. selectedRow_ is the
 * shared state: cells draw their mark from it, and taps and chat messages compare against it to
 * avoid rebuilding the screen on display. The notification handlers can run before the menu was
 * ever shown, so they load the view before touching the table.
 */
#include "Classes/Shell/MenuLeftViewController.h"

#include <algorithm>

#include "Classes/Screens/EntryScreens.h"
#include "Classes/Screens/LoginGate.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Screens/VornUINavigationViewController.h"
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Shell/HomeTemplates.h"
#include "Classes/Shell/PushRecordTabId.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/ContainerView.h"
#include "Platform/UI/SideDrawerController.h"

namespace vorn {
namespace {

constexpr double kMenuWidth = 320;
// Together with kHeaderY this gives kTableTop (20 + 54 = 74), so the three have to change
// together.
constexpr double kHeaderHeight = 54;
constexpr double kLogoX = 20;
constexpr double kLogoWidth = 160;
// The default logo leaves one point above and below it in the standard header: 1 + 52 + 1 = 54.
constexpr double kLogoDefaultY = 1;
constexpr double kLogoDefaultHeight = 52;
// The icon list of the menu follows the menu count of this fixed layout, not the project's own.
constexpr const char* kMenuIconLayout = "layout24";

const platform::Color kMenuColor = platform::Color::white(34.0 / 255);
const platform::Color kMarkedRowColor = platform::Color::white(57.0 / 255);

// Entries whose icons are the application's own pictures rather than the project's.
bool usesOwnIcon(const ControllerInfo& entry) {
    const std::string tag = platform::stringForKey(entry, "sysTabNameTag");
    return tag == "WJMarketModuleCart" || tag == "QDScan_QRCode" || tag == "QDCollect_Info_Tab";
}

// Module names are compared without regard to case, and with either a hyphen or an underscore.
bool isMessageCenter(const std::string& moduleName) {
    const std::string name = platform::toLower(moduleName);
    return name == "message-center" || name == "message_center";
}

}  // namespace

// --- Row cell -------------------------------------------------------------------------------------------

MenuLeftTitleCell::MenuLeftTitleCell()
    : VornBaseTableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier),
      cellLabel_(
          std::make_shared<platform::Label>(platform::Rect(55, 0, 200, MenuLeftViewController::kRowHeight))),
      cellImageView_(std::make_shared<platform::ImageView>(platform::Rect(15, 10, 25, 25))),
      selectView_(
          std::make_shared<platform::View>(platform::Rect(0, 0, 4, MenuLeftViewController::kRowHeight))) {
    setFrame({0, 0, kMenuWidth, MenuLeftViewController::kRowHeight});
    cellLabel_->setTextColor(platform::Color::white());
    cellLabel_->setBackgroundColor(platform::Color::clear());
    cellLabel_->setFont(platform::Font::systemFont(16));
    selectView_->setBackgroundColor(platform::Color::rgba(1, 0.6, 0));
    // The three parts sit side by side without overlapping: the marker takes x 0 to 4, the icon 15
    // to 40, and the label starts at 55.
    contentView().addSubview(selectView_);
    contentView().addSubview(cellImageView_);
    contentView().addSubview(cellLabel_);
}

// --- Building -------------------------------------------------------------------------------------------

// The drawer sizes the menu's view only once it is built (narrower than the screen, wider while pulled
// past its width): the view lays the header and the table out again whenever its size changes, so
// nothing is cut off and nothing slides sideways.
void MenuLeftViewController::loadView() {
    VornBaseViewController::loadView();
    // The view is replaced before the header and table are built, because both are added to
    // whatever view() returns. The null checks in layOutToWidth() cover a size change that comes
    // before they exist.
    setView(platform::ContainerView::takingOver(*view(), [this] { layOutToWidth(); }));
    buildHeader();
    buildTable();
}

// Only widths change for the header and its line; their heights and positions stay as
// buildHeader() set them, so the logo keeps its place. The table also follows the height: a view
// 480 high gives a table of 480 - 74 = 406.
void MenuLeftViewController::layOutToWidth() {
    const platform::Rect area = view()->bounds();
    if (headView_) {
        platform::Rect header = headView_->frame();
        header.size.width = area.width();
        headView_->setFrame(header);
        platform::Rect line = headerLine_->frame();
        line.size.width = area.width();
        headerLine_->setFrame(line);
    }
    if (tableView_) {
        tableView_->setFrame({0, kTableTop, area.width(), area.height() - kTableTop});
    }
}

void MenuLeftViewController::buildHeader() {
    if (headView_) {
        return;
    }
    double headerHeight = kHeaderHeight;
    logoView_ = std::make_shared<platform::ImageView>(
        platform::Rect(kLogoX, kLogoDefaultY, kLogoWidth, kLogoDefaultHeight));
    logoView_->setBackgroundColor(platform::Color::clear());
    const platform::ImagePtr picture = getLogo();
    logoView_->setImage(picture);
    // Without a picture, or with one that has a zero side, the default frame and header height
    // stay; the check also keeps the division below away from zero.
    if (picture && picture->size().width > 0 && picture->size().height > 0) {
        // The logo keeps its proportions at a fixed width of 160. A 320 x 160 picture becomes 80
        // high, so the header grows to 82 and the logo sits at y 1; a 320 x 80 picture becomes 40
        // high, so the header stays 54 and the logo is centred at y 7.
        const double logoHeight = kLogoWidth / (picture->size().width / picture->size().height);
        headerHeight = std::max(logoHeight + 2, kHeaderHeight);
        logoView_->setFrame({kLogoX, headerHeight / 2 - logoHeight / 2, kLogoWidth, logoHeight});
    }
    const double width = view()->bounds().width();
    headView_ = std::make_shared<platform::ImageView>(platform::Rect(0, kHeaderY, width, headerHeight));
    headView_->setBackgroundColor(platform::Color::black());
    // The line is a child of the header, so its y counts from the header's top and puts it one
    // point below the header's lower edge.
    headerLine_ = std::make_shared<platform::View>(platform::Rect(0, headerHeight + 1, width, 1));
    headerLine_->setBackgroundColor(platform::Color::black());
    headView_->addSubview(logoView_);
    headView_->addSubview(headerLine_);
    view()->addSubview(headView_);
}

// The table starts below the standard header even when a tall logo makes the header longer.
void MenuLeftViewController::buildTable() {
    if (tableView_) {
        return;
    }
    // Starts with an empty frame because layOutToWidth() sets the real one, which keeps the
    // table's geometry in one place.
    tableView_ = std::make_shared<platform::TableView>(platform::Rect());
    layOutToWidth();
    tableView_->setSeparatorStyle(platform::TableViewSeparatorStyle::None);
    tableView_->setDelegate(this);
    tableView_->setDataSource(this);
    tableView_->setBackgroundColor(kMenuColor);
    view()->addSubview(tableView_);
    // Comes after the data source is set, because markRow() asks the table for its row count. It
    // also means that loading the view resets the mark to the first row.
    markRow(0);
}

void MenuLeftViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    if (const auto& data = AppDelegate::shared().dataInfo()) {
        // Rows drawn before this have no icon name, because iconNameOfRow() finds the list empty;
        // the reload in viewWillAppear() draws them again.
        menuIcons_ = data->getHomePageMenuIconsWithMore(shell::homePageMenuCount(kMenuIconLayout));
    }
}

void MenuLeftViewController::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    tableView_->reloadData();
}

// --- Rows -----------------------------------------------------------------------------------------------

int MenuLeftViewController::numberOfRows(platform::TableView& /*tableView*/, int /*section*/) {
    // An empty menu still shows one row, with an empty title and no icon name. A tap on it opens
    // nothing, since didSelectRow() finds no entry behind it.
    return std::max(1, static_cast<int>(customViewControllers().size()));
}

std::optional<double> MenuLeftViewController::heightForRow(platform::TableView& /*tableView*/,
                                                           platform::IndexPath /*indexPath*/) {
    return kRowHeight;
}

// An empty tab id never matches, so entries without a "TabId" are not picked up by mistake. If two
// entries share an id, the first one wins.
int MenuLeftViewController::rowOfTab(const std::string& tabId) const {
    const ControllerInfoList& entries = customViewControllers();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (!tabId.empty() && platform::stringForKey(entries[row], "TabId") == tabId) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

// The icon list counts the home menu's entries, the home itself first, in the order of the project's
// data list: an entry's icon sits one before its data-list position.
std::string MenuLeftViewController::iconNameOfRow(std::size_t row) const {
    const auto& data = AppDelegate::shared().dataInfo();
    if (!data || row >= customViewControllers().size()) {
        return {};
    }
    // The position is looked up by tab id instead of taken from the row, since the two lists may
    // differ in order. Position 3 reads menuIcons_[2]; a position below 1 or past the end gives an
    // empty name.
    const std::int64_t position =
        data->getTabLayoutPosition(platform::stringForKey(customViewControllers()[row], "TabId"));
    if (position < 1 || static_cast<std::size_t>(position) > menuIcons_.size()) {
        return {};
    }
    return menuIcons_[static_cast<std::size_t>(position) - 1].normal;
}

std::string MenuLeftViewController::titleOfRow(platform::IndexPath indexPath) const {
    const auto row = static_cast<std::size_t>(indexPath.row);
    return indexPath.row >= 0 && row < customViewControllers().size()
               ? platform::stringForKey(customViewControllers()[row], "Title")
               : std::string();
}

std::shared_ptr<platform::TableViewCell> MenuLeftViewController::cellForRow(platform::TableView& tableView,
                                                                            platform::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<MenuLeftTitleCell>(
        tableView.dequeueReusableCell(MenuLeftTitleCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<MenuLeftTitleCell>();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The row of an empty menu has no entry, so an empty object stands in for it.
    const ControllerInfo entry =
        row < customViewControllers().size() ? customViewControllers()[row] : ControllerInfo::object();
    const std::string iconName = iconNameOfRow(row);
    cell->cellLabel()->setText(titleOfRow(indexPath));
    cell->cellImageView()->setImage(usesOwnIcon(entry) ? platform::Image::named(iconName)
                                                       : screens::bundleImage(iconName, "images/icon"));
    // The marker and the background are set in both cases, because a reused cell still carries the
    // look of its previous row.
    const bool marked = indexPath.row == selectedRow_;
    cell->selectView()->setHidden(!marked);
    cell->contentView().setBackgroundColor(marked ? kMarkedRowColor : kMenuColor);
    return cell;
}

// The row is stored even when the table has no such row, so -1 leaves no entry marked. Cells take
// their colours in cellForRow(), so a caller that wants the mark redrawn reloads the table
// afterwards.
void MenuLeftViewController::markRow(int row) {
    selectedRow_ = row;
    if (row >= 0 && row < tableView_->numberOfRows(0)) {
        tableView_->selectRow({0, row}, false, platform::TableViewScrollPosition::Bottom);
    }
}

// --- Switching the centre -------------------------------------------------------------------------------

void MenuLeftViewController::closeDrawer() {
    if (auto* drawer = platform::SideDrawerController::drawerOf(*this)) {
        drawer->closeDrawer(true);
    }
}

// The new stack is set up, made the home page controller and announced before the drawer gets it,
// because the last step moves the pointer away. Outside a drawer the home page controller still
// changes, but no centre is replaced.
void MenuLeftViewController::installCentre(std::shared_ptr<platform::ViewController> screen) {
    auto navigation = std::make_shared<VornUINavigationViewController>(std::move(screen));
    AppDelegate& application = AppDelegate::shared();
    navigation->setDelegate(&application.rootContainers());
    navigation->setNavigationBarHidden(false);
    application.setHomePageController(navigation);
    screens::announceRootScreen(*navigation);
    if (auto* drawer = platform::SideDrawerController::drawerOf(*this)) {
        drawer->setCenterViewController(std::move(navigation), true);
    }
}

void MenuLeftViewController::didSelectRow(platform::TableView& /*tableView*/, platform::IndexPath indexPath) {
    // Tapping the entry on display only closes the drawer, so the centre keeps its navigation
    // stack and whatever was opened in it.
    if (indexPath.row == selectedRow_) {
        closeDrawer();
        return;
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= customViewControllers().size()) {
        return;
    }
    const ControllerInfo& entry = customViewControllers()[row];
    // When the gate does not let the entry through, both the centre and the mark stay as they
    // were.
    if (!screens::passLoginGate(platform::stringForKey(entry, "Controller"))) {
        return;
    }
    if (auto screen = screens::createEntryScreen(entry, containerViewController())) {
        installCentre(std::move(screen));
    }
    selectedRow_ = indexPath.row;
}

// A message-centre push marks its module's row and, unless that module is on display, shows it.
void MenuLeftViewController::didReceivePushMessage(const platform::Notification& notification) {
    const auto& data = AppDelegate::shared().dataInfo();
    const std::string tabId = shell::pushRecordTabId(notification);
    const auto info = data ? data->getTabNameByTabId(tabId) : std::nullopt;
    // An unknown tab gives an empty name, which fails the check below; past that check info
    // therefore holds a value and can be dereferenced.
    const std::string name = info ? platform::stringForKey(*info, "sysTabName") : std::string();
    if (!isMessageCenter(name)) {
        return;
    }
    // Called for its effect: it loads the view, and with it the table that markRow() uses. It has
    // to come first, because building the table marks row 0 and would overwrite the new mark.
    view();
    markRow(rowOfTab(tabId));
    tableView_->reloadData();
    // The mark has been updated by now, so returning here only spares the screen on display from
    // being rebuilt.
    if (AppDelegate::shared().currentSysTabName() == name) {
        return;
    }
    if (auto screen = screens::createEntryScreen(*info, containerViewController())) {
        installCentre(std::move(screen));
    }
}

// A chat message brings its module's screen to the centre unless its row is already marked. The chat
// store's first announcement carries no message and is left to the one that does.
void MenuLeftViewController::didReceiveXMPPMessage(const platform::Notification& notification) {
    const auto* message = notification.objectAs<platform::Dictionary>();
    if (message == nullptr) {
        return;
    }
    platform::logLine("== onlineChatWillBecomeActive ==");
    const std::string tabId = platform::stringForKey(*message, "tabID");
    const int row = rowOfTab(tabId);
    // Loads the view if needed before selectedRow_ is compared, since building the table sets it
    // to 0.
    view();
    tableView_->reloadData();
    // Selects the current row again after the reload, which also covers the early return just
    // below.
    markRow(selectedRow_);
    // A tab missing from the menu gives row -1: with row 0 marked the two differ, and the mark is
    // cleared. The centre changes only if the data info knows the tab and a screen can be created
    // for it.
    if (row == selectedRow_) {
        return;
    }
    markRow(row);
    tableView_->reloadData();
    const auto& data = AppDelegate::shared().dataInfo();
    const auto info = data ? data->getTabNameByTabId(tabId) : std::nullopt;
    if (!info || info->empty()) {
        return;
    }
    if (auto screen = screens::createEntryScreen(*info, containerViewController())) {
        installCentre(std::move(screen));
    }
}

}  // namespace vorn
