/*
 * Runs the board: a type row and a search row above a paged list, and a publish bar below it. The
 * views are built in loadView, placed and coloured in initView, and only then is a load asked for.
 * The buttons change two pieces of state, the chosen type and the search word, and then call
 * initData. From that state pageParameters makes the request and cacheKey the name of the stored
 * page, so the two must change together.
 */
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1ViewController.h"

#include <cmath>

#include "Classes/Screens/CategoryBarLook.h"
#include "Classes/Screens/DoneToolbar.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Platform/Foundation/Strings.h"

namespace vorn::supplydemand {
namespace {

// The header row holds the type switch at the left and the search row beside it, in the 44 points the
// list leaves above itself.
const platform::Rect kTypeFrame{5, 7, 110, 30};
// The type switch ends at 5 + 110 = 115, so the search row starts 5 points further on, at 120, and
// ends at 315.
const platform::Rect kSearchFrame{120, 7, 195, 30};
// The two labels halve the switch's 110 points; their frames count from the switch's own corner,
// not the screen's.
const platform::Rect kSupplyLabelFrame{0, 0, 55, 30};
const platform::Rect kBuyLabelFrame{55, 0, 55, 30};
// Inside the search row, in its own coordinates: the field runs from 5 to 115, the search button
// to 155 and the show-all button to 195, the row's full width.
const platform::Rect kFieldFrame{5, 0, 110, 30};
const platform::Rect kSearchButtonFrame{115, 0, 40, 30};
const platform::Rect kTotalButtonFrame{155, 0, 40, 30};
// Counted from the bottom bar's corner: 3 + 29 = 32, which fits its height of 35.
const platform::Rect kPublishFrame{110, 3, 100, 29};
constexpr const char* kFrameColour = "#e1e1e1";
constexpr double kCornerRadius = 3;

std::shared_ptr<platform::Label> makeTypeLabel(const platform::Rect& frame, std::string text) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(std::move(text));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setFont(platform::Font::systemFont(14));
    return label;
}

std::shared_ptr<platform::Button> makeButton(const platform::Rect& frame, std::string title) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setTitle(std::move(title));
    button->setTitleColor(platform::Color::black());
    return button;
}

void frameRow(platform::View& row) {
    row.setCornerRadius(kCornerRadius);
    row.setBorderColor(screens::colorOfText(kFrameColour));
    row.setBorderWidth(1);
}

}  // namespace

// The field holds this screen as its delegate and is shared, so it may outlive the screen; the
// link is cut here. The field is null if loadView never ran.
QuonPhoto_Info_Post_TabLayout1ViewController::~QuonPhoto_Info_Post_TabLayout1ViewController() {
    if (searchTextField_) {
        searchTextField_->setDelegate(nullptr);
    }
}

void QuonPhoto_Info_Post_TabLayout1ViewController::loadView() {
    // The base goes first, since the three rows are added to the view it leaves behind.
    PostPagedList::loadView();
    buildTypeRow(*view());
    buildSearchRow(*view());
    buildBottomBar(*view());
}

void QuonPhoto_Info_Post_TabLayout1ViewController::buildTypeRow(platform::View& root) {
    typeView_ = std::make_shared<platform::View>(kTypeFrame);
    imageview_ = std::make_shared<platform::ImageView>(platform::Rect{0, 0, kTypeFrame.width(), 30});
    supplyView_ = makeTypeLabel(kSupplyLabelFrame, "供应");
    buyView_ = makeTypeLabel(kBuyLabelFrame, "求购");
    // The button has the same frame as the label and no title of its own; the label shows the word
    // and the button takes the tap.
    supplyButton_ = std::make_shared<platform::Button>(kSupplyLabelFrame);
    supplyButton_->setTag(kSupplyButtonTag);
    buyButton_ = std::make_shared<platform::Button>(kBuyLabelFrame);
    buyButton_->setTag(kBuyButtonTag);
    for (const auto& button : {supplyButton_, buyButton_}) {
        // Both buttons share one handler, which learns from the sender's tag which type was
        // tapped.
        button->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this](platform::Control& sender) { typebuttonAction(sender.tag()); });
    }
    // The order is the stacking order: the picture lies at the back, the labels over it, and the
    // buttons on top, where touches reach them.
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             imageview_, supplyView_, buyView_, supplyButton_, buyButton_}) {
        typeView_->addSubview(part);
    }
    root.addSubview(typeView_);
}

