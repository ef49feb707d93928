/*
 * Shows one post with its picture, title block, HTML text and author, and offers calling, sharing,
 * favouring, reporting and publishing. loadView builds the views, then initView sizes them and
 * requests the full record; its reply fills the page and starts the author request. dataInfo_ is
 * the post handed over by the opener and contentInfo_ the record fetched here, and the actions
 * differ in which of the two they read. The final layout waits for didFinishLoad, because the
 * height of the text is unknown until the web view has loaded it.
 */
#include "Classes/Modules/SupplyDemand/QuonPhoto_Info_Post_TabLayout1DetailViewController.h"

#include <algorithm>

#include "Classes/Modules/SupplyDemand/PostScreenNames.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/FavouriteToggle.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/PagedListScreen.h"
#include "Classes/Screens/PhoneCall.h"
#include "Classes/Screens/ReportOpening.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/SharePicture.h"
#include "Classes/Screens/ShareText.h"
#include "Classes/Screens/SkinPictures.h"
#include "Classes/Screens/StoredRecordRequest.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"

namespace vorn::supplydemand {
namespace {

constexpr const char* kReportScreen = "ReportViewController";
constexpr const char* kBranchDetail = "QuonAbout_MerchantLayout1DetailViewController";
// The page's own layout: the picture on top, then the title block with the author and the buttons,
// then the text, with the report button under it.
constexpr double kGalleryHeight = 200;
// The separator line takes the last point of this block, and the web view starts right below it.
constexpr double kContentHeight = 90;
const platform::Rect kTitleFrame{10, 5, 300, 25};
const platform::Rect kDateFrame{10, 32, 200, 18};
const platform::Rect kCompanyFrame{10, 56, 170, 20};
const platform::Rect kStoreFrame{200, 52, 50, 30};
const platform::Rect kCallFrame{255, 52, 55, 30};
// The top of 0 is a placeholder: the button moves under the title block when a post is filled in,
// and under the text once that has loaded.
const platform::Rect kReportFrame{250, 0, 60, 25};
// A starting height, replaced in didFinishLoad by the height of the loaded content.
constexpr double kWebHeight = 100;
constexpr double kRedLineHeight = 1;
const platform::Rect kShareButtonFrame{0, 0, 32, 32};

platform::ImagePtr favouriteMark(bool favourite) {
    return platform::Image::named(favourite ? "blue_select_button.png" : "blue_unselected_button.png");
}

void setWidth(platform::View& view, double width) {
    platform::Rect frame = view.frame();
    frame.size.width = width;
    view.setFrame(frame);
}

// Reads the merchant entry, not the board entry that boardTabId uses. The empty text makes
// initData leave the parameter out.
std::string merchantTabId() {
    const std::shared_ptr<DataInfo>& dataInfo = screens::ScreenContext::shared().dataInfo();
    return dataInfo ? platform::stringForKey(dataInfo->getQuonAbout_Merchant(), "TabId") : std::string();
}

}  // namespace

// The web view and the gallery are held by shared pointers and may outlive the page, so both are
// told to forget it as their delegate. The null tests cover a page destroyed before loadView built
// them.
QuonPhoto_Info_Post_TabLayout1DetailViewController::~QuonPhoto_Info_Post_TabLayout1DetailViewController() {
    platform::RunLoop::main().cancelPerforms(this);
    if (detailDescriptionWebView_) {
        detailDescriptionWebView_->setDelegate(nullptr);
    }
    if (sliderGalleryView_) {
        sliderGalleryView_->setDelegate(nullptr);
    }
}

void QuonPhoto_Info_Post_TabLayout1DetailViewController::loadView() {
    VornPageViewController::loadView();
    buildPage(*view());
}

// Makes a black-titled button whose tap calls the given member function on this page. The handler
// holds a plain this, so the button must not be tapped after the page is gone.
std::shared_ptr<platform::Button> QuonPhoto_Info_Post_TabLayout1DetailViewController::makeButton(
    const platform::Rect& frame, std::string title,
    void (QuonPhoto_Info_Post_TabLayout1DetailViewController::*action)()) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setTitle(std::move(title));
    button->setTitleColor(platform::Color::black());
    button->addTarget(this, platform::ControlEvent::TouchUpInside,
                      [this, action](platform::Control&) { (this->*action)(); });
    return button;
}

