// The console: the phone's screen and finger for a person at a terminal or a script. Each command
// answers on one line, or with a dump of the screen; a bad command prints a clear error and the console
// goes on.
//
// What happens by itself is told after the answer of the command during which it happened (at a
// terminal, what happens while the prompt waits is told at once): a message that goes by itself
// ("message: 提交成功"), an alert, action sheet or dialog that comes, whatever raised it ("raised
// AlertView ..."), and a hand-off to another application or service ("opened tel://…", "saved a picture
// to the album"), naming the command that answers one that waits for the person ("handed to the payment
// application: … (it waits for pay success|fail)", "opened the camera (it waits for pick FILE|cancel)").
//
// Gestures land where a finger would (FingerPlace.h): on a PLACE, which is a text on screen (the whole
// text, or a part only one text on screen holds, shown in one place within reach), #TAG or "at X Y",
// through hit testing, so a covered view is not reached; answers name what was touched. `wait until`
// reads texts the same way. While another application is in front (OutsideHold.h: the payment
// application, WeChat or QQ holding what was handed to it), no gesture (tap, doubletap, back, type,
// delete, backspace, selectall, return, hidekeyboard, scroll, drag, swipe, pinch, answer, date) reaches
// the application: each answers "… is in front: it waits for …; nothing reached the application".
// Nor does `foreground`, a `push` (the phone shows it as its notification) or an `open-url` other than the
// URL by which the application in front hands back: each names the application in front instead. While
// the application is in the background, no gesture reaches it either: each names `foreground`, which
// brings it to the front, as another application handing the person back does (`pay`, `wechat`, `qq`,
// `open-url`).
//
//   screen [--json]        the key window's visible tree, a control's state shown ("selected",
//                          "disabled"), first naming the application in front if another one is
//   tap PLACE              taps there; on a disabled control, or on a view that takes no touch with
//                          nothing behind it acting, nothing happens, and the answer says so
//   doubletap PLACE        taps there twice
//   back                   the front screen's back button, unless covered (ScreenNavigation.h)
//   open CLASSNAME [JSON]  opens a registered screen on the front-most stack, handed the record (an
//                          object) or records (an array); "${SERVER}" in them is the server's address
//   type TEXT              types into the focused field
//   delete [N] | backspace [N]   presses the keyboard's delete key N times (1)
//   selectall              the editing menu's "select all" on the focused field; a double tap on a field
//                          selects its text too
//   return                 the keyboard's return key on the focused field: a text field asks its screen
//                          whether it may return, a text view takes a line break
//   scroll DX DY [PLACE]   scrolls the content by (DX, DY): the scroll view at the place, or the largest
//                          one on screen that nothing covers
//   drag DX DY [PLACE]     a finger on that scroll view moves by (DX, DY), stops and lifts; on a view
//                          that follows the finger (a scratch card) it strokes that view instead
//   swipe left|right|up|down [PLACE]
//   pinch SCALE [PLACE]    two fingers spread (above 1) or pinch (below 1) on a zooming scroll view
//   alert                  the alert, action sheet or dialog in front; answer N presses its button N
//   wait SECONDS           lets time pass: the run loop runs and timers fire
//   wait until TEXT [S]    lets time pass until the text is on screen where a finger could reach it,
//                          as tap needs it, at most S seconds (30)
//                          (Ctrl-C at the terminal ends either wait: `interrupt`)
//   push JSON              delivers a push payload and says where the application routed it: no tab
//                          takes it, its tab takes no pushes, handed to the chat, or stored in its
//                          tab's messages and shown by a prompt, by its list, or not at all (a message list
//                          is open: the list on screen shows it, or one shows it when next opened); a tab
//                          the push brings forward, and a "More" entry it opens there, are told as they come;
//                          a payload of more than 4 KB of JSON is refused, as the push service refuses it
//   open-url URL           an outside application opens this one with the URL; says what took it (a
//                          service's handler) or that nothing did
//   background | foreground
//   location LAT LNG       a position from the device, which the application gets once it may use it
//   location allow|deny    the person's answer to the system's question whether the application may
//                          use the location while in use (told as it comes), or the phone's setting
//   place LAT LNG CITY     the map service's reverse geocoder names CITY for positions near there; a
//                          lookup waiting near there takes it (place none: the waiting ones find none)
//   route LAT,LNG ... | route none   the driving route the map service answers to one search: a waiting
//                          search takes it, else the next search does (each search is told as it is
//                          made, with what it waits for)
//   token HEX              the device token the push service issued: 32 bytes, nothing else
//   rotate portrait|landscape   turns the device; the answer tells how it is held from what the screen
//                          does (the screen on top decides whether the interface turns)
//   load [fail]            ends the loads of the web pages on screen
//   video ready|end|fail   the videos on screen can play, end, or fail
//   pick FILE | pick cancel     the person's choice in the picture picker on display
//   date VALUE             turns the wheels of the date or time picker on display: date YYYY-MM-DD,
//                          date HH:MM, or date YYYY-MM-DD HH:MM, as the picker shows them
//   network on|off         the device's network comes back or is lost: while it is off, every request,
//                          picture download and upload fails at once as unreachable (the answer says
//                          when it already was that way)
//   app [NAME installed|missing]   lists the outside applications the phone has or lacks (baidumap,
//                          wechat), or installs or removes one for the rest of the run
//   login USER PASSWORD    logs a member in through the server's login check, saying why when it does not
//                          (Ctrl-C ends its wait and its request, as it ends a microblog wait)
//   pay success|fail       the payment application answers the payment it holds
//   compose sent|saved|cancelled|failed   the person's answer in the mail or text-message composer
//   wechat ok|fail|cancel  the WeChat application answers the message it holds
//   qq sent|cancel         the person leaves QQ after the share handed to it, which opens the application
//                          with its result
//   pasteboard             the text last copied
//   scan FILE              the camera reader on display sees the picture (decoded for real)
//   formreply TEXT         the business answers the newest form this device sent
//   help | quit
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/PictureDecoding.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextInput.h"
#include "apps/vornia/Runtime/ConsoleCommand.h"
#include "apps/vornia/Runtime/FingerPlace.h"
#include "apps/vornia/Runtime/ShownTexts.h"

