/*
 * Runs a text command against the live application and answers in plain lines, as a person at the
 * device would see the result. Execute parses the line, finds the handler by name, lets the main
 * run loop settle, and then prints the events that observers collected meanwhile. Gestures pass
 * through a chain of place, window and landing, where a step that fails prints its own reason and
 * the caller just returns. Answers go out through say and errors through fail, which also counts
 * them. The handlers share the remembered screen texts, the waiting events and the interrupt and
 * quit flags, and they work on the main run loop.
 */
#include "apps/vornia/Runtime/Console.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Classes/Screens/PushRoutingAnnouncement.h"
#include "Classes/Screens/ScreenFactory.h"
#include "Classes/Screens/ScreenOperations.h"
#include "Classes/Vornia_Foundation/Server/VornJsonEngine.h"
#include "Platform/Device/LocationServices.h"
#include "Platform/Device/MapsApplication.h"
#include "Platform/Device/RemoteNotifications.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/Foundation/Utf8.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Sdk/MapServiceBackend.h"
#include "Platform/UI/AlertAnnouncement.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ChoicePanel.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/PassingMessage.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInput.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewDump.h"
#include "Platform/UI/Window.h"
#include "apps/vornia/Runtime/CommandLine.h"
#include "apps/vornia/Runtime/FieldName.h"
#include "apps/vornia/Runtime/FingerPlace.h"
#include "apps/vornia/Runtime/HandOffScreens.h"
#include "apps/vornia/Runtime/OpenedUrlAnswer.h"
#include "apps/vornia/Runtime/OutsideHold.h"
#include "apps/vornia/Runtime/PushRouteAnswer.h"
#include "apps/vornia/Runtime/ScreenDump.h"
#include "apps/vornia/Runtime/ScreenNavigation.h"
#include "apps/vornia/Runtime/ScriptedRoute.h"
#include "apps/vornia/Runtime/ShownAlert.h"
#include "apps/vornia/Runtime/SightChanges.h"
#include "apps/vornia/Runtime/ViewTreeJson.h"

