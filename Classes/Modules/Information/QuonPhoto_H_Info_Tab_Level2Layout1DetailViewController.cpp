/*
 * Shows one article with its date, comment count, HTML body and a preview of its comments, above a
 * fixed bar for sharing, commenting and marking as favourite. initData requests the record, and
 * showArticle fills the views through initViewByDataInfo before revealing them. The body and the
 * comments load separately, and each one lays out the comments when it finishes. dataInfo_ is the
 * record handed in and supplies the request id; contentInfo_ is the fetched article, and
 * contentId_ taken from it serves comments and reports.
 */
#include "Classes/Modules/Information/QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController.h"

#include <algorithm>

#include "Classes/Modules/Information/InformationScreenNames.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/DescriptionWebView.h"
#include "Classes/Screens/FavouriteToggle.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/PlainText.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenContext.h"
#include "Classes/Screens/ScreenNotifications.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/SharePicture.h"
#include "Classes/Screens/ShareText.h"
#include "Classes/Screens/StoredRecordRequest.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Classes/Vornia_Foundation/Storage/VornStoreDao.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"

namespace vorn::information {
namespace {

constexpr const char* kArticleAction = "tabs_getPhotoInfoTab.action";
// Given both to isFavourite and to toggleFavourite; the two must agree, or the picture would show
// the state of another kind of favourite.
constexpr std::int32_t kArticleFavourite = 0;
// The page's own layout; the tops below the title follow the title's height.
constexpr double kMargin = 10;
// Also sets the gap between the date and the separator, because initViewByDataInfo reads the
// title's top back as spacing.
constexpr double kTitleTop = 10;
constexpr double kDateHeight = 16;
constexpr double kCountHeight = 20;
constexpr double kBodyHeight = 200;
constexpr double kCommentsFooterHeight = 30;

// Joins the tab id and the article id, so "7" and "42" give "742". Both come from the record
// handed in, so the key is known before any reply.
std::string articleCacheKey(const platform::Dictionary& article) {
    return platform::stringForKey(article, "customizeTabId") + platform::stringForKey(article, "id");
}

}  // namespace

QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::
    ~QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController() {
    // The web view is missing when loadView never ran. Otherwise its plain pointer to this screen
    // is cleared, as the view is shared and could outlive it.
    if (detailDescriptionWebView_) {
        detailDescriptionWebView_->setDelegate(nullptr);
    }
}

void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::loadView() {
    VornPageViewController::loadView();
    buildPage(*view());
    buildBottomBar(*view());
}

// Creates the scrolling part. Many tops are 0 here because they depend on the title's height and
// are set when an article arrives.
void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::buildPage(platform::View& root) {
    const double width = root.bounds().width();
    containerScrollView_ = std::make_shared<platform::ScrollView>(root.bounds());
    briefDescriptionLabel_ =
        std::make_shared<platform::Label>(platform::Rect{kMargin, kTitleTop, width - 2 * kMargin, 20});
    briefDescriptionLabel_->setFont(platform::Font::boldSystemFont(17));
    dateLabel_ = std::make_shared<platform::Label>(platform::Rect{0, 0, width / 2 - 5, kDateHeight});
    dateLabel_->setFont(platform::Font::systemFont(12));
    discussionView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kCountHeight + 4});
    discussionLable_ = std::make_shared<platform::Label>(platform::Rect{0, 0, 60, kCountHeight});
    discussionLable_->setFont(platform::Font::systemFont(12));
    discussionLineView_ = std::make_shared<platform::View>(platform::Rect{0, kCountHeight, 60, 1});
    discussButton_ = std::make_shared<platform::Button>(platform::Rect{0, 0, 60, kCountHeight + 4});
    discussButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                              [this](platform::Control&) { discussButtonAction(); });
    discussionView_->addSubview(discussionLable_);
    discussionView_->addSubview(discussionLineView_);
    // The button comes last and so lies over the label and its underline, making the whole count
    // tappable.
    discussionView_->addSubview(discussButton_);
    lineLabel_ = std::make_shared<platform::View>(platform::Rect{kMargin, 0, width - 2 * kMargin, 1});
    lineLabel_->setBackgroundColor(platform::Color::white(0.85));
    detailDescriptionWebView_ = std::make_shared<platform::WebView>(platform::Rect{0, 0, width, kBodyHeight});
    detailDescriptionWebView_->setDelegate(this);
    // Needs the page width and has to exist before the loop below, which adds its view to the
    // scroll view.
    comments_ = std::make_unique<screens::CommentPreview>(*this, this, width, kCommentsFooterHeight);
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
             briefDescriptionLabel_, dateLabel_, discussionView_, lineLabel_, detailDescriptionWebView_,
             comments_->view()}) {
        containerScrollView_->addSubview(part);
    }
    root.addSubview(containerScrollView_);
}