// Creates the views with their starting frames and hooks up the actions. Later subviews lie above
// earlier ones, so the order of the lists below matters where frames overlap.
void QuonPhoto_Info_Post_TabLayout1DetailViewController::buildPage(platform::View& root) {
    const double width = root.bounds().width();
    containerScrollView_ = std::make_shared<platform::ScrollView>(root.bounds());
    sliderGalleryView_ = std::make_shared<VornSlideGalleryView>(platform::Rect{0, 0, width, kGalleryHeight});
    sliderGalleryView_->setDelegate(this);
    contentView_ = std::make_shared<platform::View>(platform::Rect{0, kGalleryHeight, width, kContentHeight});
    briefDescriptionLabel_ = std::make_shared<platform::Label>(kTitleFrame);
    briefDescriptionLabel_->setFont(platform::Font::boldSystemFont(17));
    dateLabel_ = std::make_shared<platform::Label>(kDateFrame);
    dateLabel_->setFont(platform::Font::systemFont(12));
    companyLabel_ = std::make_shared<platform::Label>(kCompanyFrame);
    companyLabel_->setFont(platform::Font::systemFont(14));
    companyLabel_->setTextColor(platform::Color::rgba(0.8, 0, 0, 1));
    // The underline starts at 56 + 20 = 76, right under the name, and has no width until
    // showAuthor measures one.
    redLineView_ = std::make_shared<platform::View>(
        platform::Rect{kCompanyFrame.x(), kCompanyFrame.y() + kCompanyFrame.height(), 0, kRedLineHeight});
    redLineView_->setBackgroundColor(platform::Color::rgba(0.8, 0, 0, 1));
    // Shares the name's frame and is added after it, so it takes the taps meant for the name. It
    // stays hidden until there is an author to open.
    actionButton_ = std::make_shared<platform::Button>(kCompanyFrame);
    actionButton_->setHidden(true);
    actionButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                             [this](platform::Control&) { actionButtonAction(); });
    storeButton_ = makeButton(kStoreFrame, "收藏",
                              &QuonPhoto_Info_Post_TabLayout1DetailViewController::storeButtonAction);
    callButton_ = makeButton(kCallFrame, "电话",
                             &QuonPhoto_Info_Post_TabLayout1DetailViewController::callPhoneButtonAction);
    lineLabel_ = std::make_shared<platform::View>(platform::Rect{10, kContentHeight - 1, width - 20, 1});
    lineLabel_->setBackgroundColor(platform::Color::white(0.85));
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             briefDescriptionLabel_, dateLabel_, companyLabel_, redLineView_, actionButton_, storeButton_,
             callButton_, lineLabel_}) {
        contentView_->addSubview(part);
    }
    detailDescriptionWebView_ = std::make_shared<platform::WebView>(platform::Rect{0, 0, width, kWebHeight});
    // Invisible until didFinishLoad fades it in, so the half-loaded text at its starting height is
    // not seen.
    detailDescriptionWebView_->setAlpha(0);
    detailDescriptionWebView_->setDelegate(this);
    reportButton_ = makeButton(kReportFrame, "举报",
                               &QuonPhoto_Info_Post_TabLayout1DetailViewController::reportButtonAction);
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             sliderGalleryView_, contentView_, detailDescriptionWebView_, reportButton_}) {
        containerScrollView_->addSubview(part);
    }
    // Added to the root and not to the scroll view, so the publish bar stays in place while the
    // post scrolls. initView gives it its real top.
    publicButton_ = makeButton({0, 0, width, kPublishBarHeight}, "我要发布",
                               &QuonPhoto_Info_Post_TabLayout1DetailViewController::publicInfoAction);
    root.addSubview(containerScrollView_);
    root.addSubview(publicButton_);
}

void QuonPhoto_Info_Post_TabLayout1DetailViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    initView();
}

