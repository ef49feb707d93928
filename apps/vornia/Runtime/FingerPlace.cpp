#include "apps/vornia/Runtime/FingerPlace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "Platform/Foundation/LogEscape.h"
#include "Platform/Foundation/Strings.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ChoicePanel.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/SightCover.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewDump.h"
#include "apps/vornia/Runtime/HandOffScreens.h"
#include "apps/vornia/Runtime/ScreenNavigation.h"
#include "apps/vornia/Runtime/ScrollHint.h"

namespace vorn::runtime {
namespace {

using platform::Point;
using platform::Rect;
using platform::View;

// Whether a touch on what lies over `named` in its own container counts as a touch on it: a text or a
// picture hands its touches to the control its container lays over it (a tab's transparent button lies
// over the tab's title); a control answers only for itself.
bool sharesTouchesWithItsContainer(const View& named) {
    const View* container = named.superview();
    return dynamic_cast<const platform::Control*>(&named) == nullptr && container != nullptr &&
           container->superview() != nullptr;
}

// Whether a touch that hits `hit` counts as reaching `named`: it hits the view or one of its subviews,
// passes through the view (a label, say) to one of its superviews, or lands on a view of the same
// container drawn over it (sharesTouchesWithItsContainer).
bool touchReaches(const View& hit, const View& named) {
    if (hit.isDescendantOf(named) || named.isDescendantOf(hit)) {
        return true;
    }
    return sharesTouchesWithItsContainer(named) && hit.isDescendantOf(*named.superview());
}

// The view's bounds in window coordinates, cut down to the window and to the ancestors that clip it: what
// the eye sees of it, or, with `everyAncestor`, where hit testing can reach it (a touch outside any
// ancestor's bounds never gets down to the view).
Rect clippedBounds(const View& view, const platform::Window& window, bool everyAncestor) {
    Rect rect = view.convertRect(view.bounds(), nullptr).intersection(window.bounds());
    for (const View* up = view.superview(); up != nullptr && !rect.isEmpty(); up = up->superview()) {
        if (everyAncestor || up->clipsToBounds()) {
            rect = rect.intersection(up->convertRect(up->bounds(), nullptr));
        }
    }
    return rect;
}

// The part of the view a person sees, in window coordinates (empty when it is off the window or
// clipped away).
Rect visibleRect(const View& view, const platform::Window& window) {
    return view.isVisibleInTree() ? clippedBounds(view, window, false) : Rect();
}

// Hands `visit` each view drawn in front of `view` among the siblings of the view and of its ancestors,
// nearest container first, with whether it lies in the view's own container; stops at the first for
// which `visit` answers true, and answers whether there was one.
bool anyDrawnInFront(const View& view, const std::function<bool(const View& front, bool beside)>& visit) {
    const View* inner = &view;
    for (const View* container = view.superview(); container != nullptr;
         inner = container, container = container->superview()) {
        const auto& siblings = container->subviews();
        auto front = std::find_if(siblings.begin(), siblings.end(),
                                  [inner](const View::Ptr& sibling) { return sibling.get() == inner; });
        for (++front; front < siblings.end(); ++front) {
            if (visit(**front, inner == &view)) {
                return true;
            }
        }
    }
    return false;
}

// Where the views in front of `view` take touches: every view drawn after it or after one of its
// ancestors that takes touches itself (hit testing meets it first, and it answers for its whole bounds).
// Views beside a text or picture in its own container are left out: a touch on them counts as reaching
// it (touchReaches).
std::vector<Rect> coveringRects(const View& view, const platform::Window& window) {
    std::vector<Rect> covers;
    const bool sharesTouches = sharesTouchesWithItsContainer(view);
    anyDrawnInFront(view, [&](const View& front, bool beside) {
        if (!(beside && sharesTouches) && front.acceptsTouches()) {
            covers.push_back(clippedBounds(front, window, true));
        }
        return false;
    });
    return covers;
}

// Whether `cover` or a view it holds keeps the eye from all of `shown` (window coordinates).
bool hidesInTree(const platform::Window& window, const View& cover, const Rect& shown) {
    if (cover.isHidden() || cover.alpha() <= 0) {
        return false;
    }
    if (const auto* painted = dynamic_cast<const platform::SightCover*>(&cover);
        painted != nullptr && painted->hidesFromSight(window.convertRect(shown, &cover))) {
        return true;
    }
    return std::ranges::any_of(cover.subviews(), [&window, &shown](const View::Ptr& inside) {
        return hidesInTree(window, *inside, shown);
    });
}

// Whether a view drawn in front of `view` keeps the eye from all of its shown part, as a scratch card's
// cover does from the prize beneath: a finger may reach what lies there, but no one sees it.
bool hiddenFromSight(const platform::Window& window, const View& view, const Rect& shown) {
    return anyDrawnInFront(view, [&window, &shown](const View& front, bool /*beside*/) {
        return hidesInTree(window, front, shown);
    });
}

// What is left of `piece` outside `cover`: up to four rectangles.
std::vector<Rect> outside(const Rect& piece, const Rect& cover) {
    if (!piece.intersects(cover)) {
        return {piece};
    }
    const Rect overlap = piece.intersection(cover);
    std::vector<Rect> rest;
    const auto keep = [&rest](double x, double y, double width, double height) {
        if (width > 0 && height > 0) {
            rest.emplace_back(x, y, width, height);
        }
    };
    keep(piece.minX(), piece.minY(), piece.width(), overlap.minY() - piece.minY());
    keep(piece.minX(), overlap.maxY(), piece.width(), piece.maxY() - overlap.maxY());
    keep(piece.minX(), overlap.minY(), overlap.minX() - piece.minX(), overlap.height());
    keep(overlap.maxX(), overlap.minY(), piece.maxX() - overlap.maxX(), overlap.height());
    return rest;
}

// A piece narrower or lower than this is no place for a finger.
constexpr double kSmallestTouch = 1;

// The largest piece of `area` that none of `covers` lies over; empty when they cover it all.
Rect largestUncovered(const Rect& area, const std::vector<Rect>& covers) {
    std::vector<Rect> pieces{area};
    for (const Rect& cover : covers) {
        std::vector<Rect> left;
        for (const Rect& piece : pieces) {
            for (const Rect& rest : outside(piece, cover)) {
                left.push_back(rest);
            }
        }
        pieces = std::move(left);
    }
    Rect largest;
    for (const Rect& piece : pieces) {
        if (piece.width() >= kSmallestTouch && piece.height() >= kSmallestTouch &&
            piece.width() * piece.height() > largest.width() * largest.height()) {
            largest = piece;
        }
    }
    return largest;
}

const platform::ChoicePanel* enclosingPanel(const View& view) {
    for (const View* up = &view; up != nullptr; up = up->superview()) {
        if (const auto* panel = dynamic_cast<const platform::ChoicePanel*>(up)) {
            return panel;
        }
    }
    return nullptr;
}

std::string panelNoun(const platform::ChoicePanel& panel) {
    return panel.kind() == "ActionSheet" ? "action sheet" : "alert";
}

// Why a view is out of sight, with the way that brings it into view: a scroll, or `back` for a tab bar
// that pushed screens hide.
std::string outOfSight(platform::Window& window, const View& view) {
    if (const auto handOff = handOffInFront(window)) {
        return "is out of sight under " + handOff->noun + ": it waits for " + handOff->answers;
    }
    if (const std::string buttons = barButtonsShowingTabBar(window, view); !buttons.empty()) {
        return "is on the tab bar, which is out of sight: the bar offers " + buttons;
    }
    if (std::string hint = scrollHint(window, view); !hint.empty()) {
        return hint;
    }
    if (const std::optional<int> backs = backsBringingIntoSight(window, view)) {
        return *backs == 1
                   ? "is out of sight under the pushed screen: back brings it"
                   : platform::format("is out of sight under %d pushed screens: back %d times brings it",
                                      *backs, *backs);
    }
    return "is out of sight (clipped away or off the window): bring it into view first";
}

// The first text shown inside the view, itself included.
std::string firstText(View& view) {
    const auto texts =
        platform::findViews(view, [](const View& item) { return !item.displayedText().empty(); });
    return texts.empty() ? std::string() : texts.front()->displayedText();
}

// A view more transparent than this shows nothing (as touch delivery counts it).
constexpr double kTransparent = 0.01;

// The front-most view drawn at the point (in `view`'s coordinates), touchable or not: what the eye meets.
const View* drawnOnTop(const View& view, Point point) {
    if (view.isHidden() || view.alpha() <= kTransparent || !view.pointInside(point)) {
        return nullptr;
    }
    for (auto child = view.subviews().rbegin(); child != view.subviews().rend(); ++child) {
        if (const View* found = drawnOnTop(**child, (*child)->convertFromSuperview(point))) {
            return found;
        }
    }
    return &view;
}

// Where the view draws its text's lines, in window coordinates: a label's lines, a button's title centred
// in it; none for a view whose lines are not known here (a field, a web page), whose part in sight counts.
std::vector<Rect> textLines(const View& view) {
    std::vector<Rect> lines;
    const auto add = [&lines, &view](const Rect& line) {
        lines.push_back(view.convertRect(line, nullptr));
    };
    if (const auto* label = dynamic_cast<const platform::Label*>(&view)) {
        const Rect text = label->drawnTextRect();
        const double height = std::min(label->displayedFont().lineHeight(), text.height());
        const double slack = view.bounds().width() - text.width();
        const double x = text.x() + (label->textAlignment() == platform::TextAlignment::Center  ? slack / 2
                                     : label->textAlignment() == platform::TextAlignment::Right ? slack
                                                                                                : 0);
        const std::size_t count = label->displayedLines().size();
        for (std::size_t index = 0; index < count; ++index) {
            add({x, text.y() + static_cast<double>(index) * height, text.width(), height});
        }
    } else if (const auto* button = dynamic_cast<const platform::Button*>(&view);
               button != nullptr && !button->currentTitle().empty()) {
        const platform::Font& font = button->titleLabel().font();
        const Rect bounds = view.bounds();
        const double width = std::min(font.widthOf(button->currentTitle()), bounds.width());
        const double height = std::min(font.lineHeight(), bounds.height());
        add({bounds.midX() - width / 2, bounds.midY() - height / 2, width, height});
    }
    return lines;
}

// Whether `front` or a view it holds paints over the point (window coordinates), hiding what lies behind:
// a background colour, a picture or a button's background picture there. A bare container lets the eye
// through.
bool paintsAt(const platform::Window& window, const View& front, Point point) {
    if (front.isHidden() || front.alpha() <= kTransparent) {
        return false;
    }
    if (front.bounds().contains(window.convertPoint(point, &front))) {
        const auto* picture = dynamic_cast<const platform::ImageView*>(&front);
        const auto* button = dynamic_cast<const platform::Button*>(&front);
        if (front.backgroundColor().alpha > 0 || (picture != nullptr && picture->image() != nullptr) ||
            (button != nullptr && button->currentBackgroundImage() != nullptr)) {
            return true;
        }
    }
    return std::ranges::any_of(front.subviews(), [&window, point](const View::Ptr& inside) {
        return paintsAt(window, *inside, point);
    });
}

// How much of a line of text, along each side, must be in sight for a person to read it: a word cut at
// its foot by a bar still reads, a sliver of its top does not.
constexpr double kReadableShare = 0.6;

// Where a person can read the text a view shows: a line of it in sight (kReadableShare of it), with
// nothing drawn in front painting over the middle of what shows of it. A row whose text is scrolled under
// a bar or off the glass, with a sliver of its own still in sight, shows no text.
enum class TextSight { Readable, Clipped, Covered };
TextSight textSight(const platform::Window& window, const View& view) {
    const std::vector<Rect> lines = textLines(view);
    if (lines.empty()) {
        return TextSight::Readable;
    }
    constexpr double kRoundingSlack = 1e-6;
    const Rect shown = visibleRect(view, window);
    bool anyInSight = false;
    for (const Rect& line : lines) {
        const Rect seen = line.intersection(shown);
        if (seen.isEmpty() || seen.height() < line.height() * kReadableShare - kRoundingSlack ||
            seen.width() < line.width() * kReadableShare - kRoundingSlack) {
            continue;
        }
        anyInSight = true;
        const Point middle = seen.center();
        const bool paintedOver = anyDrawnInFront(view, [&window, middle](const View& front, bool /*beside*/) {
            return paintsAt(window, front, middle);
        });
        if (!paintedOver && !hiddenFromSight(window, view, seen)) {
            return TextSight::Readable;
        }
    }
    return anyInSight ? TextSight::Covered : TextSight::Clipped;
}

// The items joined by commas; past the first few, how many more.
std::string shortList(const std::vector<std::string>& items) {
    constexpr std::size_t kNamed = 5;
    std::string list;
    for (std::size_t index = 0; index < items.size() && index < kNamed; ++index) {
        list += (index == 0 ? "" : ", ") + items[index];
    }
    if (items.size() > kNamed) {
        list += " and " + std::to_string(items.size() - kNamed) + " more";
    }
    return list;
}

// Where a finger on each view lands, one landing for each place a person could mean, front to back: a
// view inside another of them (a button's own caption, a panel's status line), or one whose tap goes to
// the same receiver (a row's title and its text), is the same place; and a text whose taps nothing
// receives (a bar's title) gives way to one that something receives (the tab under the same word).
std::vector<Landing> separatePlaces(platform::Window& window, const std::vector<View*>& views) {
    struct Place {
        Landing landing;
        const View* receiver;
    };
    std::vector<Place> places;
    for (View* view : views) {
        const Landing landing = landOn(window, *view);
        const View* receiver = landing.hit != nullptr ? platform::tapReceiver(*landing.hit) : nullptr;
        if (std::none_of(places.begin(), places.end(), [view, receiver](const Place& place) {
                return view->isDescendantOf(*place.landing.named) ||
                       place.landing.named->isDescendantOf(*view) ||
                       (receiver != nullptr && receiver == place.receiver);
            })) {
            places.push_back({landing, receiver});
        }
    }
    const bool anyReceived = std::any_of(places.begin(), places.end(),
                                         [](const Place& place) { return place.receiver != nullptr; });
    std::vector<Landing> landings;
    for (const Place& place : places) {
        if (place.receiver != nullptr || !anyReceived) {
            landings.push_back(place.landing);
        }
    }
    return landings;
}

// What a person reads on a view: its text, else the first text shown within its place (the caption a grid
// lays under a bare button), else none.
std::string textReadOn(platform::Window& window, const View& view) {
    if (std::string text = view.displayedText(); !text.empty()) {
        return text;
    }
    const Rect place = visibleRect(view, window);
    const std::vector<View*> inside = platform::findViews(window, [&](const View& other) {
        const Rect shown = visibleRect(other, window);
        return !other.displayedText().empty() && !shown.isEmpty() && place.contains(shown.center());
    });
    return inside.empty() ? std::string() : inside.front()->displayedText();
}

// Each place, top to bottom, as "at X Y" names it (to a tenth of a point, as `screen` writes places); with
// `shown`, after what its view shows (the text read on it, else its kind), as a tag names views that show
// different things.
std::vector<std::string> namePlaces(platform::Window& window, std::vector<Landing> places, bool shown) {
    std::sort(places.begin(), places.end(), [](const Landing& a, const Landing& b) {
        return a.point.y != b.point.y ? a.point.y < b.point.y : a.point.x < b.point.x;
    });
    std::vector<std::string> named;
    for (const Landing& place : places) {
        std::string name;
        if (shown) {
            const std::string text = textReadOn(window, *place.named);
            name = (text.empty() ? std::string(place.named->kind()) : platform::quotedText(text)) + " ";
        }
        named.push_back(name + "at " + platform::formatCoordinate(place.point.x) + " " +
                        platform::formatCoordinate(place.point.y));
    }
    return named;
}

// Refuses a place that several places in reach answer to: a finger pressing the first would act on one
// of several without saying which. A text names each as "at X Y" does; a tag names what each shows too.
std::string severalPlacesError(platform::Window& window, const GesturePlace& place,
                               const std::vector<Landing>& places) {
    if (place.tag) {
        return place.describe() + " is the tag of " + std::to_string(places.size()) + " views in reach (" +
               shortList(namePlaces(window, places, true)) + "): name the one you mean by its text or place";
    }
    const std::string shown = places.front().named->displayedText();
    return platform::quotedText(place.text) + " " +
           (shown == place.text ? "is" : "is part of " + platform::quotedText(shown) + ",") + " shown by " +
           std::to_string(places.size()) + " views (" + shortList(namePlaces(window, places, false)) +
           "): name the one you mean by its place";
}

// How far apart two rectangles lie: 0 when they touch or overlap.
double gapBetween(const Rect& a, const Rect& b) {
    const double dx = std::max({0.0, a.minX() - b.maxX(), b.minX() - a.maxX()});
    const double dy = std::max({0.0, a.minY() - b.maxY(), b.minY() - a.maxY()});
    return std::hypot(dx, dy);
}

// Where `other` lies as seen from `place`: "above it", "below it", "on its left", "on its right", or
// "behind it" where the two overlap.
std::string sideOf(const Rect& other, const Rect& place) {
    if (other.maxY() <= place.minY()) {
        return "above it";
    }
    if (other.minY() >= place.maxY()) {
        return "below it";
    }
    if (other.maxX() <= place.minX()) {
        return "on its left";
    }
    return other.minX() >= place.maxX() ? "on its right" : "behind it";
}

// A view within this many points of a view that takes no touch is what a person meant to tap there.
constexpr double kNearby = 4;

// The title laid over a control that shows none itself, such as a tab's over its button: a text beside
// it within its shown part whose taps reach the control. "" when there is none (`besides` is not one).
std::string titleLaidOver(platform::Window& window, View& control, const View& besides) {
    View* around = control.superview() != nullptr ? control.superview() : &control;
    const Rect shown = reachablePart(window, control).shown;
    for (View* text : platform::findViews(*around, [&besides](const View& item) {
             return &item != &besides && item.isVisibleInTree() && !item.displayedText().empty();
         })) {
        if (!shown.contains(visibleRect(*text, window).center())) {
            continue;
        }
        const Landing landing = landOn(window, *text);
        if (landing.hit != nullptr && platform::tapReceiver(*landing.hit) == &control) {
            return text->displayedText();
        }
    }
    return {};
}

}  // namespace

std::string actingNeighbour(platform::Window& window, const View& view) {
    const Rect place = visibleRect(view, window);
    View* nearest = nullptr;
    Rect nearestPart;
    double nearestGap = kNearby;
    for (View* other : platform::findViews(window, [&view](const View& item) {
             const auto* control = dynamic_cast<const platform::Control*>(&item);
             return &item != &view && !view.isDescendantOf(item) && item.isVisibleInTree() &&
                    (control == nullptr || control->isEnabled());
         })) {
        const ReachablePart part = reachablePart(window, *other);
        if (part.reachable.isEmpty() || gapBetween(part.shown, place) > nearestGap) {
            continue;
        }
        // It acts when a finger on it reaches it and the tap goes to it.
        const Landing landing = landOn(window, *other);
        if (landing.hit == nullptr || platform::tapReceiver(*landing.hit) != other) {
            continue;
        }
        nearest = other;
        nearestPart = part.shown;
        nearestGap = gapBetween(part.shown, place);
    }
    if (nearest == nullptr) {
        return {};
    }
    const std::string side = sideOf(nearestPart, place);
    if (const std::string picture = nearest->pictureName(); !picture.empty()) {
        return "the picture " + side + ", [" + picture + "],";
    }
    if (const std::string text = nearest->displayedText(); !text.empty()) {
        return platform::quotedText(text) + " " + side + ",";
    }
    if (const std::string title = titleLaidOver(window, *nearest, view); !title.empty()) {
        return platform::quotedText(title) + " " + side + ",";
    }
    if (nearest->tag() != 0) {
        return "the " + std::string(nearest->kind()) + " " + side + ", #" + std::to_string(nearest->tag()) +
               ",";
    }
    const Point aim = landOn(window, *nearest).point;
    return "the " + std::string(nearest->kind()) + " " + side + ", at " + platform::formatCoordinate(aim.x) +
           " " + platform::formatCoordinate(aim.y) + ",";
}

std::string GesturePlace::describe() const {
    if (point) {
        return platform::formatNumber(point->x) + "," + platform::formatNumber(point->y);
    }
    if (tag) {
        return "#" + std::to_string(*tag);
    }
    if (!picture.empty()) {
        return "[" + picture + "]";
    }
    return platform::quotedText(text);
}

PlaceWords parsePlace(const std::vector<std::string>& words) {
    PlaceWords parsed;
    if (words.empty()) {
        return parsed;
    }
    if (words.front() == "at") {
        const auto x = words.size() == 3 ? platform::parseFiniteNumber(words[1]) : std::nullopt;
        const auto y = words.size() == 3 ? platform::parseFiniteNumber(words[2]) : std::nullopt;
        if (!x || !y) {
            parsed.error = "at needs two numbers: X Y (points of the window)";
        } else {
            parsed.place.point = Point{*x, *y};
        }
        return parsed;
    }
    if (words.size() == 1 && words.front().size() > 1 && words.front().front() == '#') {
        int tag = 0;
        const std::string& digits = words.front();
        const auto [stop, error] = std::from_chars(digits.data() + 1, digits.data() + digits.size(), tag);
        if (error == std::errc() && stop == digits.data() + digits.size()) {
            parsed.place.tag = tag;
            return parsed;
        }
    }
    if (const std::string& word = words.front();
        words.size() == 1 && word.size() > 2 && word.front() == '[' && word.back() == ']') {
        parsed.place.picture = word.substr(1, word.size() - 2);
        return parsed;
    }
    for (const std::string& word : words) {
        parsed.place.text += (parsed.place.text.empty() ? "" : " ") + word;
    }
    return parsed;
}

ReachablePart reachablePart(const platform::Window& window, const View& view) {
    ReachablePart part{visibleRect(view, window), {}};
    if (part.shown.isEmpty()) {
        return part;
    }
    // A touch must fall inside every ancestor to get down to the view; where a bare container is smaller
    // than what it holds, the eye's part is all there is to aim at.
    const Rect touchable = clippedBounds(view, window, true);
    part.reachable =
        largestUncovered(touchable.isEmpty() ? part.shown : touchable, coveringRects(view, window));
    return part;
}

std::string reachRemark(const platform::Window& window, const View& view) {
    if (view.bounds().isEmpty() || &view == &window) {
        return {};
    }
    const ReachablePart part = reachablePart(window, view);
    if (part.shown.isEmpty()) {
        return "clipped";
    }
    return part.reachable.isEmpty() || hiddenFromSight(window, view, part.shown) ? "covered" : "";
}

std::string noViewShows(std::string_view text) {
    return "no visible view shows " + platform::quotedText(text);
}

Landing landOn(platform::Window& window, View& view) {
    const ReachablePart part = reachablePart(window, view);
    const Point aim = (part.reachable.isEmpty() ? part.shown : part.reachable).center();
    return {aim, &view, window.hitTest(aim)};
}

bool Landing::reachesNamed() const {
    return named != nullptr && hit != nullptr && touchReaches(*hit, *named);
}

std::optional<Landing> land(platform::Window& window, const GesturePlace& place, std::string& error) {
    if (place.point) {
        // A finger cannot touch past the glass: a point off the window reaches nothing, whatever views
        // hang out of it.
        if (!window.bounds().contains(*place.point)) {
            error = place.describe() + " is not on screen";
            return std::nullopt;
        }
        return Landing{*place.point, nullptr, window.hitTest(*place.point)};
    }
    std::vector<View*> candidates;
    if (place.tag) {
        candidates =
            platform::findViews(window, [tag = *place.tag](const View& view) { return view.tag() == tag; });
    } else if (!place.picture.empty()) {
        candidates = platform::findViews(
            window, [&place](const View& view) { return view.pictureName() == place.picture; });
    } else if (TextViews byText = viewsNamedBy(window, place.text); !byText.error.empty()) {
        error = std::move(byText.error);
        return std::nullopt;
    } else {
        candidates = std::move(byText.views);
    }
    if (candidates.empty()) {
        if (const std::string hint = place.text.empty() ? std::string() : rowScrollHint(window, place.text);
            !hint.empty()) {
            error = place.describe() + " " + hint;
            return std::nullopt;
        }
        error = place.tag                ? "no visible view has the tag " + std::to_string(*place.tag)
                : !place.picture.empty() ? "no visible view shows the picture " + place.picture
                                         : noViewShows(place.text);
        if (const auto handOff = handOffInFront(window)) {
            error += ": " + handOff->noun + " is in front, which waits for " + handOff->answers;
        }
        return std::nullopt;
    }
    // The front-most one a finger can reach, else the front-most one in sight, to say what covers it. A
    // text counts only where a person can read it: a view showing no line of it whole is out of sight.
    std::vector<View*> inReach;
    View* inSight = nullptr;
    View* outOfView = nullptr;
    for (auto candidate = candidates.rbegin(); candidate != candidates.rend(); ++candidate) {
        const ReachablePart part = reachablePart(window, **candidate);
        const TextSight sight = place.text.empty() ? TextSight::Readable : textSight(window, **candidate);
        if (sight == TextSight::Clipped) {
            outOfView = outOfView != nullptr ? outOfView : *candidate;
        } else if (!part.reachable.isEmpty() && sight == TextSight::Readable) {
            inReach.push_back(*candidate);
        } else if (inSight == nullptr && !part.shown.isEmpty()) {
            inSight = *candidate;
        }
    }
    // A text or a tag that several places in reach answer to names none of them; a picture picks the
    // front-most view.
    if ((!place.text.empty() || place.tag) && inReach.size() > 1) {
        const std::vector<Landing> places = separatePlaces(window, inReach);
        if (places.size() > 1) {
            error = severalPlacesError(window, place, places);
            return std::nullopt;
        }
        return places.front();
    }
    if (!inReach.empty()) {
        return landOn(window, *inReach.front());
    }
    if (inSight == nullptr) {
        error = place.describe() + " " +
                outOfSight(window, outOfView != nullptr ? *outOfView : *candidates.back());
        return std::nullopt;
    }
    const std::vector<Rect> lines = textLines(*inSight);
    const View* cover = window.hitTest(lines.empty() ? visibleRect(*inSight, window).center()
                                                     : lines.front().intersection(window.bounds()).center());
    error = place.describe() + " is covered by " +
            (cover != nullptr ? nameCover(*cover, *inSight) : std::string("what lies over it")) +
            ": a finger cannot reach it";
    return std::nullopt;
}

std::string nameTouched(const View& view) {
    if (const auto* panel = enclosingPanel(view); panel && dynamic_cast<const platform::Button*>(&view)) {
        return "the " + panelNoun(*panel) + "'s " + view.displayedText();
    }
    if (!view.displayedText().empty()) {
        return platform::quotedText(view.displayedText());
    }
    const std::string inside = firstText(const_cast<View&>(view));
    return inside.empty() ? platform::describeView(view)
                          : std::string(view.kind()) + " " + platform::quotedText(inside);
}

std::string panelAt(const View& hit) {
    const auto* panel = enclosingPanel(hit);
    if (panel == nullptr) {
        return {};
    }
    const std::string& words = panel->title().empty() ? panel->message() : panel->title();
    return "the " + panelNoun(*panel) + " " + platform::quotedText(words);
}

std::string nameCover(const View& hit, const View& covered) {
    if (platform::Window* const window = hit.window()) {
        if (const auto handOff = handOffCovering(*window, hit)) {
            return handOff->noun + " (it waits for " + handOff->answers + ")";
        }
    }
    if (std::string panel = panelAt(hit); !panel.empty()) {
        return panel;
    }
    // The covering branch: the highest view above the hit that does not also hold the covered view.
    const View* cover = &hit;
    while (cover->superview() != nullptr && !covered.isDescendantOf(*cover->superview())) {
        cover = cover->superview();
    }
    return platform::describeView(*cover);
}

std::string handOffAt(const Landing& landing) {
    platform::Window* window = landing.hit != nullptr ? landing.hit->window() : nullptr;
    const auto handOff = window != nullptr ? handOffCovering(*window, *landing.hit) : std::nullopt;
    return handOff ? "; " + handOff->noun + " lies there: it waits for " + handOff->answers : "";
}

platform::ScrollView* scrollViewUnder(const Landing& landing) {
    for (View* up = landing.hit; up != nullptr; up = up->superview()) {
        if (auto* scrollView = dynamic_cast<platform::ScrollView*>(up)) {
            return scrollView;
        }
    }
    return nullptr;
}

platform::ScrollView* mainScrollView(platform::Window& window) {
    platform::ScrollView* largest = nullptr;
    platform::ScrollView* largestUncovered = nullptr;
    const auto area = [&window](const View* view) {
        const Rect shown = visibleRect(*view, window);
        return shown.width() * shown.height();
    };
    for (View* view : platform::findViews(window, [](const View& item) {
             return dynamic_cast<const platform::ScrollView*>(&item) != nullptr;
         })) {
        auto* scrollView = static_cast<platform::ScrollView*>(view);
        if (area(scrollView) <= 0) {
            continue;
        }
        if (largest == nullptr || area(scrollView) > area(largest)) {
            largest = scrollView;
        }
        if (landOn(window, *scrollView).reachesNamed() &&
            (largestUncovered == nullptr || area(scrollView) > area(largestUncovered))) {
            largestUncovered = scrollView;
        }
    }
    return largestUncovered != nullptr ? largestUncovered : largest;
}

TextViews viewsNamedBy(platform::Window& window, std::string_view text) {
    TextViews named{
        platform::findViews(window, [text](const View& item) { return item.displayedText() == text; }), {}};
    if (!named.views.empty() || text.empty()) {
        return named;
    }
    // A part counts only where a person can read it: on the window, not scrolled away.
    named.views = platform::findViews(window, [text, &window](const View& item) {
        return item.displayedText().find(text) != std::string::npos && !visibleRect(item, window).isEmpty();
    });
    std::vector<std::string> texts;
    for (const View* view : named.views) {
        if (std::find(texts.begin(), texts.end(), view->displayedText()) == texts.end()) {
            texts.push_back(view->displayedText());
        }
    }
    if (texts.size() > 1) {
        std::vector<std::string> quoted;
        for (const std::string& shown : texts) {
            quoted.push_back(platform::quotedText(shown));
        }
        named.views.clear();
        named.error = platform::quotedText(text) + " is part of " + std::to_string(texts.size()) +
                      " texts (" + shortList(quoted) + "): give more of the one you mean";
    }
    return named;
}

bool showsText(platform::Window& window, std::string_view text, std::string& error) {
    TextViews showing = viewsNamedBy(window, text);
    if (!showing.error.empty()) {
        error = std::move(showing.error);
        return false;
    }
    // Shown as `tap` finds it, which refuses a view with no part in reach: a finger can be put on part of
    // it, and the eye meets it at that part's middle (no picture that takes no touch drawn over it).
    return std::ranges::any_of(showing.views, [&window](View* view) {
        if (textSight(window, *view) != TextSight::Readable) {
            return false;
        }
        const Rect reachable = reachablePart(window, *view).reachable;
        const View* front = reachable.isEmpty() ? nullptr : drawnOnTop(window, reachable.center());
        return front != nullptr && touchReaches(*front, *view);
    });
}

}  // namespace vorn::runtime