// Builds three buttons of equal width; on a 320-unit page they start at 0, about 106.7 and about
// 213.3. The bar's top is set later, in initView.
void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::buildBottomBar(platform::View& root) {
    const double width = root.bounds().width();
    bottomView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kBottomBarHeight});
    const double third = width / 3;
    const std::array<std::pair<BottomButton, const char*>, 3> buttons = {
        {{kShare, "分享"}, {kComments, "评论"}, {kFavourite, "收藏"}}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto button = std::make_shared<platform::Button>(
            platform::Rect{third * static_cast<double>(i), 0, third, kBottomBarHeight});
        // The tag is what bottomButtonAction switches on, so the order of the array can change
        // without changing what a button does.
        button->setTag(buttons[i].first);
        button->setTitle(buttons[i].second);
        button->addTarget(this, platform::ControlEvent::TouchUpInside,
                          [this](platform::Control& sender) { bottomButtonAction(sender.tag()); });
        bottomView_->addSubview(button);
        (buttons[i].first == kShare      ? shareButton_
         : buttons[i].first == kComments ? commentsButton_
                                         : storeButton_) = button;
    }
    // Placed 8 units into the third button and added after the buttons, so it is drawn above them.
    // It belongs to the favourite button only as long as that one stays third in the array.
    storeImageView_ = std::make_shared<platform::ImageView>(platform::Rect{third * 2 + 8, 10, 24, 24});
    bottomView_->addSubview(storeImageView_);
    root.addSubview(bottomView_);
}

platform::Button& QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::bottomButton(
    BottomButton which) const {
    // Any value other than kShare and kComments gives the favourite button. The buttons exist only
    // after loadView.
    return which == kShare ? *shareButton_ : which == kComments ? *commentsButton_ : *storeButton_;
}

void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::viewDidLoad() {
    VornPageViewController::viewDidLoad();
    observations_.observe(screens::kSendDiscussionSuccess,
                          [this](const platform::Notification&) { configreRefreshMode(); });
    initView();
}

void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::viewWillAppear(bool animated) {
    VornPageViewController::viewWillAppear(animated);
    // initData clears the flag, so a request for a reload is served by one appearance and not
    // repeated on the next.
    if (reloadOnAppear_) {
        initData();
    }
}

void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::initView() {
    shareImage_.reset();
    platform::Rect page = containerScrollView_->frame();
    page.origin = {0, 0};
    // Leaves room for the bar, whose top is then set to the bottom of the scroll view; the frame
    // must be applied before that.
    page.size.height = getViewFrameHeight() - getTopMargin() - getBottomMargin() - kBottomBarHeight;
    containerScrollView_->setFrame(page);
    screens::setTop(*bottomView_, screens::bottomOf(*containerScrollView_));
    // Without a record there is no id to ask with, so the page is hidden and the notice shown
    // instead of sending a request.
    if (dataInfo_.is_object() && !dataInfo_.empty()) {
        initData();
    } else {
        containerScrollView_->setHidden(true);
        showNoDataView(true);
    }
}

void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::initData() {
    reloadOnAppear_ = false;
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    // The article comes back through the first callback. The second ignores its argument, so every
    // kind of failure reported there hides the content in the same way.
    screens::requestStoredRecord(*this, kArticleAction,
                                 {{"tabContentId", platform::stringForKey(dataInfo_, "id")}},
                                 articleCacheKey(dataInfo_),
                                 {[this](const platform::Dictionary& article) { showArticle(article); },
                                  [this](bool /*unreachable*/) {
                                      showNothing();
                                  }});
}

