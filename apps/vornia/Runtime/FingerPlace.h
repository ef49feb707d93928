// Where the console's finger lands, as a person's would. A gesture names its place as a point of the key
// window ("at X Y") or as a view, by the text it shows, the picture it shows ("[name.png]", as `screen`
// writes it) or its tag ("#7"), and lands on the middle of the largest part of that view a person sees
// and nothing in front of it takes touches over (reachablePart); a view out of sight or all covered is
// refused with the reason. What hit testing finds at the point takes the touch. Scroll gestures without
// a place take the largest scroll view on screen that nothing covers. Every gesture of the console (a
// pinch too) finds its view through `land`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Window.h"

namespace vorn::runtime {

struct GesturePlace {
    std::optional<platform::Point> point;
    std::optional<int> tag;
    std::string text;
    std::string picture;

    bool isEmpty() const { return !point && !tag && text.empty() && picture.empty(); }
    // As an answer names it: "0,120", "#7", "[open.png]" or "\"Open\"".
    std::string describe() const;
};

// Reads the words naming a place ("at X Y", "#TAG", "[PICTURE]" or a text, the words joined by blanks); none
// names no place. Answers the error when the words are malformed.
struct PlaceWords {
    GesturePlace place;
    std::string error;
};
PlaceWords parsePlace(const std::vector<std::string>& words);

// Where a finger on the place touches the window: the point, the view named (none for a point) and the
// view hit testing finds there (none when nothing takes touches there).
struct Landing {
    platform::Point point;
    platform::View* named = nullptr;
    platform::View* hit = nullptr;

    // The touch reaches the named view: it hits the view or one of its subviews, or passes through the
    // view (a label, say) to one of its superviews.
    bool reachesNamed() const;
};
// What a finger can reach of a view, in window coordinates: `shown` is its frame clipped by every
// clipping ancestor and the window (empty: out of sight); `reachable` the largest piece of it that no view
// in front takes touches over (empty: covered).
struct ReachablePart {
    platform::Rect shown;
    platform::Rect reachable;
};
ReachablePart reachablePart(const platform::Window& window, const platform::View& view);

// The word `screen` writes after a view a finger cannot reach: "clipped" when it is out of sight,
// "covered" when views in front take every touch over it; none for a view with no size or one in reach.
std::string reachRemark(const platform::Window& window, const platform::View& view);

// None, with the error, when no visible view shows the text (or a unique part of it) or the picture,
// or has the tag, or when every such view is out of sight or covered. A view out of sight in a scroll
// view, and a list row titled with the text whose cell is not made yet (RowTitles.h), are refused with
// the scroll that brings them into view ("lies below the visible part: scroll 0 120 first"). A text shown, or
// a tag carried, in several places within reach (views whose taps go to different receivers) is refused, the
// error naming each place as "at X Y" does (and, for a tag, what each view shows); a text or tag whose taps
// nothing receives gives way to one that something receives. Among several views with the picture, the
// front-most one a finger can reach.
std::optional<Landing> land(platform::Window& window, const GesturePlace& place, std::string& error);
// The refusal of a text no view shows: "no visible view shows \"TEXT\"".
std::string noViewShows(std::string_view text);

// A finger on the middle of the view's reachable part (of its visible part when it is covered).
Landing landOn(platform::Window& window, platform::View& view);

// How an answer names what a touch reached: "the alert's 确定", "\"Open\"", or the view's dump line.
std::string nameTouched(const platform::View& view);
// The alert or action sheet a touch on `hit` lands on: "the alert \"温馨提示\""; "" for any other view.
std::string panelAt(const platform::View& hit);
// What covers a view that a touch did not reach: "the alert \"温馨提示\"", the camera reader, a picker or a
// full-screen player with what leaves it ("the camera reader (it waits for scan FILE, or tap 取消)"), or the
// covering view's dump line.
std::string nameCover(const platform::View& hit, const platform::View& covered);

// For a tap on a view that takes no touch, with nothing behind it that acts: the view a person means, the
// one within a few points of it that a tap reaches and acts on, named with where it lies ("the picture
// above it, [sharepengyouquan.png],", "\"确定\" on its right,"); "" when nothing near acts.
std::string actingNeighbour(platform::Window& window, const platform::View& view);

// For a touch nothing answered where the camera reader, a picker or a full-screen player lies: "; the
// camera reader lies there: it waits for scan FILE, or tap 取消"; "" elsewhere.
std::string handOffAt(const Landing& landing);

// The scroll view a finger moves at the landing: the nearest one on the way up from the hit view.
platform::ScrollView* scrollViewUnder(const Landing& landing);
// The largest visible scroll view whose middle nothing covers, else the largest visible one (covered);
// none when no scroll view shows.
platform::ScrollView* mainScrollView(platform::Window& window);

// The views a text names, as a person reads it: the visible views showing exactly the text, else the
// views on the window whose text holds it as a part, provided they all show one same text (a title in
// a bar and in a list, say). A part of several different texts names none: the error names them.
struct TextViews {
    std::vector<platform::View*> views;  // back to front
    std::string error;
};
TextViews viewsNamedBy(platform::Window& window, std::string_view text);

// Whether a person sees the text now and a finger can reach it, by the rule `tap` follows: a view it names
// (viewsNamedBy) has a part in reach (reachablePart), and the eye meets the view at that part's middle. A
// sliver too thin to touch, or a row still sliding out from under a bar, is not shown yet. False with the
// error when the text names no view because it is part of several.
bool showsText(platform::Window& window, std::string_view text, std::string& error);

}  // namespace vorn::runtime
