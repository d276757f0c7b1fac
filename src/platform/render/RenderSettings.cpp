/*
 * Turns a distance into a fog amount by the chosen mode. At density 0.01 and distance 50, the
 * exponential mode gives about 0.39 and the squared one about 0.22; at 100 both give about 0.63.
 */
#include "platform/render/RenderSettings.h"

#include "platform/math/Mathf.h"
#include "platform/render/Light.h"

#include <cmath>

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 0.0f;
    switch (fogMode) {
    case FogMode::Linear: {
        const float span = fogEndDistance - fogStartDistance;
        // An empty or reversed range becomes a hard step at the end distance, which avoids
        // dividing by zero.
        if (span <= 1e-5f) return distance >= fogEndDistance ? 1.0f : 0.0f;
        return Mathf::Clamp01((distance - fogStartDistance) / span);
    }
    case FogMode::Exponential:
        return 1.0f - std::exp(-fogDensity * distance);
    case FogMode::ExponentialSquared: {
        const float f = fogDensity * distance;
        return 1.0f - std::exp(-f * f);
    }
    }
    return 0.0f;
}