void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::showArticle(
    const platform::Dictionary& article) {
    // Filled before it is revealed, so the empty views of the first load are not seen.
    initViewByDataInfo(article);
    screens::revealRecordContent(*this, *containerScrollView_);
}

void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::showNothing() {
    screens::hideRecordContent(*this, *containerScrollView_);
}

// Fills the page from top to bottom, each part placed under the one before it, so the steps cannot
// be reordered freely. It runs again on a reload and therefore sets every position anew.
void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::initViewByDataInfo(
    const platform::Dictionary& article) {
    contentInfo_ = article;
    isStore_ = screens::isFavourite(article, kArticleFavourite);
    storeImageView_->setImage(screens::favouritePicture(isStore_));
    // Must be set before initDiscussionData at the end, which sends it as the article's id.
    contentId_ = platform::stringForKey(article, "id");

    briefDescriptionLabel_->setText(platform::stringForKey(article, "title"));
    briefDescriptionLabel_->setNumberOfLines(0);
    // The text and the line setting come first, as the height is measured from them at the label's
    // present width.
    screens::setHeight(
        *briefDescriptionLabel_,
        briefDescriptionLabel_->sizeThatFits({briefDescriptionLabel_->frame().width(), 0}).height);

    const double width = getViewFrameWidth();
    dateLabel_->setText(platform::stringForKey(article, "date"));
    dateLabel_->setTextAlignment(platform::TextAlignment::Right);
    // On a 320-unit page with a title 41 high, the title ends at 10 + 41 = 51 and the date starts
    // at 61. The date is right-aligned up to 155 and the count begins at 165, which leaves 10
    // units around the middle.
    dateLabel_->setFrame(
        {0, screens::bottomOf(*briefDescriptionLabel_) + 10, width / 2 - 5, dateLabel_->frame().height()});
    showCommentCount(article);

    // Continuing that example, the date ends at 61 + 16 = 77, the separator goes to 77 + 10 = 87,
    // and the body to 88 + 3 = 91.
    screens::setTop(*lineLabel_, screens::bottomOf(*dateLabel_) + briefDescriptionLabel_->frame().y());
    screens::setTop(*detailDescriptionWebView_, screens::bottomOf(*lineLabel_) + 3);
    // Finishes later: didFinishLoad or didFailLoad then dismisses the HUD that initData showed.
    detailDescriptionWebView_->loadHTMLString(platform::stringForKey(article, "detailDescription"), "");

    if (const std::string picture = platform::stringForKey(article, "sharePic"); !picture.empty()) {
        // The weak pointer does not keep the screen alive during the download. Until the picture
        // arrives, shareImage_ is unchanged and shareText picks its limit accordingly.
        screens::loadSharePicture(picture, weak_from_this(),
                                  [this](const platform::ImagePtr& image) { shareImage_ = image; });
    }
    initDiscussionData(true);
}

// "评论数:<n>" beside the date, or centred under the title when there is no date.
void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::showCommentCount(
    const platform::Dictionary& article) {
    const double width = getViewFrameWidth();
    discussionView_->setHidden(false);
    discussionLable_->setText(platform::format("评论数:%i", platform::integerForKey(article, "commentNum")));
    const double countWidth = discussionLable_->sizeThatFits({0, kCountHeight}).width;
    // The date must already be placed. The count's area is 24 high and the date 16, so starting 4
    // higher gives both the same middle: with the date at 61, 57 + 12 = 61 + 8 = 69.
    const double top = dateLabel_->frame().y() - 4;
    const bool dated = !platform::stringForKey(article, "date").empty();
    const double left = dated ? width / 2 + 5 : 0;
    discussionView_->setFrame({left, top, dated ? countWidth : width, discussionView_->frame().height()});
    // Without a date the area spans the page and its parts are moved inside it: a count 60 wide on
    // a 320-unit page starts at (320 - 60) / 2 = 130.
    const double inner = dated ? 0 : (width - countWidth) / 2;
    // Label, underline and button get the same left edge and width, so the line and the tappable
    // area match the text.
    for (platform::View* part :
         {static_cast<platform::View*>(discussionLable_.get()), discussionLineView_.get(),
          static_cast<platform::View*>(discussButton_.get())}) {
        platform::Rect frame = part->frame();
        frame.origin.x = inner;
        frame.size.width = countWidth;
        part->setFrame(frame);
    }
}

