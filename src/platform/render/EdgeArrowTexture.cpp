/*
 * Draws an arrow into an RGBA texture from its distance to a polygon outline. Make maps each texel
 * centre into the [-1, 1] square and asks SignedDistance how far it is from the edge. That one
 * distance gives both the alpha, which reaches kOutline beyond the shape, and the brightness,
 * which falls to dark at the shape's own edge.
 */
#include "platform/render/EdgeArrowTexture.h"

#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
// The arrow's outline in [-1, 1] squares, counter-clockwise from the tip: a head and a shaft.
const Vector2 kShape[] = {{0.88f, 0.0f},   {0.06f, 0.74f},  {0.06f, 0.30f}, {-0.84f, 0.30f},
                          {-0.84f, -0.30f}, {0.06f, -0.30f}, {0.06f, -0.74f}};
constexpr int kCorners = static_cast<int>(sizeof(kShape) / sizeof(kShape[0]));

// Projects p onto the line and clamps to the ends, so beyond an end the distance is to that
// corner. The points a and b must differ, or the division is by zero.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    const float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
    return std::sqrt(dx * dx + dy * dy);
}

// Distance to the outline, negative inside.
float SignedDistance(Vector2 p) {
    float nearest = 1e9f;
    bool inside = false;
    // j trails i and starts at the last corner, which closes the outline.
    for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
        const Vector2 a = kShape[j], b = kShape[i];
        nearest = std::min(nearest, SegmentDistance(p, a, b));
        // Counts edges crossed by a ray going right; an odd count means inside. From (0, 0) only
        // the tip edge is crossed, at x = 0.88, so the point is inside at distance -0.30. The
        // first test also rules out level edges, whose division would be by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

uint8_t Byte(float x) {
    return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f));
}
} // namespace

std::shared_ptr<Texture> EdgeArrowTexture::Make(const std::string& name, int size) {
    size = std::max(size, 16);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
    const float half = size * 0.5f;
    // One texel in shape units, 1/64 at size 128, so each edge below fades over one texel.
    const float pixel = 1.0f / half;
    // The outline grows outward, so the fill keeps the shape's size.
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // The outline is the same above and below y = 0, so the row order does not change the
            // picture.
            const Vector2 p((px + 0.5f) / half - 1.0f, (py + 0.5f) / half - 1.0f);
            const float d = SignedDistance(p);
            // Alpha is one half at d = kOutline and full further in.
            const float coverage = std::clamp(0.5f - (d - kOutline) / pixel, 0.0f, 1.0f);
            const float fill = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
            // Transparent texels keep the dark 0.06 as well, so filtering does not bleed a light
            // fringe into the edge.
            const float shade = 0.06f + 0.94f * fill;
            uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
            out[0] = out[1] = out[2] = Byte(shade);
            out[3] = Byte(coverage);
        }
    }
    return std::make_shared<Texture>(name, size, size, std::move(rgba));
}
