// The splash at start-up: the view over the window, its pictures from the server (or from the last
// good reply), and the start picture's fade timed against the splash reply.

#include "Classes/Screens/PageReplies.h"
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UI/ProgressHud.h"
#include "Platform/UI/Window.h"

namespace vorn {

using platform::Dictionary;
using platform::Duration;

namespace {

constexpr std::string_view kSplashAction = "tabs_getAnimation.action";
// The splash reply is cached under this fixed key, not under the project's id.
constexpr std::string_view kSplashCacheKey = "projectId";
// How long the start picture stays if nothing removes it sooner: five seconds leave the splash
// reply time to arrive, two are enough when no splash is expected.
constexpr Duration kStartPictureWithSplash{5.0};
constexpr Duration kStartPictureWithoutSplash{2.0};
// The start picture stays at least this long after the splash request started.
constexpr Duration kShortestSplashWait{2.0};

// The one test for a usable reply, fresh or cached: an object whose "imageURL" list has at least
// one entry.
bool holdsPictures(const Dictionary& reply) {
    return reply.is_object() && !platform::arrayForKey(reply, "imageURL").empty();
}

}  // namespace

void AppDelegate::showIfSupportSplashView() {
    const auto splashItem = dataInfo()->hasLoadingPage();
    // The view is made once: a second call with a splash already in place neither adds another nor
    // repeats the request.
    if (splashItem && !splashView_ && window()) {
        auto splash = std::make_shared<VornSplashView>(window()->bounds());
        splash->setPlaceHolder(dataInfo()->loadingPlaceHolder());
        splash->setAnimationInterval(platform::doubleValueOfText(textOrEmpty(splashItem->intervalSplash)));
        splash->setDelegate(std::static_pointer_cast<VornSplashViewDelegate>(shared_from_this()));
        splash->setEnableTouchAndDrag(false);
        splash->setFrame(window()->bounds());
        window()->addSubview(splash);
        splashView_ = splash;
        // Comes after splashView_ is set, because the reply handlers show or dismiss the splash
        // through that member.
        loadSplashData();
    }
    // The start picture is added after the splash and so covers it. This timer is the fallback for
    // a slow or failed reply; showSplashReply may dismiss the picture earlier, and a later
    // dismissal then finds no tagged picture to fade.
    if (addAnimatedTransitions()) {
        platform::RunLoop::main().performAfter(
            this, "dismissAnimatedTransitions",
            splashItem ? kStartPictureWithSplash : kStartPictureWithoutSplash,
            [this] { dismissAnimatedTransitions(); });
    }
}

void AppDelegate::loadSplashData() {
    // addLoadingStatus reads this flag once the start picture has faded and shows the progress
    // display only while the request is still running.
    isLoadingSplashData_ = true;
    splashRequestStart_ = platform::RunLoop::main().clock().now();
    const std::weak_ptr<AppDelegate> weak = weak_from_this();
    VornJsonEngine::sharedEngine()->submitRequest(
        kSplashAction, {{"projectId", textOrEmpty(projectInfo()->projectID)}},
        [weak](const Dictionary& reply) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            // Cleared in both callbacks; left set, it would let addLoadingStatus put up a progress
            // display that no reply is left to take down.
            self->isLoadingSplashData_ = false;
            VornCacheDao& cache = VornCacheDao::sharedDao();
            if (holdsPictures(reply)) {
                // Only a reply with pictures replaces the cached one, so the cache holds something
                // to show when a later request fails.
                cache.replace(kSplashAction, kSplashCacheKey, reply.dump());
                self->showSplashReply(reply);
            } else {
                // A reply without pictures is an answer, not a failure: the cached one is removed
                // too, or the old pictures would return at the next failed request.
                cache.clearAll(kSplashAction, kSplashCacheKey);
                if (self->splashView_) {
                    self->splashView_->dismiss();
                }
            }
            platform::ProgressHud::shared()->dismiss();
        },
        [weak](const platform::HttpError& /*error: logged by the engine*/) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            self->isLoadingSplashData_ = false;
            platform::ProgressHud::shared()->dismiss();
            self->loadCachedSplashReply();
        });
}

void AppDelegate::loadCachedSplashReply() {
    const auto pages = VornCacheDao::sharedDao().load(kSplashAction, kSplashCacheKey);
    // With no cached page the reply stays empty, fails the picture test below and the splash is
    // dismissed.
    const Dictionary reply =
        pages.empty() ? Dictionary() : platform::parseJson(platform::stringForKey(pages.front(), "json"));
    if (holdsPictures(reply)) {
        showSplashReply(reply);
    } else if (splashView_) {
        splashView_->dismiss();
    }
}

void AppDelegate::showSplashReply(const Dictionary& reply) {
    // Kept in the member even when there is no view, since filterCachedData merges into it later.
    splashDataSource_ = VornJsonParser::parseImageUrlFromLoadingPage(reply);
    if (!splashView_) {
        return;
    }
    splashView_->setDataSource(splashDataSource_);
    // An interval in the reply overrides the one set from the project description; without the key
    // that one stays.
    if (platform::hasKey(reply, "interval")) {
        splashView_->setAnimationInterval(platform::doubleForKey(reply, "interval"));
    }
    // Measured from the start of the request, not from the reply. A reply after 0.5 seconds leaves
    // the start picture 1.5 seconds more; one after 3 seconds fades it at once. A cached reply
    // shown after a failure is timed the same way.
    const Duration waited = platform::RunLoop::main().clock().now() - splashRequestStart_;
    if (waited < kShortestSplashWait) {
        platform::RunLoop::main().performAfter(this, "dismissAnimatedTransitions",
                                               kShortestSplashWait - waited,
                                               [this] { dismissAnimatedTransitions(); });
    } else {
        dismissAnimatedTransitions();
    }
    splashView_->show();
}

void AppDelegate::filterCachedData(const Dictionary& list) {
    // Anything but a non-empty array leaves the pictures and the view as they are.
    if (!list.is_array() || list.empty()) {
        return;
    }
    screens::mergeById(splashDataSource_, list);
    // The merge has already changed the kept list; the view, if there is one, is given it again
    // and told to show.
    if (splashView_) {
        splashView_->setDataSource(splashDataSource_);
        splashView_->show();
    }
}

}  // namespace vorn
