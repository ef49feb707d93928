/*
 * Shows one article as a title, a separator and an HTML body in a scroll view, with a share button
 * in the navigation bar. viewDidLoad starts the request through initView; a reply with an article
 * is stored and shown, and a failed request falls back to the stored copy or, without one, to the
 * no-data view. showArticle fills the views, after which the web view's callbacks complete the
 * page. detailDataInfo_ and shareImage_ outlive the loading because the share menu reads them at
 * the moment of the tap.
 */
#include "Classes/Modules/Information/Photo_Info_Tab_Level2Layout2DetailViewController.h"

#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/DescriptionWebView.h"
#include "Classes/Screens/FrameEdits.h"
#include "Classes/Screens/PlainText.h"
#include "Classes/Screens/ScreenAlerts.h"
#include "Classes/Screens/ScreenOpening.h"
#include "Classes/Screens/SharePicture.h"
#include "Classes/Screens/ShareText.h"
#include "Classes/Screens/SkinPictures.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Animation.h"

namespace vorn::information {
namespace {

constexpr const char* kArticleAction = "tabs_getPhotoInfoTab.action";
// The page's own layout; the separator and the body follow the title's height.
constexpr double kMargin = 10;
constexpr double kBodyHeight = 300;
const platform::Rect kShareButtonFrame{0, 0, 32, 32};

}  // namespace

Photo_Info_Tab_Level2Layout2DetailViewController::~Photo_Info_Tab_Level2Layout2DetailViewController() {
    // The web view holds this screen as its delegate and is also owned by the scroll view, so a
    // late callback must not find the link. It is null if loadView never ran.
    if (detailDescriptionWebView_) {
        detailDescriptionWebView_->setDelegate(nullptr);
    }
}

void Photo_Info_Tab_Level2Layout2DetailViewController::loadView() {
    VornBaseViewController::loadView();
    platform::View& root = *view();
    const double width = root.bounds().width();
    containerScrollView_ = std::make_shared<platform::ScrollView>(root.bounds());
    briefDescriptionLabel_ =
        std::make_shared<platform::Label>(platform::Rect{kMargin, kMargin, width - 2 * kMargin, 20});
    briefDescriptionLabel_->setFont(platform::Font::boldSystemFont(17));
    lineLabel_ = std::make_shared<platform::View>(platform::Rect{kMargin, 0, width - 2 * kMargin, 1});
    lineLabel_->setBackgroundColor(platform::Color::white(0.85));
    detailDescriptionWebView_ = std::make_shared<platform::WebView>(platform::Rect{0, 0, width, kBodyHeight});
    containerScrollView_->addSubview(briefDescriptionLabel_);
    containerScrollView_->addSubview(lineLabel_);
    containerScrollView_->addSubview(detailDescriptionWebView_);
    root.addSubview(containerScrollView_);
}

void Photo_Info_Tab_Level2Layout2DetailViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    initView();
}

// Joins the three values in this order with nothing between them: "12", "a" and "7" give "12a7".
// Changing the order or the parts makes replies already stored unreachable.
std::string Photo_Info_Tab_Level2Layout2DetailViewController::cacheKey() const {
    return platform::format("%@%@%@", platform::stringForKey(dataInfo_, "customizeTabId"),
                            platform::stringForKey(dataInfo_, "code"),
                            platform::stringForKey(dataInfo_, "id"));
}

void Photo_Info_Tab_Level2Layout2DetailViewController::initView() {
    // Drops the picture of an article shown earlier, so it cannot be shared with this one.
    shareImage_.reset();
    platform::Rect page = containerScrollView_->frame();
    page.origin = {0, 0};
    page.size.height = getViewFrameHeight() - getTopMargin() - getBottomMargin();
    containerScrollView_->setFrame(page);
    // The module's title replaces the article's title the list handed over.
    setTitle(platform::stringForKey(controllerInfo(), "Title"));
    // Without a record there is no id to request. This returns before the progress indicator is
    // shown, so there is nothing to dismiss.
    if (!dataInfo_.is_object() || dataInfo_.empty()) {
        showNothing();
        return;
    }
    progressHUD()->show(screens::languageText("LOADING_STRING"));
    // Taken once before sending and captured by both handlers, so storing and reading back use the
    // key of the record that was requested.
    const std::string key = cacheKey();
    sendRequest(
        kArticleAction, {{"tabContentId", platform::stringForKey(dataInfo_, "id")}},
        [this, key](const platform::Dictionary& reply) {
            detailDataInfo_ = reply;
            const bool hasArticle = reply.is_object() && !reply.empty();
            // An answer without an article passes false here and leads to the no-data view; the
            // stored copy is read only when the request itself fails.
            screens::storeReplyOrForget(kArticleAction, key, reply, hasArticle);
            if (hasArticle) {
                showArticle(reply);
            } else {
                // No body will load in this branch, so no web view callback would dismiss the
                // indicator.
                progressHUD()->dismiss();
                showNothing();
            }
        },
        [this, key](const platform::HttpError& /*error*/) {
            progressHUD()->dismiss();
            const platform::Dictionary stored = screens::storedReply(kArticleAction, key);
            if (stored.is_object() && !stored.empty()) {
                // Set for the stored article too, since sharing reads its text from here.
                detailDataInfo_ = stored;
                showArticle(stored);
            } else {
                showNothing();
            }
        });
}