void QuonPhoto_Info_Post_TabLayout1DetailViewController::initView() {
    // Drops the picture of an earlier load; until a new one arrives, a share goes out without a
    // picture.
    shareImage_.reset();
    // What is left after the margins and the publish bar. The same number is the bar's top, so the
    // bar begins exactly where the scroll view ends.
    const double height = getViewFrameHeight() - getTopMargin() - getBottomMargin() - kPublishBarHeight;
    containerScrollView_->setFrame({0, 0, containerScrollView_->frame().width(), height});
    screens::setTop(*publicButton_, height);
    reportButton_->setBorderColor(platform::Color::rgba(208.0 / 255, 208.0 / 255, 208.0 / 255, 1));
    reportButton_->setBorderWidth(0.5);
    reportButton_->setCornerRadius(3);
    noDataView()->setTextColor(screens::listTextGrey());
    initData();
}

// Each post is kept under the merchant entry's TabId and its own id.
std::string QuonPhoto_Info_Post_TabLayout1DetailViewController::postCacheKey() const {
    // The id comes from the post handed over, because contentInfo_ is still unfilled when the
    // request is prepared.
    return merchantTabId() + platform::stringForKey(dataInfo_, "id");
}

// Reads contentInfo_, so the key is meaningful only after initViewByDataInfo has stored the
// record.
std::string QuonPhoto_Info_Post_TabLayout1DetailViewController::memberCacheKey() const {
    return platform::stringForKey(controllerInfo(), "TabId") +
           platform::stringForKey(contentInfo_, "memberId");
}

void QuonPhoto_Info_Post_TabLayout1DetailViewController::initData() {
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    platform::Dictionary params = {{"tabContentId", platform::stringForKey(dataInfo_, "id")}};
    if (const std::string merchant = merchantTabId(); !merchant.empty()) {
        // Left out rather than sent empty when the project has no merchant entry.
        params["customizetabId"] = merchant;
    }
    screens::requestStoredRecord(*this, kPostDetailAction, std::move(params), postCacheKey(),
                                 {[this](const platform::Dictionary& post) { showPost(post); },
                                  [this](bool unreachable) {
                                      // The page is emptied on either kind of failure; the alert
                                      // is added just for an unreachable server.
                                      showNothing();
                                      if (unreachable) {
                                          screens::showLoadErrorAlert();
                                      }
                                  }});
}

void QuonPhoto_Info_Post_TabLayout1DetailViewController::showPost(const platform::Dictionary& post) {
    // Filled before it is revealed, so the old contents do not show through.
    initViewByDataInfo(post);
    screens::revealRecordContent(*this, *containerScrollView_);
}

void QuonPhoto_Info_Post_TabLayout1DetailViewController::showNothing() {
    screens::hideRecordContent(*this, *containerScrollView_);
}

// Spreads the record over the views. The order matters: the record is stored first because
// getMemberInfo reads it, and the picture is placed before the text because it decides where the
// title block ends.
void QuonPhoto_Info_Post_TabLayout1DetailViewController::initViewByDataInfo(
    const platform::Dictionary& post) {
    contentInfo_ = post;
    isStore_ = screens::isFavourite(post, kPostFavourite);
    storeButton_->setImage(favouriteMark(isStore_));
    briefDescriptionLabel_->setText(platform::stringValue(platform::valueForKey(post, "title")));
    // A blank date leaves the label untouched, which on a page filled for the first time means
    // empty.
    if (const platform::Dictionary& date = platform::valueForKey(post, "createDate");
        !platform::isBlankValue(date)) {
        dateLabel_->setText(platform::format("时间 : %@", platform::stringValue(date)));
    }
    placePicture(post);
    // With a picture the block ends at 200 + 90 = 290, without one at 90.
    screens::setTop(*detailDescriptionWebView_, screens::bottomOf(*contentView_));
    // Shares the text's top for now; didFinishLoad pushes it below the text.
    screens::setTop(*reportButton_, screens::bottomOf(*contentView_));
    detailDescriptionWebView_->loadHTMLString(platform::stringForKey(post, "detailDescription"), "");
    if (const platform::Dictionary& picture = platform::valueForKey(post, "picture1");
        !platform::isBlankValue(picture)) {
        // The picture arrives later and on its own, so shareImage_ can still be null when the
        // share button is tapped. The weak reference goes along because the callback uses a plain
        // this.
        screens::loadSharePicture(platform::stringValue(picture), weak_from_this(),
                                  [this](const platform::ImagePtr& image) { shareImage_ = image; });
    }
    showShareButton();
    getMemberInfo();
}

