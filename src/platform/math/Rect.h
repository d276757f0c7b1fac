#pragma once

#include "platform/math/Vector2.h"

#include <iosfwd>
#include <string>

/// Axis-aligned rectangle: (x, y) is the minimum corner, width and height extend toward +x and +y.
/// Units are whatever the caller uses (pixels for screen and GUI rectangles).
class Rect {
public:
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    /// Pixel rectangles from integer arithmetic, braces included: Rect{(sw - w) / 2, (sh - h) / 2, w, h}.
    /// Mixing int and float arguments is ambiguous on purpose: write the ints as floats.
    constexpr Rect(int x_, int y_, int width_, int height_)
        : Rect(static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(width_),
               static_cast<float>(height_)) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : Rect(position.x, position.y, size.x, size.y) {}
    /// From the minimum and maximum corners.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Minimum edges inclusive, maximum edges exclusive, so tiled rectangles never both contain a point.
    /// Negative sizes are read as the same area with swapped corners.
    bool Contains(const Vector2& point) const;
    /// True when the two areas share more than an edge.
    bool Overlaps(const Rect& other) const;

    bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }

    /// "(x:.., y:.., width:.., height:..)".
    std::string ToString() const;
    friend std::ostream& operator<<(std::ostream& os, const Rect& r);
};
