/*
 * Bakes colour grading into a table, so that a shader can grade a pixel by lookup. Build walks a
 * cube of evenly spaced colours, passes each through Grade when grading is on and writes the
 * result as bytes; with grading off the table maps each colour to itself.
 */
#include "platform/render/ColorLut.h"

#include <algorithm>
#include <cmath>

void ColorLut::Grade(const PostEffectSettings& s, float& r, float& g, float& b) {
    // Lift raises the darks and fades out toward white.
    r += s.liftR * (1.0f - r);
    g += s.liftG * (1.0f - g);
    b += s.liftB * (1.0f - b);
    // Luma is taken after the lift, so saturation 0 turns pure red without lift into grey 0.2126.
    const float luma = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    r = luma + (r - luma) * s.saturation;
    g = luma + (g - luma) * s.saturation;
    b = luma + (b - luma) * s.saturation;
    // Contrast pivots on 0.5: at contrast 2, 0.6 becomes 0.7 while 0.5 stays.
    r = (r - 0.5f) * s.contrast + 0.5f;
    g = (g - 0.5f) * s.contrast + 0.5f;
    b = (b - 0.5f) * s.contrast + 0.5f;
    // Only this last step clamps, so the earlier ones may pass values outside 0..1 on to each
    // other.
    r = std::clamp(r * s.tintR, 0.0f, 1.0f);
    g = std::clamp(g * s.tintG, 0.0f, 1.0f);
    b = std::clamp(b * s.tintB, 0.0f, 1.0f);
}

std::vector<uint8_t> ColorLut::Build(const PostEffectSettings& settings, int size) {
    // At least 2 entries a side keeps the division by size - 1 below from being a division by
    // zero.
    size = std::clamp(size, 2, 64);
    std::vector<uint8_t> pixels(size_t(size) * size * size * 4);
    const float step = 1.0f / float(size - 1);
    for (int bi = 0; bi < size; ++bi)
        for (int gi = 0; gi < size; ++gi)
            for (int ri = 0; ri < size; ++ri) {
                float r = ri * step, g = gi * step, b = bi * step;
                if (settings.colorGrading) Grade(settings, r, g, b);
                // Green picks the row, blue the slice and red the column: at size 16, red 3, green
                // 2, blue 1 is pixel 2 * 256 + 16 + 3 = 531, byte 2124.
                uint8_t* p = &pixels[(size_t(gi) * size * size + size_t(bi) * size + ri) * 4];
                p[0] = uint8_t(std::lround(r * 255.0f));
                p[1] = uint8_t(std::lround(g * 255.0f));
                p[2] = uint8_t(std::lround(b * 255.0f));
                p[3] = 255;
            }
    return pixels;
}
