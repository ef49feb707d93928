/*
 * Loads the attributes of a product category, lets the user choose one value for each, and hands
 * the choice to a product list. viewDidLoad starts the request; its reply fills datalist_, and
 * refreshView builds rows_ from it, so entry i of one belongs to entry i of the other. Header and
 * value taps change a row's state and lay out the whole stack again. Confirming reads both
 * containers by the same index and ends in handOver. A reply without attributes skips the choice
 * and hands over the category code alone.
 */
#include "Classes/Modules/Product/QuonProductLayout1FiltrateViewController.h"

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"

namespace vorn::product {
namespace {

using Filter = QuonProductLayout1FiltrateViewController;

constexpr const char* kAttributeAction = "tabs_getProductAttribute.action";
constexpr const char* kProductList = "QuonProductListLayout1ViewController";
constexpr double kWidth = 320;
constexpr double kRowsGap = 80;  // below the last row
constexpr platform::Duration kOpenSeconds{0.5};

platform::Color colour(const char* text) {
    return screens::colorOfText(Text(text));
}

// The values of an attribute: "全部", then its own, split at every ",".
std::vector<std::string> valuesOf(const platform::Dictionary& attribute) {
    // The prefix goes on before the split, so "全部" is index 0, the value makeRow starts as chosen.
    // "Red,Blue" gives three values with "Red" at index 1.
    return platform::split(
        std::string(Filter::kAllValue) + "," + platform::stringForKey(attribute, "attributeValue"), ",");
}

// Selection and background have to change together: the selected title is white, and on the white
// background of an unchosen value it could not be read.
void showChosen(platform::Button& value, bool chosen) {
    value.setSelected(chosen);
    value.setBackgroundColor(colour(chosen ? "#f8515c" : "#ffffff"));
}

}  // namespace

Filter::~QuonProductLayout1FiltrateViewController() = default;

// Creates the views and wires the buttons. The frames of the scroll view and the bottom bar are
// provisional; initView sets their final height and position.
void Filter::loadView() {
    VornBaseViewController::loadView();
    contentScrollView_ = std::make_shared<platform::ScrollView>(view()->bounds());
    bottemView_ = std::make_shared<platform::View>(platform::Rect{0, 0, kWidth, kBottomBarHeight});
    sureButton_ = std::make_shared<platform::Button>(platform::Rect{20, 8, 130, 40});
    cancelButton_ = std::make_shared<platform::Button>(platform::Rect{170, 8, 130, 40});
    sureButton_->setTag(kSureTag);
    sureButton_->setTitle("确定");
    sureButton_->setBackgroundColor(colour("#f8515c"));
    cancelButton_->setTag(kCancelTag);
    cancelButton_->setTitle("取消");
    cancelButton_->setBackgroundColor(colour("#999999"));
    sureButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                           [this](platform::Control&) { searchProductListByAttribute(); });
    cancelButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { popController(); });
    bottemView_->addSubview(sureButton_);
    bottemView_->addSubview(cancelButton_);
    view()->addSubview(contentScrollView_);
    view()->addSubview(bottemView_);
}

void Filter::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initData();
    initView();
}

void Filter::initView() {
    // The rows get what the margins and the bottom bar leave. With a view height of 568 and
    // margins of 64 and 0, that is 568 - 64 - 0 - 56 = 448, and the bar's top goes to 448 as well,
    // so the two meet without overlapping.
    const double height = getViewFrameHeight() - getTopMargin() - getBottomMargin() - kBottomBarHeight;
    contentScrollView_->setFrame({0, 0, kWidth, height});
    screens::setTop(*bottemView_, height);
    sureButton_->setCornerRadius(3);
    cancelButton_->setCornerRadius(3);
    noDataView()->setTextColor(platform::Color::black());
    observations_.observe(screens::kExitProductAttribute,
                          [this](const platform::Notification&) { noExitProductAttribute(); });
}

// Gives an empty string when the shared data info is not there. The same id goes into the request,
// the cache key and the payload for the list, so the three agree.
std::string Filter::productTabId() const {
    const auto& dataInfo = screens::ScreenContext::shared().dataInfo();
    return dataInfo ? platform::stringForKey(dataInfo->getQuonProductList(), "TabId") : std::string();
}

void Filter::initData() {
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    const auto& project = screens::ScreenContext::shared().projectInfo();
    // A missing project or project id is sent as an empty string; the parameter itself is not left
    // out.
    platform::Dictionary params = {{"projectId", project ? project->projectID.value_or("") : std::string()},
                                   {"customizeTabId", productTabId()},
                                   {"code", platform::stringForKey(data_, "code")}};
    sendRequest(
        kAttributeAction, std::move(params),
        [this](const platform::Dictionary& reply) {
            // A reply that is not an array is treated like an empty one, so later code can index
            // datalist_ without checking its type, and such a reply also leads to the hand-over by
            // category code.
            datalist_ = reply.is_array() ? reply : platform::Dictionary::array();
            progressHUD()->dismiss();
            if (datalist_.empty()) {
                searchProductListBySmallCode();  // a category without attributes goes over at once
                return;
            }
            screens::storeReply(kAttributeAction, productTabId(), datalist_);
            refreshView();
        },
        [this](const platform::HttpError& /*error*/) {
            // Nothing is written to datalist_ or rows_ here, so both stay empty. The page remains
            // open, and confirming then sends the bare category.
            screens::showLoadErrorAlert();
            progressHUD()->dismiss();
        });
}

