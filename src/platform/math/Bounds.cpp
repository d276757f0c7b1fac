/*
 * Builds, tests and grows boxes held as centre and half-size, going through the min and max
 * corners where that is simpler.
 */
#include "platform/math/Bounds.h"

#include <cmath>

Bounds::Bounds(const Vector3& center_, const Vector3& size)
    : center(center_), extents(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f) {
}

Bounds Bounds::MinMax(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.center = (min + max) * 0.5f;
    // An inverted axis collapses to its midpoint: min 4 and max 2 give centre 3 and extent 0.
    b.extents = Vector3::Max(max - min, Vector3::Zero) * 0.5f;
    return b;
}

bool Bounds::Contains(const Vector3& p) const {
    Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    // Centres 3 apart with extents 1 and 2 just touch.
    Vector3 d = center - o.center;
    return std::fabs(d.x) <= extents.x + o.extents.x && std::fabs(d.y) <= extents.y + o.extents.y &&
           std::fabs(d.z) <= extents.z + o.extents.z;
}

void Bounds::Encapsulate(const Vector3& p) {
    *this = MinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p));
}
