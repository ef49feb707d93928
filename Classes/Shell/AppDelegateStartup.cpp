// The start-up sequence: the launch push, the description, the hosts and shared services, the local
// tables, the window, the form prefetch, and the start picture with the splash.
#include "Classes/Modules/Chat/XMPPMessageService.h"
#include "Classes/Modules/Mall/OrderedLinesInCart.h"
#include "Classes/Modules/Mall/VornAlipayClient.h"
#include "Classes/Modules/Map/VornLocationManager.h"
#include "Classes/Modules/Message/VornPushBand.h"
#include "Classes/Shell/AppDelegate.h"
#include "Classes/Shell/ScreenServices.h"
#include "Classes/Shell/StartupHosts.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Classes/Vornia_Foundation/Config/VornProjectInfoParser.h"
#include "Classes/Vornia_Foundation/Server/VornImageEngine.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Classes/Vornia_Foundation/Server/VornNetworkEngine.h"
#include "Classes/Vornia_Foundation/Server/VornUploadQueue.h"
#include "Classes/Vornia_Foundation/Storage/LocalTables.h"
#include "Classes/Vornia_Foundation/Storage/PushMessageTable.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Classes/Widgets/VornAnimation.h"
#include "Library/RShareKit/ShareKitHost.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ProgressHud.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

