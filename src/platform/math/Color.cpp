/*
 * Holds the out-of-line parts of the colour type: tolerant comparison, clamped blending and text
 * output.
 */
#include "platform/math/Color.h"

#include "platform/math/Mathf.h"

#include <cstdio>
#include <ostream>

bool Color::operator==(const Color& o) const {
    // The limit applies to the squared distance, so one component alone may differ by just under
    // 1e-5.
    const Color d = *this - o;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

std::string Color::ToString() const {
    char text[128];
    std::snprintf(text, sizeof text, "RGBA(%g, %g, %g, %g)", r, g, b, a);
    return text;
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << c.ToString();
}
