// Gesture recognisers attached to views: taps, long presses, swipes and pans. The runtime's touch delivery
// (Touch.h) recognises the gesture and calls the action with the recogniser.
#pragma once

#include <functional>
#include <string_view>

#include "Platform/UI/Geometry.h"

namespace vorn::platform {

class View;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Recognized = Ended };

enum class SwipeDirection { Right = 1, Left = 2, Up = 4, Down = 8 };

class GestureRecognizer {
  public:
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Action action) : action_(std::move(action)) {}
    virtual ~GestureRecognizer() = default;
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    virtual std::string_view kind() const = 0;
    View* view() const { return view_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    GestureState state() const { return state_; }
    // Where the gesture is, in the coordinates of `view` (none: the window).
    Point locationIn(const View* view) const;

    // Touch delivery: moves the recogniser to `state` at `location` (its view's coordinates) and,
    // when enabled, calls the action.
    void fire(GestureState state, Point location);
    void attachTo(View* view) { view_ = view; }

  private:
    Action action_;
    View* view_ = nullptr;
    bool enabled_ = true;
    GestureState state_ = GestureState::Possible;
    Point location_;
};

class TapGestureRecognizer final : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;
    std::string_view kind() const override { return "Tap"; }
    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int taps) { taps_ = taps; }

  private:
    int taps_ = 1;
};

// A finger held still on the view: it begins once the finger has rested long enough and ends when
// the finger lifts.
class LongPressGestureRecognizer final : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;
    std::string_view kind() const override { return "LongPress"; }
};

class SwipeGestureRecognizer final : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;
    std::string_view kind() const override { return "Swipe"; }
    SwipeDirection direction() const { return direction_; }
    void setDirection(SwipeDirection direction) { direction_ = direction; }

  private:
    SwipeDirection direction_ = SwipeDirection::Right;
};

class PanGestureRecognizer final : public GestureRecognizer {
  public:
    // Whether the recogniser takes a finger moving by `translation`; one that does not leaves it to the
    // views around (a sideways pan that lets vertical movement scroll, say).
    using ShouldBegin = std::function<bool(Point translation)>;

    using GestureRecognizer::GestureRecognizer;
    std::string_view kind() const override { return "Pan"; }
    Point translation() const { return translation_; }
    void setTranslation(Point translation) { translation_ = translation; }
    void setShouldBegin(ShouldBegin shouldBegin) { shouldBegin_ = std::move(shouldBegin); }
    bool shouldBegin(Point translation) const { return !shouldBegin_ || shouldBegin_(translation); }

  private:
    Point translation_;
    ShouldBegin shouldBegin_;
};

}  // namespace vorn::platform