std::optional<std::vector<std::string>> Filter::getAttributeValueArrayByIndex(std::size_t index) const {
    if (index >= datalist_.size()) {
        return std::nullopt;
    }
    return valuesOf(datalist_.at(index));
}

void Filter::refreshView() {
    rows_.clear();
    for (std::size_t i = 0; i < datalist_.size(); ++i) {
        rows_.push_back(makeRow(i, valuesOf(datalist_.at(i))));
        contentScrollView_->addSubview(rows_.back().container);
    }
    layOutRows();
}

// Builds the row for entry `attribute` of datalist_, which must already be filled because the name
// is read from it. The tap callbacks capture indexes and not a reference to the row: the row is
// moved into rows_, and the vector may move its rows again as it grows, which would leave a
// reference dangling.
Filter::AttributeRow Filter::makeRow(std::size_t attribute, const std::vector<std::string>& values) {
    AttributeRow row;
    row.container = std::make_shared<platform::View>(
        platform::Rect{0, kRowHeight * static_cast<double>(attribute), kWidth, kRowHeight});
    // The panel starts at y 44, just below the closed height of the container. Clipping is what
    // hides it; without it a closed row would draw its values over the rows beneath.
    row.container->setClipsToBounds(true);
    row.header = std::make_shared<platform::Button>(platform::Rect{0, 0, kWidth, kRowHeight});
    row.header->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this, attribute](platform::Control&) { headerTapped(attribute); });
    auto name = std::make_shared<platform::Label>(platform::Rect{5, 0, 180, kRowHeight});
    name->setText(platform::stringForKey(datalist_.at(attribute), "attributeKey"));
    name->setFont(platform::Font::boldSystemFont(16));
    name->setTextColor(colour("#353535"));
    row.arrow = std::make_shared<platform::Button>(platform::Rect{290, 12, 20, 20});
    row.arrow->setImage(platform::Image::named("arrow_hide.png"));
    row.arrow->setImage(platform::Image::named("arrow_show.png"), platform::ControlState::Selected);
    // The arrow is a button only for its two pictures and lies over the header. With touches off
    // it does not take a tap meant for the header.
    row.arrow->setUserInteractionEnabled(false);
    row.chosen = std::make_shared<platform::Label>(platform::Rect{185, 0, 100, kRowHeight});
    row.chosen->setText(kAllValue);
    row.chosen->setTextAlignment(platform::TextAlignment::Right);
    row.chosen->setFont(platform::Font::boldSystemFont(15));
    row.chosen->setTextColor(colour("#6f6f6f"));
    auto separator = std::make_shared<platform::View>(platform::Rect{0, kRowHeight - 1, kWidth, 0.5});
    separator->setBackgroundColor(colour("#f1f1f1"));

    // Two values share a line, rounded up: 5 values give (5 + 1) / 2 = 3 lines and a panel 132
    // high, while 4 values give 2 lines.
    const std::size_t panelRows = (values.size() + 1) / 2;
    row.panel = std::make_shared<platform::View>(
        platform::Rect{0, kRowHeight, kWidth, kRowHeight * static_cast<double>(panelRows)});
    row.panel->setBorderWidth(1);
    row.panel->setBorderColor(colour("#f1f1f1"));
    for (std::size_t k = 0; k < values.size(); ++k) {
        // Even indexes go left and odd ones right. For k = 3 the column is 1 and the line is 1, so
        // the button sits at x 160, y 44.
        auto value = std::make_shared<platform::Button>(
            platform::Rect{kValueWidth * static_cast<double>(k % 2), kRowHeight * static_cast<double>(k / 2),
                           kValueWidth, kRowHeight});
        value->setTitle(values[k]);
        value->setTitleColor(colour("#6f6f6f"));
        value->setTitleColor(colour("#ffffff"), platform::ControlState::Selected);
        value->titleLabel().setFont(platform::Font::boldSystemFont(15));
        value->setBorderWidth(1);
        value->setBorderColor(colour("#f1f1f1"));
        // Index 0 is "全部", matching the text already put in row.chosen. The two must agree, since
        // the label is what gets read on confirming.
        showChosen(*value, k == 0);
        value->addTarget(this, platform::ControlEvent::TouchUpInside,
                         [this, attribute, k](platform::Control&) { valueTapped(attribute, k); });
        row.panel->addSubview(value);
        // The move comes after addSubview because it leaves the local pointer empty.
        row.values.push_back(std::move(value));
    }
    // The header goes in first so that the name, arrow and chosen value lie above it. The list
    // type turns the different view pointers into one common base pointer.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             row.header, name, row.arrow, row.chosen, separator, row.panel}) {
        row.container->addSubview(part);
    }
    return row;
}