// With a picture the title block sits under the gallery; without one it moves up in its place.
void QuonPhoto_Info_Post_TabLayout1DetailViewController::placePicture(const platform::Dictionary& post) {
    const platform::Dictionary& picture = platform::valueForKey(post, "picture1");
    if (platform::isBlankValue(picture)) {
        sliderGalleryView_->setHidden(true);
        screens::setTop(*contentView_, sliderGalleryView_->frame().y());
        return;
    }
    platform::Dictionary items = platform::Dictionary::array();
    // The gallery takes a list of entries, so the single picture is wrapped in a list of one.
    items.push_back({{"ImageUrl", platform::stringValue(picture)}});
    sliderGalleryView_->setDataSource(items);
    sliderGalleryView_->setHidden(false);
    screens::setTop(*contentView_, screens::bottomOf(*sliderGalleryView_));
}

void QuonPhoto_Info_Post_TabLayout1DetailViewController::showShareButton() {
    shareButton_ = std::make_shared<platform::Button>(kShareButtonFrame);
    shareButton_->setImage(screens::skinImage("btn-layout-share.png"));
    shareButton_->setShowsTouchWhenHighlighted(true);
    shareButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { shareButtonAction(); });
    navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(shareButton_));
}

// Asks for the author of the stored record. The progress display is dismissed on each way out: no
// member, a reply, or a failure.
void QuonPhoto_Info_Post_TabLayout1DetailViewController::getMemberInfo() {
    const platform::Dictionary& member = platform::valueForKey(contentInfo_, "memberId");
    if (platform::isBlankValue(member)) {
        companyLabel_->setText("");
        progressHUD()->dismiss();
        return;
    }
    // Taken before sending, so the reply is stored under the member it was asked for even if
    // contentInfo_ has changed since.
    const std::string key = memberCacheKey();
    sendRequest(
        kMemberAction, {{"memberId", platform::stringValue(member)}},
        [this, key](const platform::Dictionary& reply) {
            // An empty object counts as no author, and the name on the page is then left as it is.
            const bool hasAuthor = reply.is_object() && !reply.empty();
            screens::storeReplyOrForget(kMemberAction, key, reply, hasAuthor);
            if (hasAuthor) {
                showAuthor(reply);
            }
            progressHUD()->dismiss();
        },
        [this](const platform::HttpError& /*error*/) { didFailMember(); });
}

// The post itself has already loaded, so the page stays visible and just the author is taken from
// the store. The alert appears when nothing was stored for this member.
void QuonPhoto_Info_Post_TabLayout1DetailViewController::didFailMember() {
    progressHUD()->dismiss();
    noDataView()->setTextTitle(screens::languageText("APP_NO_NETWORK_STRING"));
    showNoDataView(false);
    containerScrollView_->setHidden(false);
    const platform::Dictionary stored = screens::storedReply(kMemberAction, memberCacheKey());
    if (stored.is_object() && !stored.empty()) {
        showAuthor(stored);
    } else {
        screens::showLoadErrorAlert();
    }
}

// The line under the name is as wide as the name, never wider than the label.
void QuonPhoto_Info_Post_TabLayout1DetailViewController::showAuthor(const platform::Dictionary& member) {
    const platform::Dictionary& surname = platform::valueForKey(member, "surname");
    if (platform::isBlankValue(surname)) {
        // Without a name there is nothing to underline or tap, so the line shrinks to nothing and
        // the button over the label is hidden.
        setWidth(*redLineView_, 0);
        actionButton_->setHidden(true);
        return;
    }
    companyLabel_->setText(platform::stringValue(surname));
    companyLabel_->setNumberOfLines(0);
    const double labelWidth = companyLabel_->frame().width();
    // The label is 170 wide: a name measuring 90 gets a line of 90, one measuring 240 a line of
    // 170.
    setWidth(*redLineView_,
             std::min(companyLabel_->sizeThatFits({0, companyLabel_->frame().height()}).width, labelWidth));
    actionButton_->setHidden(false);
}

