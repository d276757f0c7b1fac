#include "platform/render/IndicatorRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
struct Span {
    float from, to;
};

// On one axis: the distances t over which a part from `start` to `start + size`, moved by dir * t, overlaps
// keepMin..keepMax; empty (from >= to) when never.
Span AxisSpan(float start, float size, float dir, float keepMin, float keepMax) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    if (std::fabs(dir) < 1e-6f)
        return start < keepMax && start + size > keepMin ? Span{-kInf, kInf} : Span{0, 0};
    float a = (keepMin - size - start) / dir, b = (keepMax - start) / dir;
    return {std::min(a, b), std::max(a, b)};
}

Span Blocked(Vector2 centre, Vector2 dir, const Rect& part, const Rect& keepOut) {
    const Span x = AxisSpan(centre.x + part.x, part.width, dir.x, keepOut.XMin(), keepOut.XMax());
    const Span y = AxisSpan(centre.y + part.y, part.height, dir.y, keepOut.YMin(), keepOut.YMax());
    return {std::max(x.from, y.from), std::min(x.to, y.to)};
}
} // namespace

Vector2 IndicatorRoute::ClearOf(Vector2 centre, Vector2 at, std::span<const Part> parts,
                                std::span<const Rect> keepOuts) {
    const Vector2 offset = at - centre;
    const float reach = offset.Magnitude();
    if (reach < 1e-3f || keepOuts.empty()) return at;
    const Vector2 dir = offset / reach;
    // Step inward past every span the marker would sit in, until it sits in none.
    float t = reach;
    for (bool moved = true; moved && t > 0.0f;) {
        moved = false;
        for (const Part& part : parts)
            for (const Rect& keepOut : keepOuts) {
                const Span blocked = Blocked(centre, dir, part, keepOut);
                if (blocked.from < blocked.to && blocked.from < t && t < blocked.to) {
                    t = std::max(blocked.from - 0.5f, 0.0f);
                    moved = true;
                }
            }
    }
    return centre + dir * t;
}