// Flips the state instead of setting it, so a caller that wants the row closed must first check
// that it is open. An index past the last row throws.
void Filter::headerTapped(std::size_t attribute) {
    AttributeRow& row = rows_.at(attribute);
    row.open = !row.open;
    row.header->setSelected(row.open);
    row.arrow->setSelected(row.open);
    layOutRows();
}

void Filter::layOutRows() {
    platform::Animation::animate(kOpenSeconds, [this] {
        double top = 0;
        for (AttributeRow& row : rows_) {
            // An open row reaches down to the bottom of its panel. With three values the panel has
            // 2 lines, so the height is 44 + 88 = 132 against 44 when closed.
            const double height = row.open ? screens::bottomOf(*row.panel) : kRowHeight;
            // Each top is the sum of the heights before it, so opening one row pushes down those
            // after it. This replaces the evenly spaced frames from makeRow.
            row.container->setFrame({0, top, kWidth, height});
            top += height;
        }
        // Three closed rows give 3 * 44 + 80 = 212. The size is recomputed on each change so that
        // the values of an opened row can be scrolled to.
        contentScrollView_->setContentSize({kWidth, top + kRowsGap});
    });
}

void Filter::valueTapped(std::size_t attribute, std::size_t value) {
    AttributeRow& row = rows_.at(attribute);
    for (std::size_t k = 0; k < row.values.size(); ++k) {
        // Repaints all values of the row, which clears the earlier choice without having to
        // remember which one it was.
        showChosen(*row.values[k], k == value);
    }
    // The label's text is the only record of the choice; chosenValues and
    // searchProductListByAttribute read it back. Changing how it is displayed would change what is
    // sent.
    row.chosen->setText(row.values.at(value)->titleForState(platform::ControlState::Normal));
    // headerTapped toggles, so without this check choosing a value on a closed row would open it.
    if (row.open) {
        headerTapped(attribute);
    }
}

std::vector<std::string> Filter::chosenValues() const {
    std::vector<std::string> chosen;
    for (const AttributeRow& row : rows_) {
        chosen.push_back(row.chosen->text());
    }
    return chosen;
}

// "name1,name2," and "value1,@,": "@" stands for an attribute left at "全部". Without attributes (their
// load failed) the bare category goes over.
void Filter::searchProductListByAttribute() {
    if (rows_.empty()) {
        searchProductListBySmallCode();
        return;
    }
    std::string keys;
    std::string values;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const platform::Dictionary& attribute = datalist_.at(i);
        // An attribute without a key is left out of both strings. Skipping it in only one would
        // shift the later values against their names.
        if (!platform::hasKey(attribute, "attributeKey")) {
            continue;
        }
        keys += platform::stringForKey(attribute, "attributeKey") + ",";
        const std::string& chosen = rows_[i].chosen->text();
        values += chosen == kAllValue ? std::string("@,") : chosen + ",";
    }
    // Only the first attribute is asked for the category; the code of the category handed to this
    // page is the fallback. Entry 0 exists because rows_ was found not to be empty above.
    std::string category = platform::stringForKey(datalist_.at(0), "smallCategoryCode");
    if (category.empty()) {
        category = platform::stringForKey(data_, "code");
    }
    if (category.empty()) {
        return;  // no category to narrow: nothing is sent
    }
    handOver({{"customizeTabId", productTabId()},
              {"categoryCode", category},
              {"attributekey", keys},
              {"attributeValue", values}});
}

void Filter::searchProductListBySmallCode() {
    if (!platform::hasKey(data_, "code")) {
        return;  // no category to narrow: nothing is sent
    }
    handOver({{"customizeTabId", productTabId()}, {"categoryCode", platform::stringForKey(data_, "code")}});
}

// The list on the stack takes the filter; without one a new list opens with it, the page beneath.
void Filter::handOver(const platform::Dictionary& payload) {
    // Posted before going back, so a list already on the stack receives the filter while this page
    // is still in place. A list pushed below did not exist at this moment and gets the same
    // payload through setParmas.
    platform::NotificationCenter::defaultCenter().post(screens::kProductListRefresh, payload);
    if (screens::popBackTo(*this, kProductList)) {
        return;
    }
    // The payload is captured by value, so the callback does not depend on handOver's argument
    // still being alive. If the new screen is no FilterParametersReceiver, the cast gives null and
    // it opens without a filter.
    screens::pushScreen(*this, kProductList,
                        {.title = platform::stringForKey(data_, "itemName"),
                         .prepare = [payload](platform::ViewController& list) {
                             if (auto* receiver = dynamic_cast<FilterParametersReceiver*>(&list)) {
                                 receiver->setParmas(payload);
                             }
                         }});
}

void Filter::noExitProductAttribute() {
    // Empty both when the category has no attributes and when the load failed. A page that shows
    // attributes stays, so the user can return to it and choose again.
    if (datalist_.empty()) {
        popController();
    }
}

}  // namespace vorn::product
