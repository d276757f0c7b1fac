#include "content/MenuBackdrop.h"

#include "platform/math/Mathf.h"
#include "platform/math/RandomStream.h"
#include "platform/math/Vector3.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Positions are fractions of the picture: x across, y down from the top.
constexpr float kAspect = float(MenuBackdrop::kWidth) / float(MenuBackdrop::kHeight);
constexpr float kHorizon = 0.70f;
constexpr float kMoonX = 0.80f, kMoonY = 0.24f, kMoonRadius = 0.045f;
constexpr float kHutX = 0.63f, kHutWidth = 0.035f, kHutHeight = 0.05f;

const Vector3 kSkyTop{0.012f, 0.012f, 0.022f};
const Vector3 kSkyLow{0.085f, 0.040f, 0.032f};
const Vector3 kGlow{0.30f, 0.08f, 0.03f};
const Vector3 kMoon{0.80f, 0.76f, 0.64f};
const Vector3 kSand{0.030f, 0.022f, 0.018f};
const Vector3 kHut{0.010f, 0.008f, 0.007f};
const Vector3 kWindow{0.95f, 0.55f, 0.18f};

Vector3 Mix(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

// The dunes' top edge at `x`, as a fraction down from the top.
float DuneTop(float x) {
    return kHorizon + 0.035f * std::sin(x * 5.3f + 1.1f) + 0.018f * std::sin(x * 13.7f + 2.4f) +
           0.006f * std::sin(x * 41.0f);
}

// 0 above `edge`, 1 below it, blended over one texel so that edges stay smooth when stretched.
float Below(float y, float edge) {
    return Mathf::Clamp01((y - edge) * float(MenuBackdrop::kHeight) + 0.5f);
}

// `glow`: the red glow's strength here (see Make).
Vector3 Sky(float x, float y, float glow) {
    Vector3 c = Mix(kSkyTop, kSkyLow, y / kHorizon) + kGlow * glow;
    const float mx = (x - kMoonX) * kAspect, my = y - kMoonY;
    const float square = mx * mx + my * my;
    // The halo has faded to nothing this far out.
    constexpr float kHaloReach = kMoonRadius + 0.35f;
    if (square > kHaloReach * kHaloReach) return c;
    const float moon = std::sqrt(square);
    const Vector3 disc = Mix(kMoon * 0.82f, kMoon, (kMoonRadius - moon) / kMoonRadius);
    const Vector3 halo = c + kMoon * (0.10f * std::exp(-std::max(moon - kMoonRadius, 0.0f) * 18.0f));
    return Mix(halo, disc, Below(kMoonRadius, moon));
}

// The dunes (their top edge `top` at this x) under the sky, and the hut on the dune line at `hutBase`: a
// block with a flat roof and one lit window.
Vector3 Scene(float x, float y, float top, float hutBase, float glow) {
    const float below = Below(y, top);
    Vector3 c = below >= 1.0f ? Vector3(0, 0, 0) : Sky(x, y, glow);
    if (below > 0.0f) c = Mix(c, Mix(kSand * 1.6f, kSand * 0.5f, (y - top) * 3.0f), below);
    if (std::fabs(x - kHutX) < kHutWidth * 0.5f && y > hutBase - kHutHeight && y < hutBase + 0.01f) {
        const bool window = std::fabs(x - kHutX - 0.006f) < 0.004f && std::fabs(y - (hutBase - 0.022f)) < 0.006f;
        c = window ? kWindow : kHut;
    }
    return c;
}
} // namespace

std::shared_ptr<Texture> MenuBackdrop::Make(const std::string& name) {
    RandomStream grain(4127);
    // A dull red glow low over the hut, as if something burns beyond the dunes: a round falloff, taken
    // as a column factor times a row factor.
    std::vector<float> tops(kWidth), glowX(kWidth), glowY(kHeight);
    for (int px = 0; px < kWidth; ++px) {
        const float x = (float(px) + 0.5f) / kWidth, gx = (x - kHutX) * kAspect;
        tops[size_t(px)] = DuneTop(x);
        glowX[size_t(px)] = std::exp(-gx * gx * 6.0f);
    }
    for (int py = 0; py < kHeight; ++py) {
        const float gy = ((float(py) + 0.5f) / kHeight - kHorizon) * 2.2f;
        glowY[size_t(py)] = std::exp(-gy * gy * 6.0f);
    }
    const float hutBase = DuneTop(kHutX);
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < kWidth; ++px) {
            const float x = (float(px) + 0.5f) / kWidth, y = (float(py) + 0.5f) / kHeight;
            Vector3 c = Scene(x, y, tops[size_t(px)], hutBase, glowX[size_t(px)] * glowY[size_t(py)]);
            // Darker toward the edges, most on the left where the menu stands.
            const float vx = (x - 0.62f) * 1.3f, vy = (y - 0.5f) * 1.2f;
            c = c * std::max(0.0f, 1.0f - 0.9f * (vx * vx + vy * vy));
            c = c + Vector3(1.0f, 1.0f, 1.0f) * ((grain.Value() - 0.5f) * 0.012f);
            uint8_t* p = &rgba[(size_t(py) * kWidth + px) * 4];
            p[0] = uint8_t(std::lround(255.0f * Mathf::Clamp01(c.x)));
            p[1] = uint8_t(std::lround(255.0f * Mathf::Clamp01(c.y)));
            p[2] = uint8_t(std::lround(255.0f * Mathf::Clamp01(c.z)));
            p[3] = 255;
        }
    return std::make_shared<Texture>(name, kWidth, kHeight, std::move(rgba));
}
