// A bitmap to draw into, in points: the platform's image context. Opened with a size and a scale
// (pixels per point), transparent at first; `makeImage` answers what has been drawn so far.
#pragma once

#include "Platform/UI/Image.h"

typedef struct _cairo cairo_t;

namespace vorn::platform {

// The outline of a clip or a stroke: the ellipse inscribed in a rectangle, or the rectangle itself.
enum class PathShape { Ellipse, Rectangle };

class GraphicsContext {
  public:
    // A scale of 0 takes the main screen's scale, as the platform does.
    GraphicsContext(Size size, bool opaque, double scale);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    Size size() const { return size_; }
    double scale() const { return scale_; }

    void fill(const Rect& rect, const Color& color);
    // Fills the rectangle with a radial gradient about `centre`: `inner` at the centre to `outer` at
    // `radius`, and `outer` on past it.
    void fillRadialGradient(const Rect& rect, Point centre, double radius, const Color& inner,
                            const Color& outer);
    // Draws the picture stretched to the rectangle; a picture with cap insets keeps its caps.
    void drawImage(const Image& image, const Rect& rect);
    void drawImage(const Image& image, Point at) { drawImage(image, Rect(at, image.size())); }
    void clipTo(const Rect& rect);
    void clipTo(PathShape shape, const Rect& rect);
    // A line of `width` points along the outline, centred on it.
    void stroke(PathShape shape, const Rect& rect, const Color& color, double width);
    void translate(double dx, double dy);
    void rotate(double radians);
    void scaleBy(double sx, double sy);
    void save();
    void restore();

    ImagePtr makeImage() const;

  private:
    void addPath(PathShape shape, const Rect& rect);
    void drawStretched(const Image& image, const Rect& source, const Rect& target);

    Size size_;
    double scale_;
    SurfaceHandle surface_;
    cairo_t* cairo_;
};

}  // namespace vorn::platform