namespace vorn {

using platform::Dictionary;
using platform::Duration;

namespace {

constexpr std::string_view kEnglish = "en";

}  // namespace

bool AppDelegate::didFinishLaunching(platform::Application& /*application*/, const Dictionary& options) {
    const bool launchedByPush = pushRouting_->setLaunchOptions(options);
    if (!initVorn()) {
        platform::logLine("== lack of projectinfo.bundle ==");
        if (launchedByPush) {
            pushRouting_->storeLaunchPush(false);  // kept for the next run; there is nothing to show it with
        }
        return true;
    }
    pictureFolderCheck_.start();
    initDatabase();
    // The launch push is stored once the description is read and its table is open, and shown after
    // the launch has finished, over the window.
    if (launchedByPush) {
        pushRouting_->storeLaunchPush(true);
    }
    initWindow();
    initFlexiFormData();
    showIfSupportSplashView();
    initNeededNotifications();
    return true;
}

bool AppDelegate::initVorn() {
    VornCacheDao::sharedDao();
    std::string projectProblem;
    std::string dataProblem;
    setProjectInfo(VornProjectInfoParser::parseProjectInfo(&projectProblem));
    setDataInfo(VornProjectInfoParser::parseDataInfo(&dataProblem));
    setPasswodInfo(VornProjectInfoParser::parsePasswordInfo());
    if (!projectInfo() || !dataInfo()) {
        unreadableDescription_ = projectInfo() ? dataProblem : projectProblem;
        return false;
    }
    startPicture_.start(startPicturePath());
    const platform::Bundle& bundle = platform::Bundle::mainBundle();
    const std::string serverSetting = serverHostOverride_.value_or(bundle.setting(shell::kServerHostSetting));
    const shell::SettledHosts hosts = shell::settleHosts(
        serverSetting, bundle.setting(shell::kChatHostSetting), textOrEmpty(dataInfo()->tomcatUrl));
    if (hosts.replacedServerHost) {
        dataInfo()->tomcatUrl = hosts.replacedServerHost;
    }
    dataInfo()->xmppHost = hosts.chatHost;
    configureServices(hosts.serverHost);
    chatStart_->configure();

    VornLocationManager::sharedManager().initLocation(
        std::static_pointer_cast<VornLocationManagerDelegate>(shared_from_this()));
    MultiLanguageManager::shareMultiLanguageManager().setLanguage(
        textOrEmpty(dataInfo()->appLanguage) == kEnglish ? MultiLanguageManager::kEnglish
                                                         : MultiLanguageManager::kChinese);
    getXMPPWelcomeWords();
    checkAppVersion();
    startLocation();
    if (!passwodInfo()) {
        initPassWordInfo();
    }
    return true;
}

void AppDelegate::configureServices(const std::string& serverHost) {
    const std::string base = shell::baseAddress(serverHost);
    // A description without a project id names none: requests leave "appId" out rather than send it
    // empty, and no push address is registered.
    const Text projectId = textOrEmpty(projectInfo()->projectID).empty() ? Text() : projectInfo()->projectID;

    VornNetworkEngine::sharedEngine(base)->useCache();
    const auto jsonEngine = VornJsonEngine::resetSharedEngine(base);
    jsonEngine->setProjectId(projectId);
    jsonEngine->useCache();
    VornImageEngine::resetSharedEngine()->useCache();

    VornPushBand& band = VornPushBand::sharedBand();
    band.setServer(VornPushBand::registrationPrefix(serverHost));
    band.setProjectId(projectId);
    band.setLocationProvider([] { return VornLocationManager::sharedManager().currentLocation(); });

    shell::wireScreenServices(context_.context());
    // A build's microblog services may name the application server's host.
    sharekit::ShareKitHost::setServerHost(serverHost);

    const auto uploads = VornUploadQueue::defaultQueue();
    uploads->setProjectId(projectId);
    uploads->setDeviceTokenProvider([] { return VornPushBand::sharedBand().deviceToken(); });

    if (passwodInfo()) {
        VornAlipayClient::defaultClient().setPasswordInfo(*passwodInfo());
    }
}

void AppDelegate::initDatabase() {
    chat::XMPPMessageService::sharedService();
    chat::XMPPMessageService::initService();
    openLocalTables();
    mall::takeEarlierOrderedLinesOutOfCart();  // lines of orders an earlier run saved but could not take out
    // Pushes and chat messages an earlier run showed but could not store, kept in the data folder.
    pushRouting_->storeEarlierUnstoredPushes();
    chat::XMPPMessageService::sharedService().storeHeldMessages();
}

// --- Start picture ---------------------------------------------------------------------------------

std::optional<std::string> AppDelegate::startPicturePath() const {
    const bool tallScreen = platform::Screen::main().currentModeSize().height > 960;
    const std::string& name =
        textOrEmpty(tallScreen ? dataInfo()->Iphone5StartPic : dataInfo()->OthersStartPic);
    const auto projectBundle = platform::Bundle::mainBundle().projectInfoBundle();
    if (!projectBundle || name.empty()) {
        return std::nullopt;
    }
    return projectBundle->pathForResource(name, "", "www");
}

bool AppDelegate::addAnimatedTransitions() {
    const auto picture = startPicture_.take();
    if (!window() || !picture) {
        return false;
    }
    auto startPicture = std::make_shared<platform::ImageView>(window()->bounds());
    startPicture->setTag(kStartPictureTag);
    startPicture->setImage(picture);
    window()->addSubview(startPicture);
    return true;
}

void AppDelegate::dismissAnimatedTransitions() {
    if (window()) {
        if (platform::View* found = window()->viewWithTag(kStartPictureTag)) {
            const auto startPicture = found->shared_from_this();
            // Untagged at once: a second dismissal while it fades finds nothing to fade.
            startPicture->setTag(0);
            VornAnimation::fadeOut(startPicture);
            platform::RunLoop::main().performAfter(this, "cleanupView",
                                                   Duration(VornAnimation::kFadeOutSeconds),
                                                   [this, startPicture] { cleanupView(startPicture); });
        }
    }
    platform::RunLoop::main().performAfter(this, "addLoadingStatus", Duration(VornAnimation::kFadeOutSeconds),
                                           [this] { addLoadingStatus(); });
}

void AppDelegate::cleanupView(const std::shared_ptr<platform::View>& view) {
    view->removeFromSuperview();
}

void AppDelegate::addLoadingStatus() {
    if (isLoadingSplashData_) {
        platform::ProgressHud::shared()->show(
            MultiLanguageManager::shareMultiLanguageManager().getStringByKey("LOADING_IMAGE_STRING"));
    }
}

}  // namespace vorn
