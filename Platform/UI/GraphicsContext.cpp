/*
 * Draws with cairo into an ARGB32 bitmap whose user space is scaled once, on opening, so callers
 * work in points while the surface holds pixels. The fills, strokes and pictures wrap their own
 * changes in a cairo save and restore, so a colour, line width or inner transform does not reach
 * the next call. Clips and transforms do stay in the shared cairo state, each adding to the ones
 * before, until the caller restores a state saved earlier.
 */
#include "Platform/UI/GraphicsContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "Platform/UI/ImageCodec.h"
#include "Platform/UI/Screen.h"

namespace vorn::platform {

GraphicsContext::GraphicsContext(Size size, bool opaque, double scale)
    : size_(size), scale_(scale > 0 ? scale : Screen::main().scale()) {
    // Rounding up keeps a partly covered last pixel: 10.3 points at scale 2 is 20.6 pixels, so the
    // bitmap gets 21. A negative size becomes 0.
    const int width = std::max(0, static_cast<int>(std::ceil(size.width * scale_)));
    const int height = std::max(0, static_cast<int>(std::ceil(size.height * scale_)));
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_ = cairo_create(surface_.get());
    cairo_scale(cairo_, scale_, scale_);
    if (opaque) {
        // Needs the cairo context and its scale in place, since it draws in points like any other
        // fill.
        fill(Rect({0, 0}, size), Color::black());
    }
}

GraphicsContext::~GraphicsContext() {
    // The context holds its own reference to the surface, so the bitmap goes once both this and
    // `surface_` have let go.
    cairo_destroy(cairo_);
}

void GraphicsContext::fill(const Rect& rect, const Color& color) {
    cairo_save(cairo_);
    cairo_set_source_rgba(cairo_, color.red, color.green, color.blue, color.alpha);
    cairo_rectangle(cairo_, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_fill(cairo_);
    cairo_restore(cairo_);
}

void GraphicsContext::fillRadialGradient(const Rect& rect, Point centre, double radius, const Color& inner,
                                         const Color& outer) {
    // Both circles share the centre and the first has radius 0, so stop 0 falls on the centre and
    // stop 1 at `radius`.
    cairo_pattern_t* gradient =
        cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius);
    cairo_pattern_add_color_stop_rgba(gradient, 0, inner.red, inner.green, inner.blue, inner.alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, outer.red, outer.green, outer.blue, outer.alpha);
    cairo_pattern_set_extend(gradient, CAIRO_EXTEND_PAD);
    cairo_save(cairo_);
    cairo_set_source(cairo_, gradient);
    cairo_rectangle(cairo_, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_fill(cairo_);
    cairo_restore(cairo_);
    // Cairo took its own reference when the gradient became the source, so this gives up only the
    // one created here.
    cairo_pattern_destroy(gradient);
}

void GraphicsContext::drawStretched(const Image& image, const Rect& source, const Rect& target) {
    // Caps on the left and right alone leave the top and bottom rows of pieces empty; skipping
    // them also keeps the scale below from dividing by zero.
    if (source.isEmpty() || target.isEmpty()) {
        return;
    }
    // Source rectangles are in points of the picture; its bitmap has `scale` pixels per point. Drawing
    // from a sub-surface keeps the smoothing from reaching into the neighbouring pieces. A piece may
    // begin or end inside a pixel (the caps of a picture shrunk for its view can be thinner than one):
    // the sub-surface takes every pixel it touches, and the piece is placed at its exact offset in it.
    const double scale = image.scale();
    // For example, a piece from 1.25 to 3.25 points at scale 2 covers pixels 2.5 to 6.5: the
    // sub-surface starts at 2 and is 5 pixels wide.
    const double left = std::floor(source.x() * scale);
    const double top = std::floor(source.y() * scale);
    const SurfaceHandle piece(cairo_surface_create_for_rectangle(image.surface(), left, top,
                                                                 std::ceil(source.maxX() * scale) - left,
                                                                 std::ceil(source.maxY() * scale) - top));
    cairo_save(cairo_);
    // The paint below fills the whole clip, so this is what holds the piece to its target; it is
    // set before the transform because `target` is in the caller's coordinates.
    cairo_rectangle(cairo_, target.x(), target.y(), target.width(), target.height());
    cairo_clip(cairo_);
    cairo_translate(cairo_, target.x(), target.y());
    // From here one unit is one bitmap pixel: 20 points at scale 2 are 40 pixels, and a target 60
    // points wide gives a factor of 1.5.
    cairo_scale(cairo_, target.width() / (source.width() * scale),
                target.height() / (source.height() * scale));
    // In the example above the offset is 2 - 2.5 = -0.5, which puts the piece's exact start, not
    // the pixel's, on the target's edge.
    cairo_set_source_surface(cairo_, piece.get(), left - source.x() * scale, top - source.y() * scale);
    cairo_pattern_set_filter(cairo_get_source(cairo_), CAIRO_FILTER_GOOD);
    // Smoothing at the border repeats the edge pixels instead of blending with transparency, which
    // would show as seams between the nine pieces.
    cairo_pattern_set_extend(cairo_get_source(cairo_), CAIRO_EXTEND_PAD);
    cairo_paint(cairo_);
    cairo_restore(cairo_);
}

void GraphicsContext::drawImage(const Image& image, const Rect& rect) {
    const EdgeInsets& caps = image.capInsets();
    const Size size = image.size();
    if (caps == EdgeInsets{}) {
        drawStretched(image, Rect({0, 0}, size), rect);
        return;
    }
    // Nine pieces: the corners keep their size, the edges stretch one way, the middle both ways.
    const double sourceX[] = {0, caps.left, size.width - caps.right, size.width};
    const double sourceY[] = {0, caps.top, size.height - caps.bottom, size.height};
    // A picture 30 wide with caps of 10, drawn 100 wide at x = 5, has source edges 0, 10, 20, 30
    // and target edges 5, 15, 95, 105.
    const double targetX[] = {rect.x(), rect.x() + caps.left, rect.maxX() - caps.right, rect.maxX()};
    const double targetY[] = {rect.y(), rect.y() + caps.top, rect.maxY() - caps.bottom, rect.maxY()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            drawStretched(image,
                          Rect(sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                               sourceY[row + 1] - sourceY[row]),
                          Rect(targetX[column], targetY[row], targetX[column + 1] - targetX[column],
                               targetY[row + 1] - targetY[row]));
        }
    }
}

void GraphicsContext::clipTo(const Rect& rect) {
    cairo_rectangle(cairo_, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_clip(cairo_);
}

void GraphicsContext::addPath(PathShape shape, const Rect& rect) {
    if (shape == PathShape::Rectangle) {
        cairo_rectangle(cairo_, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    // A scale of zero would put the cairo context into an error state. With no path added, a clip
    // to an empty ellipse hides all later drawing.
    if (rect.isEmpty()) {
        return;
    }
    // The path is not part of what cairo saves, so the unit circle survives the restore as an
    // ellipse, while a later stroke's pen is not squashed with it.
    cairo_save(cairo_);
    cairo_translate(cairo_, rect.midX(), rect.midY());
    cairo_scale(cairo_, rect.width() / 2, rect.height() / 2);
    cairo_new_sub_path(cairo_);
    cairo_arc(cairo_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cairo_);
}

void GraphicsContext::clipTo(PathShape shape, const Rect& rect) {
    addPath(shape, rect);
    cairo_clip(cairo_);
}

void GraphicsContext::stroke(PathShape shape, const Rect& rect, const Color& color, double width) {
    if (width <= 0) {
        return;
    }
    cairo_save(cairo_);
    addPath(shape, rect);
    cairo_set_source_rgba(cairo_, color.red, color.green, color.blue, color.alpha);
    cairo_set_line_width(cairo_, width);
    cairo_stroke(cairo_);
    cairo_restore(cairo_);
}

void GraphicsContext::translate(double dx, double dy) {
    cairo_translate(cairo_, dx, dy);
}

void GraphicsContext::rotate(double radians) {
    // Turns about the current origin, so a caller translates to the pivot first.
    cairo_rotate(cairo_, radians);
}

void GraphicsContext::scaleBy(double sx, double sy) {
    cairo_scale(cairo_, sx, sy);
}

void GraphicsContext::save() {
    cairo_save(cairo_);
}

void GraphicsContext::restore() {
    // Each restore needs an earlier save; an unmatched one puts the cairo context into an error
    // state.
    cairo_restore(cairo_);
}

ImagePtr GraphicsContext::makeImage() const {
    // Passing the scale on keeps the picture's size in points: 200 pixels at scale 2 read as 100.
    return std::make_shared<Image>(codec::copySurface(surface_.get()), scale_);
}

}  // namespace vorn::platform