namespace vorn::runtime {

class Console {
  public:
    explicit Console(std::ostream& out);

    // Runs one line; answers false once the console should end ("quit").
    bool execute(std::string_view line);
    bool hasQuit() const { return quit_; }
    // Says what happened by itself since the last command (execute does so after each command).
    void reportEvents();
    // Whether something happened by itself that reportEvents has still to say (while the console waits
    // for the next command, a terminal says it at once).
    bool hasUntoldEvents() const { return !events_.empty(); }
    int errorCount() const { return errors_; }
    // A line the console's input refused before it could run (one too long), told as a failed command.
    void refuseLine(std::string_view why) {
        fail(why);
        out_.flush();
    }
    // The command running (`wait`, `wait until`, or the wait of `login` or `microblog` for a server)
    // ends soon, saying so: Ctrl-C at the terminal, which calls this from the run loop the command turns.
    void interrupt() { interrupted_ = true; }

  private:
    using Handler = void (Console::*)(const ConsoleCommand&);

    void screen(const ConsoleCommand& command);
    void tap(const ConsoleCommand& command);
    void back(const ConsoleCommand& command);
    void open(const ConsoleCommand& command);
    static std::string serverAddress();
    void doubleTap(const ConsoleCommand& command);
    void pinch(const ConsoleCommand& command);
    void type(const ConsoleCommand& command);
    void deleteText(const ConsoleCommand& command);
    void selectAll(const ConsoleCommand& command);
    void pressReturn(const ConsoleCommand& command);
    // The field that has the focus, kept while a command works on it (its screen may let it go); none,
    // failing, when none has it.
    std::shared_ptr<platform::TextInput> focusedField();
    // Selects all of the field's text and answers what was selected.
    std::string selectFieldText(platform::TextInput& field);
    void hideKeyboard(const ConsoleCommand& command);
    void scroll(const ConsoleCommand& command);
    void drag(const ConsoleCommand& command);
    void swipe(const ConsoleCommand& command);
    void alert(const ConsoleCommand& command);
    void answer(const ConsoleCommand& command);
    void wait(const ConsoleCommand& command);
    void waitOnText(const ConsoleCommand& command, bool untilShown);
    void push(const ConsoleCommand& command);
    void openUrl(const ConsoleCommand& command);
    void background(const ConsoleCommand& command);
    void foreground(const ConsoleCommand& command);
    void location(const ConsoleCommand& command);
    void answerLocationQuestion(bool allow);
    void route(const ConsoleCommand& command);
    void place(const ConsoleCommand& command);
    void token(const ConsoleCommand& command);
    void rotate(const ConsoleCommand& command);
    void load(const ConsoleCommand& command);
    void video(const ConsoleCommand& command);
    void compose(const ConsoleCommand& command);
    void wechat(const ConsoleCommand& command);
    void qq(const ConsoleCommand& command);
    // The other application opens this one with `url` as it hands the person back, and the console says
    // `answered`; without a URL (it holds nothing), fails with `nothingWaits`.
    void handBack(const std::optional<std::string>& url, std::string_view nothingWaits,
                  std::string_view answered);
    void microblog(const ConsoleCommand& command);
    void pasteboard(const ConsoleCommand& command);
    void scan(const ConsoleCommand& command);
    void pick(const ConsoleCommand& command);
    void answerPick(const platform::PictureFileReading& reading, const std::string& file);
    static std::string whyNoPicture(const platform::PictureFileReading& reading, const std::string& file);
    void date(const ConsoleCommand& command);
    void network(const ConsoleCommand& command);
    void app(const ConsoleCommand& command);
    void login(const ConsoleCommand& command);
    // Why a login the server did not answer with a member was not made.
    static std::string loginFailure(const platform::Dictionary& reply);
    void pay(const ConsoleCommand& command);
    void formreply(const ConsoleCommand& command);
    void help(const ConsoleCommand& command);
    void quit(const ConsoleCommand& command);

