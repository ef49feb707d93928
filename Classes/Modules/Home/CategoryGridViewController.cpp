/*
 * Loads one level of categories and shows them as a scrolling grid, three to a row. initData sends
 * the request, didReceive puts the reply in datalist_, and refreshView works out the grid's size
 * and gives the row count to rows_, which calls makeRow for the rows it needs. Each cell's button
 * carries its category's index in its tag, and buttonAction turns that back into a category and
 * pushes the next screen. level_ supplies the request's action, the base of the tags and the rule
 * for alerts.
 */
#include "Classes/Modules/Home/CategoryGridViewController.h"

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Widgets/VornImageView.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/NavigationController.h"

namespace vorn {
namespace {

constexpr int kColumns = 3;
constexpr double kCellHeight = 95;
constexpr double kPictureInset = 20;
constexpr double kPictureTop = 10;
constexpr double kPictureSide = 65;
constexpr double kNameTop = 80;
constexpr double kNameHeight = 15;
constexpr double kNameFontSize = 14;

platform::Color colour(const char* text) {
    return screens::colorOfText(Text(text));
}

// Grid lines are plain filled views one point thick, so the same helper serves for both
// directions.
std::shared_ptr<platform::View> line(const platform::Rect& frame) {
    auto view = std::make_shared<platform::View>(frame);
    view->setBackgroundColor(colour("#f1f1f1"));
    return view;
}

// The product-list tab's id: the key of the stored reply and the tab the request names.
std::string productListTabId() {
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    // Without data info the id is empty, for the request and the stored reply alike.
    return dataInfo ? platform::stringForKey(dataInfo->getQuonProductList(), "TabId") : std::string();
}

}  // namespace

// The row builder is tied to the scroll view, so that is made first. No rows appear until
// refreshView sets a count.
void CategoryGridViewController::loadView() {
    VornBaseViewController::loadView();
    const platform::Rect area = view()->bounds();
    contentScrollView_ =
        std::make_shared<platform::ScrollView>(platform::Rect(0, 0, area.width(), area.height()));
    view()->addSubview(contentScrollView_);
    rows_ = std::make_unique<screens::RowsInSight>(
        contentScrollView_, kRowHeight, [this](std::size_t row, double top) { return makeRow(row, top); });
}

void CategoryGridViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
    initData();
}

void CategoryGridViewController::initView() {
    platform::Rect frame = contentScrollView_->frame();
    // The visible height is what the bars leave: a frame of 568 with margins of 64 and 49 gives
    // 455.
    frame.size.height = getViewFrameHeight() - getTopMargin() - getBottomMargin();
    contentScrollView_->setFrame(frame);
    noDataView()->setTextColor(platform::Color::black());
}

// requesting_ is raised before sending and lowered by whichever of didReceive and didFail runs,
// and both also dismiss the progress display.
void CategoryGridViewController::initData() {
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    platform::Dictionary params = {{"customizeTabId", productListTabId()}};
    addParameters(params);
    requesting_ = true;
    sendRequest(
        level_.action, std::move(params), [this](const platform::Dictionary& reply) { didReceive(reply); },
        [this](const platform::HttpError&) { didFail(); });
}

void CategoryGridViewController::didReceive(const platform::Dictionary& reply) {
    requesting_ = false;
    // Anything but a list of categories lists nothing.
    datalist_ = reply.is_array() ? reply : platform::Dictionary::array();
    // An empty reply is not stored, so it does not overwrite the last stored list that had
    // categories.
    if (!datalist_.empty()) {
        screens::storeReply(level_.action, productListTabId(), datalist_);
        refreshView();
    }
    showNoDataView(datalist_.empty());
    progressHUD()->dismiss();
}

// datalist_ is left alone, so categories already shown stay usable. The alert is held back only
// when the level asks for that and there is something listed.
void CategoryGridViewController::didFail() {
    requesting_ = false;
    progressHUD()->dismiss();
    if (!level_.alertsOnlyWhenEmpty || datalist_.empty()) {
        screens::showLoadErrorAlert();
    }
}

// Covers only the views added through addToGrid, which are the vertical lines; the rows are handed
// to rows_ instead.
void CategoryGridViewController::clearGrid() {
    for (const auto& view : gridViews_) {
        view->removeFromSuperview();
    }
    gridViews_.clear();
}

