#include "content/ScopeReticle.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
// Fractions of the lens radius.
constexpr float kRimSoftness = 0.04f;
constexpr float kCentreGap = 0.03f;
constexpr float kFineHalfWidth = 0.0035f;
constexpr float kPostStart = 0.62f;
constexpr float kPostHalfWidth = 0.018f;
constexpr float kDotRadius = 0.011f;
constexpr float kDotSpacing = 0.1f;
constexpr int kDotsPerArm = 4;

// The two edges must differ, since their distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Coverage (0..1) of the reticle's lines and dots at (x, y), lens radius 1, with `pixel` for smoothing.
float Reticle(float x, float y, float pixel) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    // `across` is the distance from the arm's axis and `along` the distance from the centre; the
    // absolute values above let one test cover both opposite arms.
    auto line = [pixel](float across, float along, float halfWidth, float from) {
        if (along < from) return 0.0f;
        return 1.0f - Smooth(halfWidth, halfWidth + pixel, across);
    };
    float cover = std::max({line(ay, ax, kFineHalfWidth, kCentreGap), line(ax, ay, kFineHalfWidth, kCentreGap),
                            line(ay, ax, kPostHalfWidth, kPostStart), line(ax, ay, kPostHalfWidth, kPostStart)});
    for (int i = 1; i <= kDotsPerArm; ++i) {
        const float at = i * kDotSpacing;
        for (float d : {std::hypot(ax - at, ay), std::hypot(ax, ay - at)})
            cover = std::max(cover, 1.0f - Smooth(kDotRadius, kDotRadius + pixel, d));
    }
    return cover;
}
} // namespace

std::shared_ptr<Texture> ScopeReticle::Make(const std::string& name, int size) {
    // Even, so the four quarters mirror each other exactly.
    size = std::max(size, 64) & ~1;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
    const float half = size * 0.5f;
    const float pixel = 1.5f / half;
    auto alphaAt = [&rgba, size](int px, int py) -> uint8_t& {
        return rgba[(static_cast<size_t>(py) * size + px) * 4 + 3];
    };
    // The reticle is symmetric about both axes: one quarter is worked out and mirrored into the others.
    for (int py = 0; py < size / 2; ++py) {
        for (int px = 0; px < size / 2; ++px) {
            const float x = (px + 0.5f - half) / half;
            const float y = (py + 0.5f - half) / half;
            const float r = std::hypot(x, y);
            // Dark towards the rim, black beyond it.
            const float outside = Smooth(1.0f - kRimSoftness - 0.1f, 1.0f - kRimSoftness, r);
            const float alpha = std::max(outside, Reticle(x, y, pixel));
            const auto value = static_cast<uint8_t>(std::lround(alpha * 255.0f));
            alphaAt(px, py) = alphaAt(size - 1 - px, py) = alphaAt(px, size - 1 - py) =
                alphaAt(size - 1 - px, size - 1 - py) = value;
        }
    }
    return std::make_shared<Texture>(name, size, size, std::move(rgba));
}
