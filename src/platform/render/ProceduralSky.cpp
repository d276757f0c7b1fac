/*
 * The day sky is the struct's defaults untouched, while the night sky darkens the gradient, widens
 * the horizon band and zeroes the sun's size and glow.
 */
#include "platform/render/ProceduralSky.h"

ProceduralSky ProceduralSky::Day() {
    return ProceduralSky{};
}

ProceduralSky ProceduralSky::Night() {
    ProceduralSky sky;
    sky.topColor = {0.010f, 0.014f, 0.035f, 1.0f};
    sky.horizonColor = {0.045f, 0.055f, 0.085f, 1.0f};
    sky.groundColor = {0.015f, 0.015f, 0.018f, 1.0f};
    sky.horizonSharpness = 1.6f;
    sky.sunSize = 0.0f;
    sky.sunGlow = 0.0f;
    sky.night = true;
    return sky;
}
