// Points, sizes, rectangles and affine transforms of the headless UI, in points (floating).
#pragma once

#include <cmath>

namespace vorn::platform {

// Equality compares the doubles exactly, with no tolerance, here and in the other types below.
struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The size may be negative and is stored as given. The min and max accessors put the edges in
// order, while x, y, width and height return the raw values, so code that needs true edges should
// use the former.
struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}
    Rect(Point at, Size extent) : origin(at), size(extent) {}

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    // With origin 10 and width -4, minX is 6 and maxX is 10.
    double minX() const { return std::fmin(origin.x, origin.x + size.width); }
    double minY() const { return std::fmin(origin.y, origin.y + size.height); }
    double maxX() const { return std::fmax(origin.x, origin.x + size.width); }
    double maxY() const { return std::fmax(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    // A negative width or height counts as empty too, not only zero.
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

    bool contains(Point point) const {
        // The left and top edges belong to the rectangle, the right and bottom ones do not, so a
        // point on the border of two adjoining rectangles falls in just one. A rectangle of zero
        // width or height contains no point.
        return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
    }
    bool intersects(const Rect& other) const {
        // The strict comparisons mean that rectangles sharing only an edge do not intersect.
        return !isEmpty() && !other.isEmpty() && minX() < other.maxX() && other.minX() < maxX() &&
               minY() < other.maxY() && other.minY() < maxY();
    }
    Rect intersection(const Rect& other) const;
    Rect offsetBy(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width, size.height};
    }
    Rect insetBy(double dx, double dy) const {
        // Each side moves in, so the size shrinks by twice the amount: 100 wide inset by 10 leaves
        // 80. An inset of 60 leaves -20, which isEmpty reports, and a negative inset grows the
        // rectangle.
        return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// Brace initialisers fill these by position, so the order top, left, bottom, right must stay.
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty, as the platform's affine transforms.
struct Transform {
    // The defaults form the identity, which is why identity() can return an empty initialiser. The
    // factories and concat also rely on this order of fields.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform identity() { return {}; }
    static Transform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Transform scale(double factor) { return scale(factor, factor); }
    static Transform rotation(double radians);
    static Transform translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }

    // An exact comparison: a full turn built by rotation() leaves a tiny sine and does not count
    // as identity.
    bool isIdentity() const { return *this == identity(); }
    // This transform, then `next`.
    Transform concat(const Transform& next) const;
    Point apply(Point point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // Leaves out tx and ty, because a distance or direction does not change when the plane is
    // moved.
    Point applyToVector(Point vector) const {
        return {a * vector.x + c * vector.y, b * vector.x + d * vector.y};
    }
    // The bounding box of the rectangle once transformed.
    Rect apply(const Rect& rect) const;
    Transform inverted() const;
    // The length of the transformed unit x vector, so it is unaffected by rotation and never
    // negative: scale(-2, 1) gives 2.
    double scaleX() const { return std::hypot(a, b); }
    double scaleY() const { return std::hypot(c, d); }
    // The direction of the transformed x axis in radians, from -pi to pi. A mirrored x axis reads
    // as a half turn.
    double rotationAngle() const { return std::atan2(b, a); }

    friend bool operator==(const Transform&, const Transform&) = default;
};

// A blend between two values, t from 0 to 1 (for animations).
double interpolate(double from, double to, double t);
Point interpolate(Point from, Point to, double t);
Rect interpolate(const Rect& from, const Rect& to, double t);
Transform interpolate(const Transform& from, const Transform& to, double t);
EdgeInsets interpolate(const EdgeInsets& from, const EdgeInsets& to, double t);

}  // namespace vorn::platform