    // The scroll view under the finger and the finger's (DX, DY), for scroll and drag; none once the
    // console said what was wrong.
    // A drag that lands on a view following the finger (a scratch card) strokes it from `start` instead;
    // one that a pan recogniser takes (the side drawer's) pans it from `start`.
    struct FingerMovement {
        platform::ScrollView* scrollView;
        platform::Point delta;
        platform::View* tracker = nullptr;
        platform::Point start;
        platform::PanGestureRecognizer* recognizer = nullptr;
    };
    std::optional<FingerMovement> fingerMovement(const ConsoleCommand& command, std::string_view usage,
                                                 bool followsFinger = false);
    void strokeFinger(const FingerMovement& movement);
    void panFinger(const FingerMovement& movement);
    static std::string tapAnswer(const GesturePlace& place, const Landing& landing);
    // The view hearing raw touches that alone takes a tap at the landing (a slideshow's page); none when a
    // control, recogniser, cell or field takes it, or a view that follows the finger.
    static platform::View* onlyHearer(const Landing& landing);
    static std::string touchHeardAnswer(const GesturePlace& place, const Landing& landing,
                                        const platform::View& hearer);
    // The landing on the place when the finger reaches what the place names; otherwise says why
    // (ending with `nothingDone`) and answers none.
    std::optional<Landing> reachedLanding(const GesturePlace& place, std::string_view nothingDone);
    // The key window; none, failing, when no window shows.
    platform::Window* shownWindow();
    // The place the command's words name from `first` on (an empty place when they name none); none,
    // failing, when the words are malformed.
    std::optional<GesturePlace> placeFrom(const ConsoleCommand& command, std::size_t first);
    // The place all of the command's words name; none, failing with `usage`, when they name none.
    std::optional<GesturePlace> namedPlace(const ConsoleCommand& command, std::string_view usage);
    // Where a finger on the place lands; none, failing, when the place names no visible view.
    std::optional<Landing> landAt(platform::Window& window, const GesturePlace& place);

    static constexpr double kWaitUntilSeconds = 30;
    // Longer is a typing mistake, and far longer would overflow the run loop's clock.
    static constexpr double kLongestWait = 3600;

    void observeEvents();
    // The hand-offs to the device's album and pasteboard, to WeChat, QQ and the payment application, and
    // the screens that wait for the person's answer (composers, the picture picker, a login page), told
    // as events.
    void observeHandOffs();
    // The system's location question and the map service's searches and lookups, told as they come
    // with the command that answers them.
    void observeLocationAndMapService();
    void say(std::string_view line);
    void fail(std::string_view message);
    // Lets the run loop finish what a command started (posted tasks, delay-0 performs).
    void settle();
    // How a wait for a server or a service ended.
    enum class WaitEnd { Done, TimedOut, Interrupted };
    // Turns the run loop until `done` holds, `limit` passed or Ctrl-C ended the wait.
    WaitEnd waitFor(const std::function<bool()>& done, platform::Duration limit);

    std::ostream& out_;
    std::map<std::string, Handler, std::less<>> handlers_;
    bool quit_ = false;
    bool interrupted_ = false;  // since the command running began
    int errors_ = 0;
    // What happened by itself, in order, not yet told.
    std::vector<std::string> events_;
    platform::NotificationObservations observations_;
    ShownTexts shownTexts_;  // as the last `screen` showed them
};

}  // namespace vorn::runtime
