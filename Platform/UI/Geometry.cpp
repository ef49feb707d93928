/*
 * Does the rectangle and matrix arithmetic that is too long for the header, plus the blends used
 * by animations. Each function returns a new value and changes none of its inputs. The compound
 * blends all come down to the one for plain numbers.
 */
#include "Platform/UI/Geometry.h"

#include <algorithm>

namespace vorn::platform {

Rect Rect::intersection(const Rect& other) const {
    const double left = std::max(minX(), other.minX());
    const double top = std::max(minY(), other.minY());
    const double right = std::min(maxX(), other.maxX());
    const double bottom = std::min(maxY(), other.maxY());
    // Rectangles that only touch count as apart and give the zero rectangle at the origin. For (0,
    // 0, 10, 10) and (6, 4, 10, 10) the result is (6, 4, 4, 6).
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

Transform Transform::rotation(double radians) {
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // A quarter turn takes (1, 0) to (0, 1), which is clockwise on screen with y growing
    // downwards.
    return {cosine, sine, -sine, cosine, 0, 0};
}

Transform Transform::concat(const Transform& next) const {
    // Order matters: scaling by 2 then moving by 10 takes x = 1 to 12, while moving first and then
    // scaling takes it to 22.
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            tx * next.a + ty * next.c + next.tx,
            tx * next.b + ty * next.d + next.ty};
}

Rect Transform::apply(const Rect& rect) const {
    // All four corners are needed because a turn can make any of them the outermost. A 4 by 2
    // rectangle at the origin, turned a quarter, becomes (-2, 0, 2, 4) up to rounding.
    const Point corners[] = {apply(Point{rect.minX(), rect.minY()}), apply(Point{rect.maxX(), rect.minY()}),
                             apply(Point{rect.minX(), rect.maxY()}), apply(Point{rect.maxX(), rect.maxY()})};
    double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Point& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

Transform Transform::inverted() const {
    const double determinant = a * d - b * c;
    if (determinant == 0) {
        return *this;  // not invertible: the platform answers the transform unchanged
    }
    // Scale 2 with tx 10 has determinant 4 and inverts to scale 0.5 with tx -5, so 12 goes back to
    // 1.
    return {d / determinant,
            -b / determinant,
            -c / determinant,
            a / determinant,
            (c * ty - d * tx) / determinant,
            (b * tx - a * ty) / determinant};
}

double interpolate(double from, double to, double t) {
    // t is not clamped: from 10 to 20, 0.25 gives 12.5 and 1.5 overshoots to 25.
    return from + (to - from) * t;
}

Point interpolate(Point from, Point to, double t) {
    return {interpolate(from.x, to.x, t), interpolate(from.y, to.y, t)};
}

Rect interpolate(const Rect& from, const Rect& to, double t) {
    return {interpolate(from.origin, to.origin, t), Size{interpolate(from.size.width, to.size.width, t),
                                                         interpolate(from.size.height, to.size.height, t)}};
}

Transform interpolate(const Transform& from, const Transform& to, double t) {
    // Blends the six entries separately; halfway from scale 1 to scale 3 is scale 2.
    return {interpolate(from.a, to.a, t), interpolate(from.b, to.b, t),   interpolate(from.c, to.c, t),
            interpolate(from.d, to.d, t), interpolate(from.tx, to.tx, t), interpolate(from.ty, to.ty, t)};
}

EdgeInsets interpolate(const EdgeInsets& from, const EdgeInsets& to, double t) {
    return {interpolate(from.top, to.top, t), interpolate(from.left, to.left, t),
            interpolate(from.bottom, to.bottom, t), interpolate(from.right, to.right, t)};
}

}  // namespace vorn::platform