void QuonPhoto_Info_Post_TabLayout1ViewController::buildSearchRow(platform::View& root) {
    searchBgView_ = std::make_shared<platform::View>(kSearchFrame);
    searchTextField_ = std::make_shared<platform::TextField>(kFieldFrame);
    searchTextField_->setPlaceholder("请输入关键字");
    searchTextField_->setDelegate(this);
    searchTextField_->setInputAccessoryView(screens::makeDoneToolbar([this] { doneButtonAction(); }));
    // A one-point dividing line at 114, just before the search button at 115; it gets its colour
    // in initView.
    searchLabel_ = std::make_shared<platform::Label>(platform::Rect{114, 0, 1, 30});
    searchButton_ = makeButton(kSearchButtonFrame, "搜索");
    searchButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { searchButtonAction(); });
    totalButton_ = makeButton(kTotalButtonFrame, "全部");
    totalButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { totalButtonAction(); });
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             searchTextField_, searchLabel_, searchButton_, totalButton_}) {
        searchBgView_->addSubview(part);
    }
    root.addSubview(searchBgView_);
}

void QuonPhoto_Info_Post_TabLayout1ViewController::buildBottomBar(platform::View& root) {
    // The bar starts at the top only for now; initView moves it under the list once the list's
    // height is known.
    bottomView_ =
        std::make_shared<platform::View>(platform::Rect{0, 0, root.bounds().width(), kBottomBarHeight});
    publishButton_ = makeButton(kPublishFrame, "发布信息");
    publishButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                              [this](platform::Control&) { publicInfoAction(); });
    bottomView_->addSubview(publishButton_);
    root.addSubview(bottomView_);
}

void QuonPhoto_Info_Post_TabLayout1ViewController::viewDidLoad() {
    PostPagedList::viewDidLoad();
    // The keyboard is put away when the left menu shows, so that it does not stay up over the
    // menu.
    observations_.observe(screens::kShowLeftMenu,
                          [this](const platform::Notification&) { doneButtonAction(); });
    initView();
    initData(true);
}

// Every appearance loads afresh; the newest request wins, so the first display's two loads show one
// list.
void QuonPhoto_Info_Post_TabLayout1ViewController::viewWillAppear(bool animated) {
    PostPagedList::viewWillAppear(animated);
    // initData reaches for the search field, which exists only once loadView has run.
    if (isViewLoaded()) {
        initData(true);
    }
}

void QuonPhoto_Info_Post_TabLayout1ViewController::initView() {
    PostPagedList::initView();
    // Setting up always returns to supply, in step with the showType(true) below, so that the
    // switch and the request agree.
    typesupplyAndDemand_ = kSupplyType;
    platform::Rect list = dataTableView().frame();
    list.origin.y = kTypeRowHeight;
    // What remains after the margins, the header row and the bottom bar, rounded down to whole
    // points. With a view height of 480 and no margins the list gets 480 - 44 - 35 = 401 points,
    // from 44 to 445.
    list.size.height = std::floor(getViewFrameHeight() - getTopMargin() - getBottomMargin() - kTypeRowHeight -
                                  kBottomBarHeight);
    dataTableView().setFrame(list);
    frameRow(*searchBgView_);
    frameRow(*typeView_);
    searchLabel_->setBackgroundColor(screens::colorOfText(kFrameColour));
    showType(true);
    // Must follow setFrame, as it reads the list's new bottom edge: 445 in the example above, so
    // that the 35-point bar ends at 480.
    screens::setTop(*bottomView_, screens::bottomOf(dataTableView()));
}

void QuonPhoto_Info_Post_TabLayout1ViewController::initData(bool fresh) {
    doneButtonAction();
    PostPagedList::initData(fresh);
}

