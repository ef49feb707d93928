/*
 * Fetches the merchant's data, or falls back on the stored reply, and shows it as text rows and as
 * a pin on a map. The map part runs as a chain of delayed steps: placing the pin leads to
 * selecting it, then to centring on it, and the end of the map's movement leads to the bubble. The
 * progress display of a reply with a pin stays up until that chain ends. dataInfo_ holds the
 * current reply for all of this, and the pending steps are registered under this object so that
 * they can be cancelled.
 */
#include "Classes/Modules/Map/About_MerchantLayout5ViewController.h"

#include "Classes/Modules/Map/VornLocationManager.h"
#include "Classes/Screens/CachedReplies.h"
#include "Classes/Screens/CoordinateText.h"
#include "Classes/Screens/PhoneCall.h"
#include "Classes/Screens/PlaceholderScreen.h"
#include "Classes/Vornia_Foundation/Config/MultiLanguageManager.h"
#include "Classes/Vornia_Foundation/Server/VornJsonParser.h"
#include "Classes/Vornia_Foundation/Storage/VornCacheDao.h"
#include "Classes/Widgets/AnimationUtility.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationController.h"

namespace vorn {
namespace {

using platform::Duration;

constexpr Duration kStepDelay{0.5};
constexpr double kPinSpanDegrees = 0.1;
constexpr double kBubbleOverlap = 8;
// Names under which the run loop keeps a waiting step, so that one can be cancelled without
// touching the others.
constexpr std::string_view kSelectPin = "selectPin";
constexpr std::string_view kRegionStep = "regionStep";
constexpr std::string_view kBubbleStep = "bubbleStep";

}  // namespace

// Waiting steps and the views hold a plain pointer to this page, so the steps are cancelled and
// the delegates cleared before it goes. The checks cover a page whose views were never made.
About_MerchantLayout5ViewController::~About_MerchantLayout5ViewController() {
    platform::RunLoop::main().cancelPerforms(this);
    if (refreshHeaderView_) {
        refreshHeaderView_->setDelegate(nullptr);
    }
    if (descriptionTextView_) {
        descriptionTextView_->setDelegate(nullptr);
    }
    if (locationMapView_) {
        if (pinAnnotation_) {
            locationMapView_->removeAnnotation(pinAnnotation_);
        }
        locationMapView_->setDelegate(nullptr);
    }
}

void About_MerchantLayout5ViewController::viewDidLoad() {
    VornBaseViewController::viewDidLoad();
    regionCounter_ = 0;
    // Comes before loadData, whose answer, good or failed, uses the refresh header and the bubble
    // created here.
    initView();
    loadData();
}

void About_MerchantLayout5ViewController::viewWillAppear(bool animated) {
    VornBaseViewController::viewWillAppear(animated);
    locationMapView_->viewWillAppear();
    // viewWillDisappear took the delegate away. It has to be back before the map is centred,
    // because regionDidChange is what brings the bubble step.
    locationMapView_->setDelegate(this);
    if (pinAnnotation_) {
        centreOnPin(false);
    }
}

void About_MerchantLayout5ViewController::viewWillDisappear(bool animated) {
    VornBaseViewController::viewWillDisappear(animated);
    progressHUD()->dismiss();
    locationMapView_->viewWillDisappear();
    locationMapView_->setDelegate(nullptr);
}

void About_MerchantLayout5ViewController::refreshHeaderViewWillRefreshData(
    VornRefreshHeaderView& /*header*/) {
    loadData();
}

void About_MerchantLayout5ViewController::loadData() {
    progressHUD()->show(languageText("LOADING_STRING"), view().get());
    platform::Dictionary params = platform::Dictionary::object();
    if (!tabId().empty()) {
        params["customizetabId"] = tabId();
    }
    sendRequest(
        kAction, std::move(params),
        [this](const platform::Dictionary& reply) {
            dataInfo_ = reply;
            // The last argument is true only for a non-empty object. The action and tab id are the
            // same pair showStoredReply loads by.
            screens::storeReplyOrForget(kAction, tabId(), reply, reply.is_object() && !reply.empty());
            showReply(true);
        },
        [this](const platform::HttpError& /*error*/) { showStoredReply(); });
}

// The way out of a failed request: the first stored reply is parsed and shown like a fresh one,
// and with none stored the no-data view takes the place of the page.
void About_MerchantLayout5ViewController::showStoredReply() {
    progressHUD()->dismiss();
    refreshHeaderView_->setIsLoading(false);
    noDataView()->setTextTitle(languageText("APP_NO_NETWORK_STRING"));
    noDataView()->hide();
    containerScrollView_->setHidden(false);
    const Rows rows = VornCacheDao::sharedDao().load(kAction, tabId());
    if (rows.empty()) {
        noDataView()->show();
        containerScrollView_->setHidden(true);
        return;
    }
    dataInfo_ = platform::parseJson(platform::stringForKey(rows.front(), "json"));
    showReply(false);
}

// Expects dataInfo_ to be set. The pin comes first because its result decides about the progress
// display: with a pin it stays until bubbleStep, without one no later step would take it down. A
// stored reply needs neither, as showStoredReply has dismissed it already.
void About_MerchantLayout5ViewController::showReply(bool fromServer) {
    const bool pinned = placePin();
    if (fromServer && !pinned) {
        progressHUD()->dismiss();
    }
    merchantInfomation_ = VornJsonParser::parseMerchantInfoFromAboutMerchant(dataInfo_);
    initMerchantInfoView(merchantInfomation_);
    refreshHeaderView_->setIsLoading(false);
    locationMapView_->setAlpha(1);
}

// Both coordinates are needed; with one missing, no pin is made and the caller is told so.
bool About_MerchantLayout5ViewController::placePin() {
    if (!hasCoordinateValue(dataInfo_, "latitude") || !hasCoordinateValue(dataInfo_, "longitude")) {
        return false;
    }
    // The old selection goes together with the old pin, so that a map movement before the new pin
    // view arrives does not bring the bubble back at the old place.
    if (pinAnnotation_) {
        locationMapView_->removeAnnotations(locationMapView_->annotations());
        bubbleAnnotationView_->setHidden(true);
        pinAnnotation_.reset();
        selectedAV_.reset();
    }
    pinAnnotation_ = std::make_shared<VornAnnotation>(
        platform::Coordinate{coordinateValue(dataInfo_, "latitude"), coordinateValue(dataInfo_, "longitude")},
        platform::stringForKey(dataInfo_, "name"), platform::stringForKey(dataInfo_, "address"), 0,
        platform::stringForKey(dataInfo_, "id"));
    locationMapView_->addAnnotation(pinAnnotation_);
    selectPinLater();
    return true;
}

// Starts the chain: the pin is selected after 0.5 s and the map centred at 1 s. Cancelling first
// means that two replies in quick succession lead to one selection, 0.5 s after the second.
void About_MerchantLayout5ViewController::selectPinLater() {
    platform::RunLoop& loop = platform::RunLoop::main();
    loop.cancelPerforms(this, kSelectPin);
    loop.performAfter(this, std::string(kSelectPin), kStepDelay, [this] {
        if (!dataInfo_.is_object() || dataInfo_.empty() || !pinAnnotation_) {
            progressHUD()->dismiss();  // no bubble step will come to do it
            return;
        }
        locationMapView_->selectAnnotation(pinAnnotation_, true);
        platform::RunLoop::main().performAfter(this, std::string(kRegionStep), kStepDelay,
                                               [this] { centreOnPin(true); });
        // Once the map has moved before, as on a refresh, it may already stand at the pin and
        // report no new movement. Scheduling the bubble here keeps the progress display from
        // waiting for that report.
        if (regionCounter_ > 0) {
            scheduleBubbleStep();
        }
    });
}

void About_MerchantLayout5ViewController::centreOnPin(bool animated) {
    if (pinAnnotation_) {
        locationMapView_->setRegion({pinAnnotation_->coordinate(), {kPinSpanDegrees, kPinSpanDegrees}},
                                    animated);
    }
}

std::shared_ptr<platform::AnnotationView> About_MerchantLayout5ViewController::viewForAnnotation(
    platform::MapView& mapView, const std::shared_ptr<platform::MapAnnotation>& annotation) {
    const auto place = std::dynamic_pointer_cast<VornAnnotation>(annotation);
    if (!place) {
        return selectedAV_.lock();
    }
    // A reused view already carries its buttons from when it was built, so it only needs the new
    // annotation.
    if (auto reused = mapView.dequeueReusableAnnotationView("VornAnnotation")) {
        reused->setAnnotation(annotation);
        return reused;
    }
    auto pin = std::make_shared<platform::PinAnnotationView>(annotation, "VornAnnotation");
    pin->setPinColor(platform::PinColor::Red);
    pin->setAnimatesDrop(true);
    pin->setEnabled(true);
    // The map's own callout stays off, since the page shows its bubble for the pin instead.
    pin->setCanShowCallout(false);
    auto disclosure = std::make_shared<platform::Button>(platform::Rect{0, 0, 22, 22});
    disclosure->setTag(static_cast<int>(place->index()) + kAccessoryTagBase);
    pin->setRightCalloutAccessoryView(disclosure);
    // A clear button over the whole pin catches the tap, so touching the pin opens the route
    // screen.
    auto cover = std::make_shared<platform::Button>(pin->bounds());
    cover->setBackgroundColor(platform::Color::clear());
    cover->addTarget(this, platform::ControlEvent::TouchUpInside,
                     [this](platform::Control& /*sender*/) { accessoryViewDidClick(); });
    pin->addSubview(cover);
    return pin;
}

// Remembers the pin's view and fills the bubble from its annotation. A null or a view of another
// kind clears the selection, which makes regionWillChange and bubbleStep leave the bubble alone.
void About_MerchantLayout5ViewController::takeSelectedView(platform::AnnotationView* view) {
    auto* pin = dynamic_cast<platform::PinAnnotationView*>(view);
    if (pin == nullptr) {
        selectedAV_.reset();
        return;
    }
    selectedAV_ = std::static_pointer_cast<platform::AnnotationView>(pin->shared_from_this());
    // The bubble becomes a sibling of the pin, so that bubbleStep can place it by the pin's frame
    // without converting coordinates. A pin view with no superview yet leaves this to a later
    // call.
    if (bubbleAnnotationView_->superview() == nullptr && pin->superview() != nullptr) {
        pin->superview()->addSubview(bubbleAnnotationView_);
    }
    const auto& annotation = pin->annotation();
    bubbleAnnotationView_->setDataInfo({{"name", annotation ? annotation->title() : ""},
                                        {"address", annotation ? annotation->subtitle() : ""}});
}

// The page places one pin at a time, so the first view is taken at once, without waiting for the
// selection step.
void About_MerchantLayout5ViewController::didAddAnnotationViews(
    platform::MapView& /*mapView*/, const std::vector<platform::AnnotationView*>& views) {
    if (!views.empty()) {
        takeSelectedView(views.front());
    }
}

void About_MerchantLayout5ViewController::didSelectAnnotationView(platform::MapView& /*mapView*/,
                                                                  platform::AnnotationView& view) {
    takeSelectedView(&view);
}

void About_MerchantLayout5ViewController::regionWillChange(platform::MapView& /*mapView*/,
                                                           bool /*animated*/) {
    if (!selectedAV_.expired()) {
        AnimationUtility::bubbleAnimation(bubbleAnnotationView_, false);
    }
}

void About_MerchantLayout5ViewController::regionDidChange(platform::MapView& /*mapView*/, bool /*animated*/) {
    // Tells selectPinLater that the map has moved at least once; it goes back to 0 only in
    // viewDidLoad.
    ++regionCounter_;
    scheduleBubbleStep();
}

// Each call restarts the wait, so the bubble comes 0.5 s after the last movement: changes at 0,
// 0.3 and 0.4 s give one bubble step at 0.9 s.
void About_MerchantLayout5ViewController::scheduleBubbleStep() {
    platform::RunLoop& loop = platform::RunLoop::main();
    loop.cancelPerforms(this, kBubbleStep);
    loop.performAfter(this, std::string(kBubbleStep), kStepDelay, [this] { bubbleStep(); });
}

// The last step of the chain. It dismisses the progress display even when the pin's view is gone,
// since nothing after it would.
void About_MerchantLayout5ViewController::bubbleStep() {
    if (const auto pin = selectedAV_.lock()) {
        bubbleAnnotationView_->showFromRect(pin->frame(), static_cast<int>(BubbleForm::kName));
        AnimationUtility::bubbleAnimation(bubbleAnnotationView_, true);
        const platform::Rect frame = pin->frame();
        const double height = bubbleAnnotationView_->bounds().height();
        // The bubble's lower edge ends up 8 points below the pin's top: with the pin's top at 100
        // and a bubble 40 high, the centre is at 88 and the lower edge at 108.
        bubbleAnnotationView_->setCenter({frame.midX(), frame.minY() - height / 2 + kBubbleOverlap});
    }
    progressHUD()->dismiss();
}

void About_MerchantLayout5ViewController::didSelect(VornBubbleAnnotationAccessoryView& /*bubble*/,
                                                    std::int64_t /*index*/) {
    openRouteScreen();
}

void About_MerchantLayout5ViewController::accessoryViewDidClick() {
    openRouteScreen();
}

// Shared by the taps on the pin and on the bubble. The screen created may be one that takes no
// route ends or controller info, so each cast is checked before values are handed over.
void About_MerchantLayout5ViewController::openRouteScreen() {
    auto route = screens::createScreenOrPlaceholder(kRouteScreen, title());
    if (auto* ends = dynamic_cast<RouteEndsReceiver*>(route.get())) {
        // With no current location the start is given as 0, 0.
        const auto here = VornLocationManager::sharedManager().currentLocation();
        ends->setStartLatitude(here ? here->coordinate.latitude : 0);
        ends->setStartLongitude(here ? here->coordinate.longitude : 0);
        ends->setEndLatitude(coordinateValue(dataInfo_, "latitude"));
        ends->setEndLongitude(coordinateValue(dataInfo_, "longitude"));
        ends->setDataInfo(dataInfo_);
    }
    if (auto* receiver = dynamic_cast<ControllerInfoReceiver*>(route.get())) {
        receiver->setControllerInfo(controllerInfo());
    }
    // Comes last, because the move gives the screen away. Outside a navigation controller nothing
    // is opened.
    if (platform::NavigationController* navigation = navigationController()) {
        navigation->pushViewController(std::move(route), true);
    }
}

void About_MerchantLayout5ViewController::contactButtonAction() {
    // Reads the parsed fields kept by showReply, the same ones that made the button visible.
    screens::callPhone(platform::valueForKey(merchantInfomation_, "phone"));
}

}  // namespace vorn
