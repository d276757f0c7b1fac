/*
 * Tests points and areas against rectangles whose sizes may be negative, by first rewriting them
 * with ordered corners.
 */
#include "platform/math/Rect.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {
// Rect(5, 0, -3, 2) has XMin 5 and XMax 2, and becomes (2, 0, 3, 2).
Rect Positive(const Rect& r) {
    return Rect::MinMax(std::min(r.XMin(), r.XMax()), std::min(r.YMin(), r.YMax()),
                        std::max(r.XMin(), r.XMax()), std::max(r.YMin(), r.YMax()));
}
} // namespace

bool Rect::Contains(const Vector2& point) const {
    const Rect r = Positive(*this);
    return point.x >= r.XMin() && point.x < r.XMax() && point.y >= r.YMin() && point.y < r.YMax();
}

bool Rect::Overlaps(const Rect& other) const {
    const Rect a = Positive(*this);
    const Rect b = Positive(other);
    // Strict comparisons keep touching neighbours apart: x ranges 0 to 2 and 2 to 4 fail at 2 < 2.
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

std::string Rect::ToString() const {
    char text[128];
    std::snprintf(text, sizeof text, "(x:%g, y:%g, width:%g, height:%g)", x, y, width, height);
    return text;
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << r.ToString();
}
