/*
 * Lists favourites from local storage in a table with an empty-state panel above it. loadView
 * builds the views, viewDidLoad runs initView to size and connect them, and initData then reads
 * the first page through pages_. That reader works on the inherited dataSource_, the same rows the
 * table callbacks serve. Scrolling asks it for more, and a confirmed deletion goes through it too,
 * after which the panel is set again.
 */
#include "Classes/Modules/Community/QuonforumCollectLayout1ViewController.h"

#include "Classes/Modules/Community/ForumDeleteQuestion.h"
#include "Classes/Modules/Community/ForumOpening.h"
#include "Classes/Modules/Community/QuonforumMyPostLayout1Cell.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/TemplateMetrics.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"

namespace vorn::community {
namespace {

constexpr double kEmptyTextHeight = 40;
constexpr const char* kNoCollectedTopicsText = "暂无收藏的帖子";

}  // namespace

QuonforumCollectLayout1ViewController::QuonforumCollectLayout1ViewController() {
    setTitle("收藏帖子");
}

// The table holds pointers to this screen and is itself shared, so they are cleared in case it
// outlives the screen. The table is null when loadView never ran.
QuonforumCollectLayout1ViewController::~QuonforumCollectLayout1ViewController() {
    if (storeTableView_) {
        storeTableView_->setDataSource(nullptr);
        storeTableView_->setDelegate(nullptr);
    }
}

void QuonforumCollectLayout1ViewController::loadView() {
    VornPageViewController::loadView();
    storeTableView_ = std::make_shared<platform::TableView>(view()->bounds());
    hideView_ = std::make_shared<platform::View>(view()->bounds());
    hideView_->setBackgroundColor(platform::Color::white());
    hideContentView_ =
        std::make_shared<platform::Label>(platform::Rect{0, 0, view()->bounds().width(), kEmptyTextHeight});
    hideContentView_->setText(kNoCollectedTopicsText);
    hideContentView_->setTextAlignment(platform::TextAlignment::Center);
    hideContentView_->setTextColor(platform::Color::gray());
    hideView_->addSubview(hideContentView_);
    view()->addSubview(storeTableView_);
    // Added after the table, so the panel lies on top and hides it whenever it is visible.
    view()->addSubview(hideView_);
}

void QuonforumCollectLayout1ViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    // Runs only after loadView has made the table and the panel, which initView uses without
    // checking for null.
    initView();
}

void QuonforumCollectLayout1ViewController::initView() {
    const double bottom = screens::homeLayoutKeepsBottomBar() ? getBottomMargin() : 0;
    platform::Rect table = storeTableView_->frame();
    table.origin = {0, 0};
    // The height leaves out the top margin, and the bottom bar under the layouts that keep it, so
    // the last row can scroll fully into view.
    table.size.height = getViewFrameHeight() - getTopMargin() - bottom;
    storeTableView_->setFrame(table);
    // Connected before initData reloads the table, so the rows are asked of this screen.
    storeTableView_->setDataSource(this);
    storeTableView_->setDelegate(this);
    screens::setHeight(*hideView_, table.height());
    // Centres the text in the panel: with a table 500 high and a text 40 high, its top is at 230.
    screens::setTop(*hideContentView_, (table.height() - hideContentView_->frame().height()) / 2);
    initData();
}

void QuonforumCollectLayout1ViewController::initData() {
    pages_.readFirst(VornStoreDao::kForumTopic);
    // The list starts over from its first page, so an offset from a longer list must not remain.
    storeTableView_->setContentOffset({0, 0});
    storeTableView_->reloadData();
    // Comes after the reload, when the table already knows the first page's rows.
    pages_.readOnNearTheEnd(*storeTableView_);
    showPanelWhenEmpty();
}

// Topics that could not be read are never said to be none: the panel keeps saying they cannot be read.
void QuonforumCollectLayout1ViewController::showPanelWhenEmpty() {
    hideContentView_->setText(pages_.emptyListText(kNoCollectedTopicsText));
    // Runs after each change this screen makes to the rows; any row at all hides the panel.
    hideView_->setHidden(!dataSource_.empty());
}

void QuonforumCollectLayout1ViewController::didScroll(platform::ScrollView& /*scrollView*/) {
    // Passes a weak pointer, so a read still waiting does not keep the screen alive.
    pages_.readOnSoon(weak_from_this(), *storeTableView_);
}

int QuonforumCollectLayout1ViewController::numberOfRows(platform::TableView& /*tableView*/, int /*section*/) {
    return static_cast<int>(dataSource_.size());
}

std::shared_ptr<platform::TableViewCell> QuonforumCollectLayout1ViewController::cellForRow(
    platform::TableView& tableView, platform::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<QuonforumMyPostLayout1Cell>(
        tableView.dequeueReusableCell(QuonforumMyPostLayout1Cell::kIdentifier));
    // The cast gives null both when there is no cell to reuse and when the reused one is of
    // another class.
    if (!cell) {
        cell = std::make_shared<QuonforumMyPostLayout1Cell>();
    }
    // Turns off only the highlight; a tap still reaches didSelectRow.
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setDataInfo(platform::valueAtIndex(dataSource_, static_cast<std::size_t>(indexPath.row)));
    return cell;
}

std::optional<double> QuonforumCollectLayout1ViewController::heightForRow(platform::TableView& /*tableView*/,
                                                                          platform::IndexPath /*indexPath*/) {
    return QuonforumMyPostLayout1Cell::kRowHeight;
}

void QuonforumCollectLayout1ViewController::didSelectRow(platform::TableView& /*tableView*/,
                                                         platform::IndexPath indexPath) {
    const platform::Dictionary& topic =
        platform::valueAtIndex(dataSource_, static_cast<std::size_t>(indexPath.row));
    // A position without a record opens nothing, instead of a detail screen with empty ids.
    if (!platform::isAbsent(topic)) {
        openForumTopic(*this, platform::stringForKey(topic, "id"),
                       platform::stringForKey(topic, "sectionId"));
    }
}

bool QuonforumCollectLayout1ViewController::canEditRow(platform::TableView& /*tableView*/,
                                                       platform::IndexPath /*indexPath*/) {
    return true;
}

std::string QuonforumCollectLayout1ViewController::titleForDeleteConfirmationButton(
    platform::TableView& /*tableView*/, platform::IndexPath /*indexPath*/) {
    return screens::languageText("DELETE_STRING");
}

// Only the forum favourite goes: a product or an article of the same id stays collected.
void QuonforumCollectLayout1ViewController::commitEditingStyle(platform::TableView& /*tableView*/,
                                                               platform::TableViewCellEditingStyle style,
                                                               platform::IndexPath indexPath) {
    // Copied, not referenced as in didSelectRow: the answer comes later, when the rows may have
    // changed, and the deletion then goes by the record and not by its position.
    const platform::Dictionary topic =
        platform::valueAtIndex(dataSource_, static_cast<std::size_t>(indexPath.row));
    if (style != platform::TableViewCellEditingStyle::Delete || platform::isAbsent(topic)) {
        return;
    }
    // The bare this is valid here because askToDelete runs the callback only while the screen is
    // alive.
    askToDelete(shared_from_this(), [this, topic] {
        pages_.deleteFavourite(topic, *storeTableView_);
        // Deleting the last row has to bring the panel back.
        showPanelWhenEmpty();
    });
}

}  // namespace vorn::community