void Photo_Info_Tab_Level2Layout2DetailViewController::showNothing() {
    containerScrollView_->setHidden(true);
    showNoDataView(true);
}

// The progress indicator stays up until the body has loaded or failed.
void Photo_Info_Tab_Level2Layout2DetailViewController::showArticle(const platform::Dictionary& article) {
    initViewByDataInfo(article);
    containerScrollView_->setHidden(false);
    // The fade starts from fully transparent, so this has to come before the animation that raises
    // it to 1.
    containerScrollView_->setAlpha(0);
    platform::Animation::animate(platform::Duration(0.4), [this] { containerScrollView_->setAlpha(1); });
    showNoDataView(false);
}

void Photo_Info_Tab_Level2Layout2DetailViewController::initViewByDataInfo(
    const platform::Dictionary& article) {
    briefDescriptionLabel_->setText(platform::stringForKey(article, "title"));
    briefDescriptionLabel_->setNumberOfLines(0);
    platform::Rect title = briefDescriptionLabel_->frame();
    // Only the height is taken from the measurement; the title keeps the width it was measured
    // for.
    title.size.height = briefDescriptionLabel_->sizeThatFits({title.width(), 0}).height;
    briefDescriptionLabel_->setFrame(title);
    // Leaves the same gap below the title as above it. With the title at 10 and 40 high, the
    // line's top is 2 * 10 + 40 = 60, its bottom 61, and the body starts at 66.
    screens::setTop(*lineLabel_, 2 * title.y() + title.height());
    screens::setTop(*detailDescriptionWebView_, screens::bottomOf(*lineLabel_) + 5);
    // Set before loading starts, so that the callbacks which size the page and end the progress
    // indicator are not missed.
    detailDescriptionWebView_->setDelegate(this);
    detailDescriptionWebView_->loadHTMLString(platform::stringForKey(article, "detailDescription"), "");

    if (const std::string picture = platform::stringForKey(article, "sharePic"); !picture.empty()) {
        // The picture arrives later, if at all; until then shareImage_ stays null and the article
        // is shared without it. The callback does not own the screen, and the weak pointer goes
        // with it for that reason.
        screens::loadSharePicture(picture, weak_from_this(),
                                  [this](const platform::ImagePtr& image) { shareImage_ = image; });
    }
    // Created only once an article is shown, so a page that never had one offers no sharing.
    shareButton_ = std::make_shared<platform::Button>(kShareButtonFrame);
    shareButton_->setImage(screens::skinImage("btn-layout-share.png"));
    shareButton_->addTarget(this, platform::ControlEvent::TouchUpInside,
                            [this](platform::Control&) { shareButtonAction(); });
    navigationItem().setRightBarButtonItem(std::make_shared<platform::BarButtonItem>(shareButton_));
}

void Photo_Info_Tab_Level2Layout2DetailViewController::didFinishLoad(platform::WebView& webView) {
    screens::showLoadedDescription(webView);
    // Read after showLoadedDescription, so a height that call gives the body is counted. A body
    // starting at 66 and 800 high makes the content 866 high.
    containerScrollView_->setContentSize({containerScrollView_->frame().width(), screens::bottomOf(webView)});
    progressHUD()->dismiss();
}

void Photo_Info_Tab_Level2Layout2DetailViewController::didFailLoad(platform::WebView& /*webView*/,
                                                                   std::string_view /*error*/) {
    // Only the indicator goes; the title and separator stay on screen and the content size is left
    // as it was.
    progressHUD()->dismiss();
}

// A link the system can open leaves the application; the body itself stays in place.
bool Photo_Info_Tab_Level2Layout2DetailViewController::shouldStartLoad(platform::WebView& /*webView*/,
                                                                       std::string_view url,
                                                                       platform::WebNavigationType /*type*/) {
    return screens::loadsInPlace(url);
}

std::string Photo_Info_Tab_Level2Layout2DetailViewController::shareText() const {
    // The flag reflects whether the picture has arrived by now, so the text can differ between two
    // taps on the same article.
    return screens::recordShareText(detailDataInfo_, shareImage_ != nullptr);
}

void Photo_Info_Tab_Level2Layout2DetailViewController::shareButtonAction() {
    // An empty reply is kept in detailDataInfo_ as well, so having received an answer does not
    // mean there is something to share.
    if (!detailDataInfo_.is_object() || detailDataInfo_.empty()) {
        return;
    }
    // The menu's title is the module's, as in the navigation bar; the article's own data goes into
    // the share text.
    screens::presentShareMenu(*this, {platform::stringForKey(controllerInfo(), "Title"),
                                      shareText(),
                                      shareImage_,
                                      {{"type", "1"}, {"scene", "1"}}});
}

}  // namespace vorn::information
