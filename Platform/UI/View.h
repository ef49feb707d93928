// The headless view tree.
//
// A View keeps the state a person would see: frame (as centre, bounds and transform), alpha, hidden,
// background colour, layer border and corner radius, its subviews in back-to-front order and its
// superview. Views live in std::shared_ptr; a view owns its subviews and points back to its superview
// without owning it. Setters of the animatable properties (alpha, centre, bounds, frame, transform,
// background colour) take part in Animation::animate blocks.
//
// Subclasses answer `kind`, `displayedText` and `pictureName`, which the view dump and the lookups of
// ViewDump.h read.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/AnimationTracks.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"

namespace vorn::platform {

class GestureRecognizer;
class Window;

enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

// The soft shadow a view's layer casts (none while the opacity is 0).
struct LayerShadow {
    Color color = Color::black();
    Size offset{0, -3};
    double opacity = 0;
    double radius = 3;
    friend bool operator==(const LayerShadow&, const LayerShadow&) = default;
};

class View : public std::enable_shared_from_this<View> {
  public:
    using Ptr = std::shared_ptr<View>;

    explicit View(const Rect& frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // What the view dump shows of this view.
    virtual std::string_view kind() const { return "View"; }
    virtual std::string displayedText() const { return {}; }
    virtual std::string pictureName() const { return {}; }

    // Geometry, in the superview's coordinates (frame, centre) or the view's own (bounds).
    Rect frame() const;
    void setFrame(const Rect& frame);
    Rect bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    const Transform& transform() const { return transform_; }
    void setTransform(const Transform& transform);

    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { contentMode_ = mode; }

    // Layer look.
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { borderWidth_ = width; }
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& color) { borderColor_ = color; }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }
    const LayerShadow& shadow() const { return shadow_; }
    void setShadow(const LayerShadow& shadow) { shadow_ = shadow; }
    // Whether the layer is drawn once into a bitmap and reused.
    bool shouldRasterize() const { return shouldRasterize_; }
    void setShouldRasterize(bool rasterize) { shouldRasterize_ = rasterize; }

    // What a person sees now while an animation runs (the model values otherwise).
    double presentedAlpha() const;
    Point presentedCenter() const;
    Rect presentedBounds() const;
    Transform presentedTransform() const;
    Rect presentedFrame() const;
    Color presentedBackgroundColor() const;
    AnimationTracks& animations() { return animations_; }
    const AnimationTracks& animations() const { return animations_; }

    // The tree. Adding a view that has a superview moves it.
    View* superview() const { return superview_; }
    const std::vector<Ptr>& subviews() const { return subviews_; }
    void addSubview(Ptr view);
    void insertSubview(Ptr view, std::size_t index);
    void insertSubviewAbove(Ptr view, const View& sibling);
    void insertSubviewBelow(Ptr view, const View& sibling);
    void bringSubviewToFront(const View& view);
    void sendSubviewToBack(const View& view);
    void exchangeSubviews(std::size_t first, std::size_t second);
    void removeFromSuperview();
    bool isDescendantOf(const View& ancestor) const;
    // This view or the first descendant (depth first, back to front) with the tag.
    View* viewWithTag(int tag);
    Window* window() const;

    // Coordinates.
    Point convertToSuperview(Point point) const;
    Point convertFromSuperview(Point point) const;
    Point convertPoint(Point point, const View* to) const;  // `to` none: window coordinates
    Rect convertRect(const Rect& rect, const View* to) const;

    // Touch delivery: the deepest visible, interactive view under the point (own coordinates).
    virtual View* hitTest(Point point);
    virtual bool pointInside(Point point) const;
    // Not hidden, not transparent, and so are all its ancestors; attached to a window or not.
    bool isVisibleInTree() const;
    bool acceptsTouches() const;

    // Layout: the view lays out its subviews whenever its size changes.
    virtual void layoutSubviews() {}
    virtual Size sizeThatFits(Size size) const { return {size.width > 0 ? bounds_.width() : 0, 0}; }
    void sizeToFit();

    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  protected:
    virtual void willMoveToSuperview(View* /*newSuperview*/) {}
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}
    // After a subview was added, moved or brought forward: the order of the subviews may have changed.
    virtual void didReorderSubviews() {}

  private:
    void attach(Ptr view, std::size_t index);
    std::size_t indexOf(const View& view) const;
    void notifyMovedToWindow();

    View* superview_ = nullptr;
    std::vector<Ptr> subviews_;
    Point center_;
    Rect bounds_;
    Transform transform_;
    double alpha_ = 1;
    bool hidden_ = false;
    Color backgroundColor_ = Color::clear();
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    bool clipsToBounds_ = false;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    double cornerRadius_ = 0;
    LayerShadow shadow_;
    bool shouldRasterize_ = false;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    AnimationTracks animations_;
};

}  // namespace vorn::platform