void QuonPhoto_Info_Post_TabLayout1ViewController::didSelectedAtIndex(VornSimpleTableView& tableView,
                                                                      int index) {
    // The keyboard goes before the base acts on the chosen row.
    doneButtonAction();
    PostPagedList::didSelectedAtIndex(tableView, index);
}

// Changes only the look: the picture marks the chosen half, whose word turns black, while the
// other word takes the frame's grey. The type that is sent is kept apart in typesupplyAndDemand_,
// so callers have to set both.
void QuonPhoto_Info_Post_TabLayout1ViewController::showType(bool supply) {
    imageview_->setImage(platform::Image::named(supply ? "post_infor_left.png" : "post_infor_right.png"));
    supplyView_->setTextColor(supply ? platform::Color::black() : screens::colorOfText(kFrameColour));
    buyView_->setTextColor(supply ? screens::colorOfText(kFrameColour) : platform::Color::black());
}

// A type change lists the whole type: the search word is forgotten, though the field still shows it.
void QuonPhoto_Info_Post_TabLayout1ViewController::typebuttonAction(int tag) {
    // A tag other than the supply button's counts as buy.
    const bool supply = tag == kSupplyButtonTag;
    typesupplyAndDemand_ = supply ? kSupplyType : kBuyType;
    showType(supply);
    // An empty word is sent as no word at all. Since the field keeps its text, a tap on search
    // brings that word back, now for the new type.
    searchKey_ = std::string();
    initData(true);
}

void QuonPhoto_Info_Post_TabLayout1ViewController::searchButtonAction() {
    doneButtonAction();
    // The word is taken over only here, so text typed but not yet searched for does not affect
    // reloads or further pages.
    searchKey_ = searchTextField_->text();
    initData(true);
}

void QuonPhoto_Info_Post_TabLayout1ViewController::totalButtonAction() {
    doneButtonAction();
    // Unlike a type change this empties the field too, so a later tap on search does not revive
    // the old word. The chosen type stays.
    searchTextField_->setText("");
    searchKey_.reset();
    initData(true);
}

void QuonPhoto_Info_Post_TabLayout1ViewController::publicInfoAction() {
    openPublishing(*this, controllerInfo());
}

void QuonPhoto_Info_Post_TabLayout1ViewController::doneButtonAction() {
    searchTextField_->resignFirstResponder();
}

bool QuonPhoto_Info_Post_TabLayout1ViewController::shouldReturn(platform::TextInput& /*input*/) {
    // The return key only closes the keyboard; it starts no search.
    doneButtonAction();
    return true;
}

// The search word goes exactly as typed, and only when it has something besides blanks.
std::string QuonPhoto_Info_Post_TabLayout1ViewController::sentSearchWord() const {
    // "  lamp " goes out with its blanks, while three blanks alone, like an unset word, give an
    // empty string.
    return searchKey_ && !platform::isBlank(*searchKey_) ? *searchKey_ : std::string();
}

platform::Dictionary QuonPhoto_Info_Post_TabLayout1ViewController::pageParameters() const {
    platform::Dictionary params = {{"customizeTabId", platform::stringForKey(controllerInfo(), "TabId")},
                                   {"supplyAndDemand", typesupplyAndDemand_}};
    // The parameter is missing, not empty, when there is no word to look for.
    if (const std::string word = sentSearchWord(); !word.empty()) {
        params["searchKey"] = word;
    }
    return params;
}

// Each type and search word has a first page of its own: offline, supply never shows a buying post.
std::string QuonPhoto_Info_Post_TabLayout1ViewController::cacheKey() const {
    // Built from the same cleaned word as the request, so an unset, an empty and an all-blank word
    // share one stored page.
    return storedPageKey(platform::stringForKey(controllerInfo(), "TabId"),
                         {typesupplyAndDemand_, sentSearchWord()});
}

std::string QuonPhoto_Info_Post_TabLayout1ViewController::detailTitle(
    const platform::Dictionary& post) const {
    // The detail is titled with the post's item name, not with the board's title.
    return platform::stringForKey(post, "itemName");
}

}  // namespace vorn::supplydemand