namespace vorn::runtime {
namespace {

constexpr std::string_view kServerPlaceholder = "${SERVER}";

using platform::Duration;

// The pointer does not own the window and may be null, so callers test it on the spot and fetch it
// anew after the loop has run for long.
platform::Window* keyWindow() {
    return platform::Application::shared().keyWindow().get();
}

}  // namespace

// Commands are found in a table from name to member function, and two names may share one method,
// as delete and backspace do. The observers registered in the body capture this, so the console
// has to stay at its address while they are registered.
Console::Console(std::ostream& out)
    : out_(out),
      handlers_{{"screen", &Console::screen},
                {"tap", &Console::tap},
                {"back", &Console::back},
                {"open", &Console::open},
                {"type", &Console::type},
                {"delete", &Console::deleteText},
                {"backspace", &Console::deleteText},
                {"selectall", &Console::selectAll},
                {"return", &Console::pressReturn},
                {"hidekeyboard", &Console::hideKeyboard},
                {"scroll", &Console::scroll},
                {"drag", &Console::drag},
                {"swipe", &Console::swipe},
                {"doubletap", &Console::doubleTap},
                {"pinch", &Console::pinch},
                {"alert", &Console::alert},
                {"answer", &Console::answer},
                {"wait", &Console::wait},
                {"push", &Console::push},
                {"open-url", &Console::openUrl},
                {"background", &Console::background},
                {"foreground", &Console::foreground},
                {"location", &Console::location},
                {"route", &Console::route},
                {"place", &Console::place},
                {"token", &Console::token},
                {"pick", &Console::pick},
                {"date", &Console::date},
                {"network", &Console::network},
                {"app", &Console::app},
                {"rotate", &Console::rotate},
                {"load", &Console::load},
                {"video", &Console::video},
                {"login", &Console::login},
                {"pay", &Console::pay},
                {"formreply", &Console::formreply},
                {"compose", &Console::compose},
                {"wechat", &Console::wechat},
                {"qq", &Console::qq},
                {"microblog", &Console::microblog},
                {"pasteboard", &Console::pasteboard},
                {"scan", &Console::scan},
                {"help", &Console::help},
                {"quit", &Console::quit}} {
    observeEvents();
}

bool Console::execute(std::string_view line) {
    // Cleared at the start of a command, so that an interrupt meant for the one before does not
    // end this one's wait at its first check.
    interrupted_ = false;
    const auto command = ConsoleCommand::parse(line);
    // A line that holds no command is no error: nothing is printed, and the result still tells the
    // caller whether to go on.
    if (!command) {
        return !quit_;
    }
    if (!platform::isValidUtf8(line)) {
        // Whatever a command takes in (a typed text, a reply, a push) may be stored and shown again by
        // later runs: a line that is no UTF-8 text is refused whole, before anything takes it.
        fail("the line holds bytes that are not UTF-8 text: nothing was done");
        return !quit_;
    }
    const auto handler = handlers_.find(command->name);
    if (handler == handlers_.end()) {
        fail("unknown command " + platform::quotedText(command->name) + " (help lists the commands)");
        return !quit_;
    }
    // With another application in front, its hold decides whether the command gets a different
    // answer; otherwise the background state decides. An empty result from either means the
    // command runs as usual, so a handler need not check for these two cases itself.
    const auto hold = outsideHold();
    if (const auto instead = hold ? hold->answerInstead(*command) : answerInTheBackground(*command)) {
        say(*instead);
    } else {
        (this->*(handler->second))(*command);
    }
    // The order matters: settling runs the work the command queued, which may raise alerts or
    // messages, and reporting then prints them below the command's own answer. Reporting first
    // would push those events into the answer of the next command.
    settle();
    reportEvents();
    out_.flush();
    // False once quit has run. A failed or unknown command returns the same flag, so an error
    // alone does not end the session.
    return !quit_;
}

// The list is swapped for an empty one before printing, so an event is told once, and one added
// during the loop waits for the next report instead of changing the list being walked.
void Console::reportEvents() {
    for (const std::string& event : std::exchange(events_, {})) {
        say(event);
    }
}

// The observers append to events_ instead of printing, because they fire in the middle of a
// command. Written directly, their lines would land before the answer of the command that caused
// them.
void Console::observeEvents() {
    // Named as it comes, as `alert` shows it: it may be gone (answered, or taken away by the screen)
    // before the event is told.
    observations_.observe(platform::kAlertShownNotification, [this](const platform::Notification& shown) {
        // The notification's object is itself a pointer to a view, hence the two levels. A
        // notification with some other object, or a view that is no alert, adds no event.
        platform::View* const* view = shown.objectAs<platform::View*>();
        if (const auto alert = view ? ShownAlert::of(**view) : std::nullopt) {
            events_.push_back("raised " + alert->describe());
        }
    });
    observations_.observe(platform::kPassingMessageNotification, [this](const platform::Notification& shown) {
        events_.push_back("message: " + shown.userInfo.value("text", std::string()));
    });
    observations_.observe(
        platform::kApplicationOpenedURLNotification, [this](const platform::Notification& opening) {
            const std::string url = opening.userInfo.value("url", std::string());
            // A notification without the "opened" entry counts as not opened, since the default is
            // false.
            if (!opening.userInfo.value("opened", false)) {
                events_.push_back("no application opens " + platform::quotedText(url));
                return;
            }
            const auto trip = navigationTrip(url);
            events_.push_back("opened " + platform::quotedText(url) + (trip ? ": the trip " + *trip : ""));
        });
    observations_.observe(
        platform::kMapsApplicationOpenedNotification, [this](const platform::Notification& opening) {
            std::string places;
            // The first place gets a blank in front and later ones " to ", so the places A and B
            // come out as the maps application opened with A to B, each name quoted. Without a
            // "places" entry the loop runs over an empty array and the list stays empty.
            for (const auto& place : opening.userInfo.value("places", platform::Dictionary::array())) {
                places +=
                    (places.empty() ? " " : " to ") + platform::quotedText(platform::stringValue(place));
            }
            events_.push_back("opened the maps application:" + places);
        });
    observations_.observe(screens::kBroughtForwardNotification, [this](const platform::Notification& shown) {
        if (const auto* forward = shown.objectAs<screens::BroughtForward>()) {
            events_.push_back(broughtForwardAnswer(*forward));
        }
    });
    observeHandOffs();
    observeLocationAndMapService();
}

// Texts from outside (a server's reason, a pushed or scanned text, what was copied) reach the terminal
// on the answer's one line, with their control characters written out as the log writes them.
void Console::say(std::string_view line) {
    out_ << platform::escapeControlCharacters(line) << '\n';
}

// Raises the error count besides printing. Outcomes such as "nothing moved" or "no alert" go
// through say instead: the command was understood, and the count must stay as it is.
void Console::fail(std::string_view message) {
    ++errors_;
    out_ << "error: " << platform::escapeControlCharacters(message) << '\n';
}

// Runs turns of the loop until one reports nothing more to do. The bound of 100 turns keeps work
// that queues itself again each time from holding the console for good.
void Console::settle() {
    platform::RunLoop& loop = platform::RunLoop::main();
    for (int round = 0; round < 100 && loop.runOnce(); ++round) {
    }
}

// Runs the loop, so the application goes on living during the wait, until the condition holds, an
// interrupt comes or the limit passes. The condition is asked again after the loop stops, so it
// must bear repeated calls; when it holds at that moment, Done wins over an interrupt.
Console::WaitEnd Console::waitFor(const std::function<bool()>& done, Duration limit) {
    if (platform::RunLoop::main().runUntil([this, &done] { return done() || interrupted_; }, limit)) {
        return done() ? WaitEnd::Done : WaitEnd::Interrupted;
    }
    return WaitEnd::TimedOut;
}

// Prints the error itself, so a caller that gets null returns without a word; a second message
// would count the same failure twice.
platform::Window* Console::shownWindow() {
    platform::Window* window = keyWindow();
    if (!window) {
        fail("no window is showing");
    }
    return window;
}

// Reads the place from the words after the command's own arguments. The start is clamped to the
// end of the list, so "pinch 2" with first = 1 gives an empty place and no error; the caller
// decides whether that means a default or a mistake. Words that form no place are reported here.
std::optional<GesturePlace> Console::placeFrom(const ConsoleCommand& command, std::size_t first) {
    const auto& arguments = command.arguments;
    const auto start = arguments.begin() + static_cast<std::ptrdiff_t>(std::min(first, arguments.size()));
    const PlaceWords words = parsePlace(std::vector(start, arguments.end()));
    if (!words.error.empty()) {
        fail(words.error);
        return std::nullopt;
    }
    return words.place;
}

void Console::screen(const ConsoleCommand& command) {
    platform::Window* window = shownWindow();
    if (!window) {
        return;
    }
    if (!command.arguments.empty() && command.arguments[0] == "--json") {
        // The JSON text escapes control characters but for DEL, C1 codes and line separators, which are
        // escaped as JSON reads them; its own line breaks are kept.
        for (const std::string& line : platform::split(viewTreeJsonText(*window), "\n")) {
            say(line);
        }
    } else if (command.arguments.empty()) {
        // The dump shows the application's own screen even when something else is in front of it,
        // so a line ahead of it says so. An outside application is named in preference to the
        // plain background state. The JSON form gets no such line, which keeps its output
        // parseable.
        if (const auto hold = outsideHold()) {
            say(hold->inFront() + "; under it:");
        } else if (platform::Application::shared().state() == platform::ApplicationState::Background) {
            say(std::string(kInTheBackground) + "; its last screen:");
        }
        // Written straight to the stream, because say would turn the line breaks of the dump into
        // escapes and put the whole screen on one line.
        out_ << dumpScreen(*window);
    } else {
        fail("screen takes no argument but --json");
        return;
    }
    // Both forms of the command remember the texts, so that a later gesture naming a text that has
    // gone can explain what became of it. A refused argument returns earlier and leaves the older
    // memory in place.
    shownTexts_.remember(*window, "in the last screen");
}

void Console::tap(const ConsoleCommand& command) {
    const auto place = namedPlace(command, "tap needs the text of what to tap, #TAG or at X Y");
    platform::Window* window = place ? shownWindow() : nullptr;
    const auto landing = window ? landAt(*window, *place) : std::nullopt;
    // One silent return covers all three steps above: a bad place, no window and no landing have
    // each printed their error by now.
    if (!landing) {
        return;
    }
    // Named now: the tap may take the views away (an alert's button dismisses the alert).
    const std::string answer = tapAnswer(*place, *landing);
    if (platform::View* hearer = onlyHearer(*landing)) {
        // Nothing but a view hearing raw touches takes it: what it did shows only on screen.
        const std::string heard = touchHeardAnswer(*place, *landing, *hearer);
        // The state has to be taken before the touch, and the comparison must wait for settle, or
        // changes the view makes on a later turn of the loop would be missed.
        const SightChanges sight(*window);
        platform::tapAt(*window, landing->point);
        settle();
        say(heard + ": " + sight.since(*window));
        return;
    }
    // The tap is sent to the landing point even when another view covers the named one, as a
    // finger would do. The answer built beforehand then names the cover and what took the touch.
    platform::tapAt(*window, landing->point);
    say(answer);
}

// Gives a view only when raw touch handling is all there is under the finger. A view that receives
// taps, one that tracks the finger, or a cover over the named view makes it return null, and then
// tapAnswer describes the tap.
platform::View* Console::onlyHearer(const Landing& landing) {
    if (landing.hit == nullptr || platform::tapReceiver(*landing.hit) != nullptr ||
        platform::fingerTracker(*landing.hit) != nullptr ||
        (landing.named != nullptr && !landing.reachesNamed())) {
        return nullptr;
    }
    return platform::rawTouchHearer(*landing.hit);
}

// Leaves the sentence open: the caller adds a colon and what changed on screen. It is built before
// the touch is sent, since the views it describes may be gone afterwards.
std::string Console::touchHeardAnswer(const GesturePlace& place, const Landing& landing,
                                      const platform::View& hearer) {
    const std::string heard = platform::describeView(hearer) + " heard the touch";
    if (landing.named == nullptr) {
        return "tapped at " + place.describe() + ", where " + heard;
    }
    return "tapped " + nameView(*landing.named) + ", which takes no touch; " + heard;
}

// Works out the answer from the landing alone, without touching anything. The order of the checks
// matters: nothing hit and the keyboard come first, then a bare point, then a covered view, and
// only after these is the named view known to be the one reached.
std::string Console::tapAnswer(const GesturePlace& place, const Landing& landing) {
    if (landing.hit == nullptr) {
        return "nothing takes touches at " + place.describe() + ": nothing tapped";
    }
    if (dynamic_cast<const platform::KeyboardView*>(landing.hit) != nullptr) {
        return "the keyboard took the tap at " + place.describe() + " (type types on its keys)";
    }
    const platform::View* receiver = platform::tapReceiver(*landing.hit);
    // A field is named as a form shows it (its caption), not by what it holds; a disabled control (the
    // kind already chosen) as a control, since the tap did nothing to it.
    const auto* control = dynamic_cast<const platform::Control*>(receiver);
    // A cast of a null receiver gives null, so with nothing taking the tap the control stays null
    // and this is false. The sentence below then falls through to "nothing took the tap".
    const bool disabled = control != nullptr && !control->isEnabled();
    const bool namedAsControl = dynamic_cast<const platform::TextInput*>(receiver) != nullptr || disabled;
    const std::string touched = namedAsControl ? "tapped " + nameControl(*control)
                                : receiver     ? "tapped " + nameTouched(*receiver)
                                               : "nothing took the tap";
    const std::string outcome = disabled ? std::string(kDisabledAnswer) : "";
    // A place given as a point names no view, so there is nothing to compare the hit with. The
    // hint from handOffAt is added just when no view took the tap.
    if (landing.named == nullptr) {
        return touched + " at " + place.describe() + outcome + (receiver ? "" : handOffAt(landing));
    }
    // Here the view that was touched is the cover or something in it, so the answer must give
    // both: which view is in the way and what the tap did to it.
    if (!landing.reachesNamed()) {
        return place.describe() + " is covered by " + nameCover(*landing.hit, *landing.named) + ": " +
               touched + outcome;
    }
    if (namedAsControl) {
        return touched + outcome;
    }
    // Nothing takes the tap on its way up, nor follows the finger: say so, with what a person would tap
    // instead (the picture above a caption).
    if (receiver == nullptr && platform::fingerTracker(*landing.hit) == nullptr) {
        platform::Window* window = landing.hit->window();
        const std::string instead = window ? actingNeighbour(*window, *landing.named) : std::string();
        return "tapped " + nameView(*landing.named) +
               ", which takes no touch: " + (instead.empty() ? "nothing happened" : instead + " does");
    }
    // The finger lands on the text; whatever is there takes the touch (a label passes it on to the
    // button beside it, as on the phone).
    // A part of a text names the view by the whole text it shows.
    if (place.tag) {
        return "tapped " + platform::describeView(*landing.named);
    }
    return "tapped " +
           (place.picture.empty() ? platform::quotedText(landing.named->displayedText()) : place.describe());
}

void Console::back(const ConsoleCommand&) {
    platform::Window* window = keyWindow();
    if (!window || !window->rootViewController()) {
        fail("no screen is showing");
        return;
    }
    say(goBack(*window));
}

// "${SERVER}" in a record stands for the application server's address ("http://host:port"), as in the
// demo server's fixtures, so a walk can name the server's pictures whatever port it runs on.
std::string Console::serverAddress() {
    // A host name of "host:8080/Vornia" is cut to "host:8080" before the scheme is put in front. A
    // name without that ending is used whole.
    std::string host = VornJsonEngine::sharedEngine()->hostName();
    constexpr std::string_view kServerBase = "/Vornia";
    if (host.ends_with(kServerBase)) {
        host.resize(host.size() - kServerBase.size());
    }
    return "http://" + host;
}

// The class name, the window and the record are checked in turn before a screen is created, so a
// refused command leaves the navigation as it was.
void Console::open(const ConsoleCommand& command) {
    platform::Window* window = keyWindow();
    if (command.arguments.empty()) {
        fail("open needs the class name of a screen");
        return;
    }
    if (!window || !window->rootViewController()) {
        fail("no screen is showing");
        return;
    }
    // This reference points into the command, which outlives the handler, so the name is still
    // good for the messages at the end, after the screen itself has been moved away.
    const std::string& className = command.arguments[0];
    // A record after the class name is handed to the screen, as the screen that leads to it would.
    const std::string recordText = platform::replaceAll(platform::trim(command.rest.substr(className.size())),
                                                        kServerPlaceholder, serverAddress());
    // The server's address was put into the text before this parse, so the placeholder works in a
    // string at any depth of the record without a walk through the parsed values.
    const platform::Dictionary record = platform::parseJson(recordText);
    // An empty text means no record was given and passes. With text present, the value must be an
    // object or an array: "open X 5" is refused here, before a screen exists.
    if (!recordText.empty() && !record.is_object() && !record.is_array()) {
        fail("open takes the screen's record (a JSON object) or records (an array) after the class name");
        return;
    }
    auto screen = screens::createScreen(className);
    // The record has to be in place before the screen goes on the stack, as it would be when
    // another screen leads here. An unregistered class gives a null screen; the cast then gives
    // null too, and the missing screen is reported further down.
    if (auto* receiver = dynamic_cast<DataInfoReceiver*>(screen.get()); receiver && record.is_object()) {
        receiver->setDataInfo(record);
    }
    if (auto* receiver = dynamic_cast<DataResourceReceiver*>(screen.get()); receiver && record.is_array()) {
        receiver->setDataResource(record);
    }
    if (!screen) {
        fail("no screen is registered as " + className);
    } else if (!pushOnFrontStack(*window->rootViewController(), std::move(screen))) {
        fail("there is no navigation stack to open a screen on");
    } else {
        say("opened " + className);
    }
}

void Console::pinch(const ConsoleCommand& command) {
    const auto& arguments = command.arguments;
    // The scale is optional so that a missing argument and a word that is no number end in the
    // same message. The place starts at the second word, which is why placeFrom is called with 1.
    const auto scale = arguments.empty() ? std::nullopt : parseNumber(arguments[0]);
    if (!scale || *scale <= 0) {
        fail("pinch needs a scale above 0 (2 spreads the fingers, 0.5 pinches them), then where if you like");
        return;
    }
    auto named = placeFrom(command, 1);
    platform::Window* window = named ? shownWindow() : nullptr;
    if (!window) {
        return;
    }
    // Without a place the fingers go on the largest scroll view that nothing covers.
    GesturePlace place = *named;
    if (place.isEmpty()) {
        platform::ScrollView* main = mainScrollView(*window);
        if (!main) {
            fail("nothing on screen zooms");
            return;
        }
        // The default becomes an ordinary point, so the checks of reachedLanding below apply to it
        // just as to a point the user typed.
        place.point = landOn(*window, *main).point;
    }
    const auto landing = reachedLanding(place, "nothing zoomed");
    if (!landing) {
        return;
    }
    // The gesture goes to the view under the finger, while the result is read from the scroll view
    // found for the landing. Both must succeed, or the command reports that nothing zooms there.
    platform::ScrollView* scrollView = scrollViewUnder(*landing);
    if (!scrollView || !platform::pinch(*landing->hit, *scale)) {
        fail("nothing zooms under the fingers at " + place.describe());
        return;
    }
    settle();
    // The scale is read back after settling, so the answer tells where the zoom came to rest and
    // not the factor that was asked for.
    say("zoomed to " + platform::formatNumber(scrollView->zoomScale()));
}

// For commands that have no default place. An empty place is an error with the command's usage; a
// malformed one was already reported by placeFrom and passes through as none.
std::optional<GesturePlace> Console::namedPlace(const ConsoleCommand& command, std::string_view usage) {
    auto place = placeFrom(command, 0);
    if (place && place->isEmpty()) {
        fail(usage);
        return std::nullopt;
    }
    return place;
}

// Turns a place into the point where the finger lands and the views found there, and prints the
// reason when there is none. A landing alone does not mean the named view was reached: a caller
// that needs this must also ask reachesNamed.
std::optional<Landing> Console::landAt(platform::Window& window, const GesturePlace& place) {
    std::string error;
    auto landing = land(window, place, error);
    if (!landing) {
        // The screen changed by itself since it was shown: say what shows the text's place now.
        if (!place.text.empty() && error == noViewShows(place.text)) {
            if (const std::string gone = shownTexts_.whyGone(window, place.text); !gone.empty()) {
                error += ": " + gone;
            }
        }
        fail(error);
    }
    return landing;
}

// Stricter than landAt, for gestures that make no sense on a cover: a returned landing has a view
// under the finger, and the named view, if there is one, is reached. A cover or an empty spot is
// told with say and the caller's nothingDone text, so it does not count as an error.
std::optional<Landing> Console::reachedLanding(const GesturePlace& place, std::string_view nothingDone) {
    platform::Window* window = shownWindow();
    auto landing = window ? landAt(*window, place) : std::nullopt;
    if (!landing) {
        return std::nullopt;
    }
    if (landing->hit == nullptr) {
        say("nothing takes touches at " + place.describe() + ": " + std::string(nothingDone));
        return std::nullopt;
    }
    if (landing->named != nullptr && !landing->reachesNamed()) {
        say(place.describe() + " is covered by " + nameCover(*landing->hit, *landing->named) + ": " +
            std::string(nothingDone));
        return std::nullopt;
    }
    return landing;
}

// The keyboard's own key that puts it away: the focused input ends its editing.
void Console::hideKeyboard(const ConsoleCommand& /*command*/) {
    platform::Window* window = shownWindow();
    if (!window) {
        return;
    }
    // Without this check the command would answer "keyboard hidden" when none had been up, since
    // the answer below looks only at the state afterwards.
    if (window->keyboard() == nullptr) {
        fail("the keyboard is not up");
        return;
    }
    window->endEditing();
    // The keyboard is looked up again, because the call above gives no result to go by and the
    // input may keep its focus.
    say(window->keyboard() == nullptr ? "keyboard hidden" : "the keyboard stays up");
}

// Finds what will move and hands back one of three forms: a view that tracks the finger, a pan
// recognizer, or a scroll view. The first two are considered only when followsFinger is set, so a
// scroll that gets a movement can use its scroll view without a null check. The delta stays as
// typed in all three, and none means the reason has been printed.
std::optional<Console::FingerMovement> Console::fingerMovement(const ConsoleCommand& command,
                                                               std::string_view usage, bool followsFinger) {
    const auto& arguments = command.arguments;
    // The tests below ask whether a number was given, not whether it is zero, so "0 80" is a valid
    // movement. The count is checked first because the second word may not exist.
    const auto dx = arguments.size() >= 2 ? parseNumber(arguments[0]) : std::nullopt;
    const auto dy = arguments.size() >= 2 ? parseNumber(arguments[1]) : std::nullopt;
    if (!dx || !dy) {
        fail(usage);
        return std::nullopt;
    }
    const auto place = placeFrom(command, 2);
    platform::Window* window = place ? shownWindow() : nullptr;
    if (!window) {
        return std::nullopt;
    }
    std::optional<Landing> landing;
    if (place->isEmpty()) {
        platform::ScrollView* main = mainScrollView(*window);
        if (!main) {
            fail("nothing on screen scrolls");
            return std::nullopt;
        }
        // The code below counts on this landing naming the scroll view: with an empty place, its
        // kind is the only name there is for the messages.
        landing = landOn(*window, *main);
    } else if (landing = landAt(*window, *place); !landing) {
        return std::nullopt;
    }
    // With no place typed, messages speak of the kind of the scroll view; otherwise they repeat
    // the place in the user's terms.
    const std::string where =
        place->isEmpty() ? "the " + std::string(landing->named->kind()) : place->describe();
    if (landing->named != nullptr && !landing->reachesNamed()) {
        say(where + " is covered by " +
            (landing->hit ? nameCover(*landing->hit, *landing->named) : "nothing that shows") +
            ": nothing moved");
        return std::nullopt;
    }
    // A tracker is asked before the pan recognizers and scroll views, so a drag on a view that
    // follows the finger works that view instead of moving the content around it. The landing
    // point goes along, since a stroke needs a start.
    if (followsFinger && landing->hit != nullptr) {
        if (platform::View* tracker = platform::fingerTracker(*landing->hit)) {
            return FingerMovement{nullptr, {*dx, *dy}, tracker, landing->point};
        }
    }
    // A scroll view the place names is the one that moves; else the nearest one under the finger. One
    // that takes no touches now (a list while it refreshes) lets the finger through. Either passes the
    // finger on to a scroll view around it when it cannot move that way itself (nested scrolling). A drag
    // names the finger's movement, a scroll the content's: the finger moves the other way.
    auto* namedScrollView = dynamic_cast<platform::ScrollView*>(landing->named);
    if (namedScrollView && !namedScrollView->acceptsTouches()) {
        say("the " + std::string(namedScrollView->kind()) + " takes no touches now: nothing moved");
        return std::nullopt;
    }
    // "scroll 0 100" speaks of the content, so the finger moves by 0,-100; "drag 0 80" speaks of
    // the finger and is kept as 0,80. With the wrong sign, the search below would ask for a scroll
    // view that can move the opposite way.
    const platform::Point finger = followsFinger ? platform::Point{*dx, *dy} : platform::Point{-*dx, -*dy};
    platform::View* start = namedScrollView ? namedScrollView : landing->hit;
    // A recognizer that takes this movement wins over the scroll view. The command scroll skips
    // this step, as it is about content and not about the finger.
    if (followsFinger && start != nullptr) {
        if (auto* recognizer = platform::panRecognizerFor(*start, finger)) {
            return FingerMovement{nullptr, {*dx, *dy}, nullptr, landing->point, recognizer};
        }
    }
    platform::ScrollView* scrollView = start ? platform::scrollViewDraggedBy(*start, finger) : nullptr;
    if (!scrollView) {
        // When a panel lies under the finger, it is given as the reason, which helps more than
        // saying that nothing scrolls.
        const std::string panel = landing->hit ? panelAt(*landing->hit) : std::string();
        say(panel.empty() ? "nothing scrolls under the finger at " + where + ": nothing moved"
                          : where + " is covered by " + panel + ": nothing moved");
        return std::nullopt;
    }
    return FingerMovement{scrollView, {*dx, *dy}};
}

void Console::scroll(const ConsoleCommand& command) {
    const auto movement = fingerMovement(command, "scroll needs two numbers: DX DY, then where if you like");
    if (!movement) {
        return;
    }
    platform::ScrollView* scrollView = movement->scrollView;
    // Code that reacts to the scroll may remove the view from the screen, yet its kind and offset
    // are read afterwards. The lock shares ownership until the answer is out; for a view with no
    // shared owner it gives an empty pointer and does not throw.
    const auto keepAlive = scrollView->weak_from_this().lock();
    // The content moves by (DX, DY): the finger moves the other way.
    platform::scroll(*scrollView, platform::Point{-movement->delta.x, -movement->delta.y});
    settle();
    const platform::Point offset = scrollView->contentOffset();
    say(platform::format("scrolled the %@ to %@,%@", scrollView->kind(), platform::formatNumber(offset.x),
                         platform::formatNumber(offset.y)));
}

// Works out what the finger would move and then takes one of three routes: a stroke for a tracking
// view, a pan for a recognizer, or a full drag of a scroll view with begin, move and end.
void Console::drag(const ConsoleCommand& command) {
    const auto movement = fingerMovement(
        command,
        "drag needs two numbers: DX DY (the finger's movement; 0 80 pulls down), then where if you like",
        true);
    if (!movement) {
        return;
    }
    // These two routes come with a null scroll view, so both returns must stay ahead of the first
    // use of it below.
    if (movement->tracker != nullptr) {
        strokeFinger(*movement);
        return;
    }
    if (movement->recognizer != nullptr) {
        panFinger(*movement);
        return;
    }
    platform::ScrollView* scrollView = movement->scrollView;
    const auto keepAlive = scrollView->weak_from_this().lock();
    // A scroll view may refuse the drag at this point. The offset must not be moved then, and
    // endDragging is not called for a drag that did not begin.
    if (!scrollView->beginDragging()) {
        say("the " + std::string(scrollView->kind()) + " takes no touches now: nothing dragged");
        return;
    }
    // The content follows the finger: a finger moving down pulls the content down.
    const platform::Point start = scrollView->contentOffset();
    // From an offset of 0,0, "drag 0 80" asks for 0,-80, which lies above the top of the content:
    // this is how a pull to refresh is made.
    scrollView->dragContentTo({start.x - movement->delta.x, start.y - movement->delta.y});
    // Read before endDragging, since the release may send the content somewhere else. The offset
    // where it rests is read after settling, and the answer gives both, so a pull that springs
    // back can be seen.
    const platform::Point released = scrollView->contentOffset();
    scrollView->endDragging();
    settle();
    const platform::Point rest = scrollView->contentOffset();
    say(platform::format("dragged the %@: released at %@,%@, rests at %@,%@", scrollView->kind(),
                         platform::formatNumber(released.x), platform::formatNumber(released.y),
                         platform::formatNumber(rest.x), platform::formatNumber(rest.y)));
}

void Console::strokeFinger(const FingerMovement& movement) {
    platform::Window* window = shownWindow();
    if (!window) {
        return;
    }
    // A start of 100,200 and a movement of 0,80 end at 100,280. The stroke takes the two end
    // points, while panAt further down takes the start and the movement.
    const platform::Point end{movement.start.x + movement.delta.x, movement.start.y + movement.delta.y};
    const platform::StrokeResult result = platform::stroke(*window, movement.start, end);
    settle();
    const std::string path = platform::format("from %@,%@ to %@,%@", platform::formatNumber(movement.start.x),
                                              platform::formatNumber(movement.start.y),
                                              platform::formatNumber(end.x), platform::formatNumber(end.y));
    // The answer goes by what the stroke reports and not by the tracker found beforehand, because
    // the touch may end up scrolling a view or moving nothing.
    if (result.tracker != nullptr) {
        say("stroked the " + std::string(result.tracker->kind()) + " " + path);
    } else if (result.scrolled != nullptr) {
        say("the stroke " + path + " scrolled the " + std::string(result.scrolled->kind()));
    } else {
        say("nothing followed the stroke " + path);
    }
}

void Console::panFinger(const FingerMovement& movement) {
    platform::Window* window = shownWindow();
    if (!window) {
        return;
    }
    // The kind is copied into a string before the pan, since what the pan sets off may take the
    // recognizer and its view away before the answer is written.
    const std::string taker(movement.recognizer->view()->kind());
    const platform::Point end{movement.start.x + movement.delta.x, movement.start.y + movement.delta.y};
    platform::panAt(*window, movement.start, movement.delta);
    settle();
    say(platform::format("panned the %@ from %@,%@ to %@,%@", taker, platform::formatNumber(movement.start.x),
                         platform::formatNumber(movement.start.y), platform::formatNumber(end.x),
                         platform::formatNumber(end.y)));
}

void Console::swipe(const ConsoleCommand& command) {
    static const std::map<std::string, platform::SwipeDirection, std::less<>> directions = {
        {"left", platform::SwipeDirection::Left},
        {"right", platform::SwipeDirection::Right},
        {"up", platform::SwipeDirection::Up},
        {"down", platform::SwipeDirection::Down}};
    const auto& arguments = command.arguments;
    // The end of the map stands both for a missing word and for an unknown one, so a single test
    // covers the two. The map is static, which keeps the iterator good for the whole command.
    const auto direction = arguments.empty() ? directions.end() : directions.find(arguments[0]);
    if (direction == directions.end()) {
        fail("swipe needs a direction: left, right, up or down, then where if you like");
        return;
    }
    auto named = placeFrom(command, 1);
    platform::Window* window = named ? shownWindow() : nullptr;
    if (!window) {
        return;
    }
    // Without a place the finger swipes across the middle of the window.
    GesturePlace place = *named;
    if (place.isEmpty()) {
        place.point = window->bounds().center();
    }
    const auto landing = landAt(*window, place);
    if (!landing) {
        return;
    }
    // Unlike pinch, a swipe is still sent when the named view is covered, since the cover may
    // answer it. The note about the cover is put in front of the outcome.
    std::string covered;
    if (landing->named != nullptr && !landing->reachesNamed() && landing->hit != nullptr) {
        covered = place.describe() + " is covered by " + nameCover(*landing->hit, *landing->named) + ": ";
    }
    const bool swiped =
        landing->hit != nullptr && platform::swipeAt(*window, landing->point, direction->second);
    say(covered + (swiped ? "swiped " + direction->first
                          : "nothing answers a swipe " + direction->first +
                                (covered.empty() ? handOffAt(*landing) : "")));
}

void Console::alert(const ConsoleCommand&) {
    platform::Window* window = keyWindow();
    // Having no alert is a plain answer here, while the answer command treats it as an error,
    // because it has nothing to press.
    const auto shown = window ? ShownAlert::inFront(*window) : std::nullopt;
    say(shown ? shown->describe() : "no alert");
}

void Console::answer(const ConsoleCommand& command) {
    platform::Window* window = keyWindow();
    const auto shown = window ? ShownAlert::inFront(*window) : std::nullopt;
    if (!shown) {
        fail("no alert to answer");
        return;
    }
    // Buttons count from 0, so an alert with two of them takes 0 and 1, and 2 is refused with
    // "from 0 to 1". Extra words make the number invalid as well.
    const auto index = command.arguments.size() == 1 ? parseInteger(command.arguments[0]) : std::nullopt;
    if (!index || *index < 0 || *index >= shown->buttonCount()) {
        fail(platform::format("answer needs a button number from 0 to %d", shown->buttonCount() - 1));
        return;
    }
    // The title is read before the press, which may dismiss the alert and its buttons.
    const std::string title = shown->buttonTitle(*index);
    if (!shown->press(*index)) {
        fail("the button " + platform::quotedText(title) + " takes no touches now");
        return;
    }
    say("answered " + platform::quotedText(title));
}

void Console::wait(const ConsoleCommand& command) {
    // The two words are tried before the number, because the rest of the line has a different
    // form: a text and perhaps a limit instead of just seconds.
    if (!command.arguments.empty() && (command.arguments[0] == "until" || command.arguments[0] == "while")) {
        waitOnText(command, command.arguments[0] == "until");
        return;
    }
    const auto seconds = command.arguments.size() == 1 ? parseNumber(command.arguments[0]) : std::nullopt;
    if (!seconds || *seconds < 0 || *seconds > kLongestWait) {
        fail(platform::format("wait needs a number of seconds from 0 to %d", kLongestWait));
        return;
    }
    platform::RunLoop& loop = platform::RunLoop::main();
    // Time is taken from the loop's own clock, so the elapsed time in the answer and the limit of
    // the wait are measured alike.
    const platform::TimePoint start = loop.clock().now();
    // The condition is never met, so the wait ends by time or by interrupt. The loop keeps
    // turning, which lets timers and replies of the application arrive. An interrupt gives an
    // answer such as "wait stopped after 1.5 of 10 s".
    if (waitFor([] { return false; }, Duration(*seconds)) == WaitEnd::Interrupted) {
        say(platform::format("wait stopped after %.1f of %@ s", Duration(loop.clock().now() - start).count(),
                             platform::formatNumber(*seconds)));
        return;
    }
    say("waited " + platform::formatNumber(*seconds) + " s");
}

// wait until TEXT waits for the text to show; wait while TEXT, for it to show no more (a loading panel's
// text, say, that keeps the screen from a gesture while it shows).
void Console::waitOnText(const ConsoleCommand& command, bool untilShown) {
    const auto& arguments = command.arguments;
    const std::string name = "wait " + arguments[0];
    // Two words use the default limit and three take the last as seconds; other counts give none.
    // "wait until Hello world" is refused, because "world" is read as the limit and is no number;
    // in quotes the text is one word.
    const auto limit = arguments.size() == 3   ? parseNumber(arguments[2])
                       : arguments.size() == 2 ? std::optional(kWaitUntilSeconds)
                                               : std::nullopt;
    // The limit must be tested first: it is none when the text is missing, and the check stops
    // there before it reads a second word that does not exist.
    if (!limit || *limit < 0 || *limit > kLongestWait || arguments[1].empty()) {
        fail(
            platform::format("%@ needs the text to wait %@ (in quotes when it has blanks) and, if you like, "
                             "at most how many seconds (30): %@ TEXT [SECONDS]",
                             name, untilShown ? "for" : "out", name));
        return;
    }
    const std::string& text = arguments[1];
    platform::RunLoop& loop = platform::RunLoop::main();
    const platform::TimePoint start = loop.clock().now();
    std::string error;
    bool shown = false;
    const WaitEnd end = waitFor(
        [&text, &error, &shown, untilShown] {
            platform::Window* window = keyWindow();
            // Without a window the text counts as not shown, so a wait for it to vanish ends at
            // once. An error from showsText also ends the wait, since the condition cannot be
            // judged and waiting on would only use up the time.
            shown = window && showsText(*window, text, error);
            return shown == untilShown || !error.empty();
        },
        Duration(*limit));
    const double waited = Duration(loop.clock().now() - start).count();
    // The error is looked at first, because it also makes the condition true and would otherwise
    // pass for success.
    if (!error.empty()) {
        fail(error);
        return;
    }
    if (end == WaitEnd::Interrupted) {
        say(platform::format("%@ %@ stopped after %.1f s", name, platform::quotedText(text), waited));
        return;
    }
    // The last check decides whether the limit passed in vain: shown still holds what it found,
    // and this one comparison serves both until and while.
    if (shown != untilShown) {
        fail(platform::quotedText(text) + (untilShown ? " did not show" : " still showed") + " within " +
             platform::formatNumber(*limit) + " s");
        return;
    }
    // Beyond this branch the text is showing, which the last check can find only with a window at
    // hand; that is why the window is used below without a null test.
    if (!untilShown) {
        say(platform::format("%@ showed no more after %.1f s", platform::quotedText(text), waited));
        return;
    }
    // A gesture that names the text next finds why, should the screen move it on meanwhile.
    shownTexts_.remember(*keyWindow(), "when wait until found it");
    say(platform::format("%@ showed after %.1f s", platform::quotedText(text), waited));
}

void Console::push(const ConsoleCommand& command) {
    // The whole rest of the line is parsed, so the JSON needs no quoting and may contain blanks.
    const platform::Dictionary payload = platform::parseJson(command.rest);
    if (!payload.is_object()) {
        fail("push needs a JSON object, for example push {\"tabID\":\"1003\",\"mainBody\":\"hello\"}");
        return;
    }
    if (const auto refusal = pushRefusal(payload)) {
        // A refusal goes to the log as well as to the terminal, so it can be found there among the
        // application's own entries.
        platform::logLine("push refused: " + *refusal);
        fail(*refusal);
        return;
    }
    // Declared ahead of the observations, so it is destroyed after them and outlives the observer
    // that writes to it. It stays empty when no route is announced, and with several announcements
    // the last one is kept.
    std::optional<screens::PushRouted> routed;
    platform::NotificationObservations routing;
    routing.observe(screens::kPushRoutedNotification, [&routed](const platform::Notification& announced) {
        if (const auto* route = announced.objectAs<screens::PushRouted>()) {
            routed = *route;
        }
    });
    // The observer has to be registered by now, because the route is announced during this call or
    // while settling below.
    if (!platform::RemoteNotifications::shared().deliverPayload(payload)) {
        say("no application listens for pushes");
        return;
    }
    settle();  // the application routes a push on a later turn of its loop
    say(routed ? "push delivered: " + pushRouteAnswer(*routed) : std::string("push delivered"));
}

void Console::openUrl(const ConsoleCommand& command) {
    if (command.arguments.size() != 1) {
        fail("open-url needs one URL");
        return;
    }
    const std::string& url = command.arguments[0];
    // Filled during the call and while settling, in the order the takers are first heard. Three
    // sharers of one service announce the same name three times and leave one entry.
    std::vector<std::string> takers;
    platform::NotificationObservations taking;
    taking.observe(platform::kOpenedURLTakenNotification, [&takers](const platform::Notification& taken) {
        const std::string by = taken.userInfo.value("by", std::string());
        if (std::ranges::find(takers, by) == takers.end()) {
            takers.push_back(by);  // every sharer of a service hears the URL
        }
    });
    // The result tells just whether anyone listens for URLs; who took this one comes from the
    // notifications, and openedUrlAnswer puts the two together.
    const bool listens = platform::Application::shared().handleOpenURL(url);
    settle();
    // The URL of the application in front hands the person back, unless it was not its answer.
    const auto hold = outsideHold();
    say(openedUrlAnswer(url, listens, takers) + (hold ? "; " + hold->inFront() : ""));
}

// Changes the application's state and leaves the console running. Later commands then pass through
// the background check in execute, which may answer in their place.
void Console::background(const ConsoleCommand&) {
    platform::Application::shared().enterBackground();
    say("in the background");
}

void Console::foreground(const ConsoleCommand&) {
    platform::Application::shared().becomeActive();
    say("active");
}

void Console::token(const ConsoleCommand& command) {
    // The whole rest of the line is decoded and not just the first word, because a token may be
    // written in groups with blanks between them.
    const auto bytes = command.arguments.empty() ? std::nullopt : bytesFromHex(command.rest);
    if (!bytes) {
        fail("token needs the token as hexadecimal digits");
        return;
    }
    // Valid digits are not enough: "a1b2c3" decodes to 3 bytes and is refused here for its length,
    // before the application hears of it.
    if (const auto refusal = deviceTokenRefusal(*bytes)) {
        fail(*refusal + ": nothing was delivered");
        return;
    }
    say(platform::RemoteNotifications::shared().deliverDeviceToken(*bytes)
            ? "token delivered"
            : "no application listens for a token");
}

// The person picks a picture file (or cancels) in the picture picker on display. A picker already sliding
// away (cancelled, or its picture picked) takes nothing more.
void Console::pick(const ConsoleCommand& command) {
    platform::ImagePickerController* picker = platform::ImagePickerController::presentedPicker();
    // Taken from the whole rest of the line, so a path with blanks works without quotes. The word
    // cancel is reserved: a file of that name needs its folder in front, as in "./cancel".
    const std::string file = unquoted(command.rest);
    // The null test must stay first, as the next branch already asks the picker for its state.
    if (picker == nullptr) {
        fail("no picture picker is showing");
    } else if (picker->appearanceState() == platform::AppearanceState::Disappearing) {
        fail("no picture picker is showing: the last one is closing");
    } else if (file.empty()) {
        fail("pick needs a picture file, or cancel");
    } else if (file == "cancel") {
        picker->cancel();
        say("cancelled the picker");
    } else {
        answerPick(picker->pickImageFile(file), file);
    }
}

// What became of a picked file, in the person's words.
void Console::answerPick(const platform::PictureFileReading& reading, const std::string& file) {
    if (reading) {
        say("picked " + file);
    } else {
        fail(whyNoPicture(reading, file));
    }
}

// Why a picture file gave no picture, in the person's words (`pick` and `scan` answer it alike).
std::string Console::whyNoPicture(const platform::PictureFileReading& reading, const std::string& file) {
    using Problem = platform::PictureFileReading::Problem;
    // There is no default label, so a compiler can warn when a new kind of problem is added and
    // not handled. The last two cases leave the switch for the general answer below it.
    switch (reading.problem) {
        case Problem::missing:
            return "no such file: " + file;
        case Problem::unreadable:
            return "cannot read the file: " + reading.detail;
        case Problem::tooManyPixels:
            return "too large a picture: " + file + " has " + reading.detail;
        case Problem::none:
        case Problem::notAPicture:
            break;
    }
    return "not a picture: " + file;
}

void Console::network(const ConsoleCommand& command) {
    using Status = platform::Reachability::Status;
    // A wrong number of words becomes an empty state, which fails the same test as an unknown
    // word.
    const std::string state = command.arguments.size() == 1 ? command.arguments[0] : std::string();
    if (state != "on" && state != "off") {
        fail("network needs on or off");
        return;
    }
    platform::Reachability& reachability = platform::Reachability::shared();
    const bool on = state == "on";
    // Switched to the way it already is, nothing changes and nobody hears of it.
    if (reachability.isReachable() == on) {
        say(on ? "the network was on already: requests go out"
               : "the network was off already: requests, downloads and uploads fail at once as unreachable");
        return;
    }
    // On is reported as a Wi-Fi connection, so code that asks for the kind of network sees that
    // one.
    reachability.setStatus(on ? Status::ReachableViaWiFi : Status::NotReachable);
    say(on ? "network back: requests go out again"
           : "network lost: requests, downloads and uploads now fail at once as unreachable");
}

// This text is written by hand and not drawn from the handler table, so a command added there has
// to be added here too.
void Console::help(const ConsoleCommand&) {
    say("PLACE is a text on screen, [PICTURE] as screen names it, #TAG or at X Y; a gesture lands there as a "
        "finger would");
    say("screen [--json] | tap PLACE | doubletap PLACE | back | open CLASSNAME [JSON] | type TEXT");
    say("delete [N] | backspace [N] (the delete key, N times) | selectall (the focused field's text; a "
        "doubletap "
        "on a field selects it too)");
    say("return (the return key on the focused field: a text field asks its screen whether it may return, a "
        "text view takes a line break)");
    say("hidekeyboard (the focused input ends its editing; a keyboard bar's button is tapped by its text)");
    say("scroll DX DY [PLACE] | drag DX DY [PLACE] | swipe left|right|up|down [PLACE] | pinch SCALE [PLACE]");
    say("alert | answer N (the alert, action sheet or dialog in front and its button N; each is named as it "
        "comes)");
    say("wait SECONDS | wait until TEXT [SECONDS] | wait while TEXT [SECONDS] | push JSON | open-url URL");
    say("date YYYY-MM-DD | date HH:MM | date YYYY-MM-DD HH:MM (turns the date or time picker on display)");
    say("background | foreground | location LAT LNG | token HEX | pick FILE | pick cancel | help | quit");
    say("location allow|deny (the answer to the application's location question, or the phone's setting; "
        "a position reaches the application only once it is allowed)");
    say("route LAT,LNG LAT,LNG ... | route none (answers one route search) | place LAT LNG CITY | place none "
        "| network on|off");
    say("rotate portrait|landscape (turns the device; the answer says what the screen does) | load | load "
        "fail | video ready|end|fail");
    say("login USER PASSWORD (says why when no member logged in; Ctrl-C ends it) | pay success|fail | "
        "formreply TEXT");
    say("compose sent|saved|cancelled|failed | wechat ok|fail|cancel | qq sent|cancel | pasteboard | scan "
        "FILE");
    say("while another application is in front (a payment, a message to WeChat or QQ), no gesture reaches "
        "the application: each names what that application waits for");
    say("app (the outside applications the phone has or lacks) | app NAME installed|missing (for the rest of "
        "the run)");
    say("microblog allow|deny|cancel (the person's answer on a microblog login page; Ctrl-C ends the wait "
        "for the service)");
}

void Console::quit(const ConsoleCommand&) {
    // Sets the flag and nothing more: execute still settles, prints the waiting events and flushes
    // before it returns false, so nothing that happened last is lost.
    quit_ = true;
    say("bye");
}

}  // namespace vorn::runtime