// Finishes the layout from top to bottom: the text's height, then the report button, then the
// content size, each resting on the one before. With a picture and a text 300 high, the text ends
// at 590, the button at 615 and the content at 623.
void QuonPhoto_Info_Post_TabLayout1DetailViewController::didFinishLoad(platform::WebView& webView) {
    platform::Animation::animate(platform::Duration(0.3), [&webView] { webView.setAlpha(1); });
    for (const auto& subview : webView.subviews()) {
        if (auto* scroll = dynamic_cast<platform::ScrollView*>(subview.get())) {
            // The text is as high as its content and the outer view does the scrolling, so a
            // bounce of its own would only get in the way.
            scroll->setBounces(false);
            screens::setHeight(webView, scroll->contentSize().height);
        }
    }
    webView.setBackgroundColor(platform::Color::clear());
    screens::setTop(*reportButton_, screens::bottomOf(webView));
    containerScrollView_->setContentSize(
        {containerScrollView_->frame().width(), screens::bottomOf(*reportButton_) + 8});
    progressHUD()->dismiss();
}

// Ends the waiting display and changes nothing else; the fade-in belongs to didFinishLoad, so
// after a failed first load the text stays invisible.
void QuonPhoto_Info_Post_TabLayout1DetailViewController::didFailLoad(platform::WebView& /*webView*/,
                                                                     std::string_view /*error*/) {
    progressHUD()->dismiss();
}

std::string QuonPhoto_Info_Post_TabLayout1DetailViewController::shareText() const {
    // Built from the post handed over, not from the fetched record; the flag tells whether a
    // picture has arrived by now.
    return screens::recordShareText(dataInfo_, shareImage_ != nullptr);
}

void QuonPhoto_Info_Post_TabLayout1DetailViewController::shareButtonAction() {
    screens::presentShareMenu(*this, {platform::stringForKey(controllerInfo(), "Title"),
                                      shareText(),
                                      shareImage_,
                                      {{"type", "1"}, {"scene", "1"}}});
}

void QuonPhoto_Info_Post_TabLayout1DetailViewController::actionButtonAction() {
    const std::shared_ptr<DataInfo>& dataInfo = screens::ScreenContext::shared().dataInfo();
    screens::ScreenHandOver handOver;
    // The branch screen is given nothing but an id, taken from the fetched record, and has to load
    // the rest from it.
    handOver.dataInfo = platform::Dictionary{{"id", platform::valueForKey(contentInfo_, "branchInfoId")}};
    // Without project data an empty object is handed over in place of the merchant entry.
    handOver.controllerInfo = dataInfo ? dataInfo->getQuonAbout_Merchant() : ControllerInfo::object();
    screens::pushScreen(*this, kBranchDetail, handOver);
}

void QuonPhoto_Info_Post_TabLayout1DetailViewController::callPhoneButtonAction() {
    // Uses the phone of the post handed over, so calling does not depend on the fetched record.
    screens::callPhone(platform::valueForKey(dataInfo_, "phone"));
}

void QuonPhoto_Info_Post_TabLayout1DetailViewController::storeButtonAction() {
    // An empty result leaves both the flag and the mark alone; otherwise the returned value is the
    // new state, and the button's picture is redrawn from it.
    if (const std::optional<bool> stored =
            screens::toggleFavourite(contentInfo_, kPostFavourite, isStore_, *progressHUD())) {
        isStore_ = *stored;
        storeButton_->setImage(favouriteMark(isStore_));
    }
}

void QuonPhoto_Info_Post_TabLayout1DetailViewController::publicInfoAction() {
    openPublishing(*this, controllerInfo());
}

void QuonPhoto_Info_Post_TabLayout1DetailViewController::reportButtonAction() {
    // Names the post by the id in the fetched record, unlike the requests above, which use the id
    // handed over.
    screens::openReport(*this, kReportScreen, platform::stringForKey(contentInfo_, "id"));
}

}  // namespace vorn::supplydemand