void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::didFinishLoad(platform::WebView& webView) {
    screens::showLoadedDescription(webView);
    // Follows the handling of the loaded body, because the comments are laid out in relation to
    // the web view.
    layOutComments();
    progressHUD()->dismiss();
}

// Leaves the comments to the callback of their own load, which lays them out whether or not the
// body arrived.
void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::didFailLoad(platform::WebView& /*webView*/,
                                                                         std::string_view /*error*/) {
    progressHUD()->dismiss();
}

// Asks for page 1 of the comments whatever fresh is. The callback repeats the layout because the
// body may finish before or after the comments, and the last to finish must have its effect.
void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::initDiscussionData(bool fresh) {
    comments_->load(fresh, {{"photoInfoTabId", contentId_}, {"current", "1"}}, contentId_,
                    [this] { layOutComments(); });
}

void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::layOutComments() {
    comments_->layOut(*containerScrollView_, *detailDescriptionWebView_);
}

void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::imageButtonClick(QuonDiscussListCell& /*cell*/,
                                                                              int tag) {
    openCommentPicture(*this, dataSource_, tag);
}

// A report names the article, whichever comment's button was tapped.
void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::quonDiscussListCell(
    QuonDiscussListCell& /*cell*/) {
    openReport(*this, contentId_);
}

void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::bottomButtonAction(int tag) {
    switch (tag) {
        case kShare:
            shareButtonAction();
            break;
        case kComments:
            discussButtonAction();
            break;
        case kFavourite:
            toggleFavourite();
            break;
        // A tag that belongs to none of the three buttons does nothing.
        default:
            break;
    }
}

// Opens the comment list, from the count under the title as well as from the bottom bar.
void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::discussButtonAction() {
    screens::ScreenHandOver handOver;
    handOver.controllerInfo = controllerInfo();
    handOver.prepare = [this](platform::ViewController& list) {
        // A screen that does not take a content id is still opened, only without the id.
        if (auto* receiver = dynamic_cast<ContentIdReceiver*>(&list)) {
            receiver->configureContentId(contentId_);
        }
    };
    screens::pushScreen(*this, kCommentList, handOver);
}

void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::toggleFavourite() {
    // An empty result means there is no new state to show, so the flag and the picture stay as
    // they were.
    if (const std::optional<bool> stored =
            screens::toggleFavourite(contentInfo_, kArticleFavourite, isStore_, *progressHUD())) {
        isStore_ = *stored;
        storeImageView_->setImage(screens::favouritePicture(isStore_));
    }
}

// The title and the body of the record handed in; a list's record carries no body, and then the article
// the server sent gives it. The two are joined by a blank only when both say something.
std::string QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::shareText() const {
    const auto plainOf = [](const platform::Dictionary& record, const char* key) {
        // Trimmed after being made plain, so a body of nothing but markup and blanks counts as
        // empty and the fallback below is used.
        return platform::trim(screens::plainShareText(platform::stringForKey(record, key)));
    };
    std::string description = plainOf(dataInfo_, "detailDescription");
    if (description.empty()) {
        description = plainOf(contentInfo_, "detailDescription");
    }
    // The title has no such fallback: it is read only from the record handed in.
    const std::string title = plainOf(dataInfo_, "title");
    const std::string body =
        title.empty() || description.empty() ? title + description : title + " " + description;
    const std::string tail =
        platform::format(",想了解更多内容，欢迎到各大应用市场搜索下载\"%@\"!",
                         platform::Bundle::mainBundle().infoString("CFBundleDisplayName"));
    // The limit depends on whether the share picture has arrived by the time of the call, so the
    // same article can give texts of different length.
    return screens::fitShareText(
        body, tail, shareImage_ ? screens::kShareTextLimitWithPicture : screens::kShareTextLimit);
}

// Text and picture are read at the moment of the tap; the menu's title comes from the screen's own
// entry, not from the article.
void QuonPhoto_H_Info_Tab_Level2Layout1DetailViewController::shareButtonAction() {
    screens::presentShareMenu(*this, {platform::stringForKey(controllerInfo(), "Title"),
                                      shareText(),
                                      shareImage_,
                                      {{"type", "1"}, {"scene", "1"}}});
}

}  // namespace vorn::information