// The view is recorded as well as added, so that clearGrid can find it at the next refresh.
void CategoryGridViewController::addToGrid(std::shared_ptr<platform::View> view) {
    contentScrollView_->addSubview(view);
    gridViews_.push_back(std::move(view));
}

// Rows are 320 points wide while the columns divide the screen's width by three. Only the rows near
// sight are built (RowsInSight): a reply of thousands of categories would otherwise make a picture, a
// name and a button for each, and start every picture's load at once.
void CategoryGridViewController::refreshView() {
    clearGrid();
    const std::size_t count = datalist_.size();
    // Rounds up, so a partly filled last row counts: 7 categories give (7 + 2) / 3 = 3 rows.
    const std::size_t rows = (count + kColumns - 1) / kColumns;
    const double gridHeight = kRowHeight * static_cast<double>(rows);
    const double columnWidth = getViewFrameWidth() / kColumns;
    // One line at the right edge of each column in use. At a width of 320 they stand at about
    // 106.7, 213.3 and 320; with two categories the third is left out.
    for (std::size_t j = 0; j < kColumns && j < count; ++j) {
        addToGrid(line(platform::Rect(columnWidth * static_cast<double>(j + 1), 0, 1, gridHeight)));
    }
    // rows_ builds from datalist_, so the list has to be in place before the count is set.
    rows_->setRowCount(rows);
    contentScrollView_->setContentSize({contentScrollView_->frame().width(), gridHeight});
}

// Builds one row and the line beneath it. Both frames are in the scroll view's coordinates, while
// the cells are placed relative to the row.
screens::RowsInSight::RowViews CategoryGridViewController::makeRow(std::size_t row, double top) {
    auto rowView = std::make_shared<platform::View>(platform::Rect(0, top, kRowWidth, kCellHeight));
    const double columnWidth = getViewFrameWidth() / kColumns;
    // The second condition ends a short last row: with 7 categories, row 2 holds only index 6, as
    // index 7 is past the end.
    for (std::size_t j = 0; j < kColumns && row * kColumns + j < datalist_.size(); ++j) {
        const std::size_t k = row * kColumns + j;
        const platform::Dictionary& category = datalist_[k];
        const double left = columnWidth * static_cast<double>(j);
        auto picture = std::make_shared<VornImageView>(
            platform::Rect(left + kPictureInset, kPictureTop, kPictureSide, kPictureSide));
        picture->setNetworkImage(platform::stringForKey(category, "categoryPicture"), {.saveToLocal = true});
        auto name = std::make_shared<platform::Label>(
            platform::Rect(left + kPictureInset, kNameTop, kPictureSide, kNameHeight));
        name->setBackgroundColor(platform::Color::clear());
        name->setFont(platform::Font::boldSystemFont(kNameFontSize));
        name->setTextColor(colour("#6f6f6f"));
        name->setTextAlignment(platform::TextAlignment::Center);
        name->setText(platform::stringForKey(category, "itemName"));
        auto button = std::make_shared<platform::Button>(platform::Rect(left, 0, columnWidth, kCellHeight));
        // The tag is the base plus the index in the whole list, not in the row: with a base of
        // 100, row 1, column 1 has index 4 and tag 104. buttonAction subtracts the same base.
        button->setTag(level_.tagBase + static_cast<int>(k));
        button->addTarget(this, platform::ControlEvent::TouchUpInside, [this](platform::Control& sender) {
            buttonAction(static_cast<platform::Button&>(sender));
        });
        rowView->addSubview(picture);
        rowView->addSubview(name);
        // The button goes in last, so it lies over the picture and the name and takes taps across
        // the whole cell.
        rowView->addSubview(button);
    }
    return {rowView, line(platform::Rect(0, top + kRowHeight, kRowWidth, 1))};
}

void CategoryGridViewController::buttonAction(platform::Button& sender) {
    const int index = sender.tag() - level_.tagBase;
    // datalist_ may have been replaced since the button was made, so the index is checked against
    // the present list.
    if (index < 0 || static_cast<std::size_t>(index) >= datalist_.size()) {
        return;
    }
    const platform::Dictionary& category = datalist_[static_cast<std::size_t>(index)];
    auto next = nextScreen(category);
    next->setTitle(platform::format("%@", platform::valueForKey(category, "itemName")));
    // Without a navigation controller the new screen is simply dropped.
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->pushViewController(std::move(next), true);
    }
}

}  // namespace vorn
