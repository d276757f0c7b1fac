#pragma once

#include "platform/math/Color.h"

/// Parameters of the procedural sky shader: a three-band gradient, a sun disc with a glow, and at night
/// a moon and stars. The sun and moon sit opposite the render settings' sun light (where it shines from).
struct ProceduralSky {
    Color topColor{0.28f, 0.50f, 0.85f, 1.0f};
    Color horizonColor{0.75f, 0.83f, 0.92f, 1.0f};
    Color groundColor{0.36f, 0.34f, 0.32f, 1.0f};
    /// How sharply the top colour takes over above the horizon (higher = thinner horizon band).
    float horizonSharpness = 2.5f;

    Color sunColor{1.0f, 0.95f, 0.82f, 1.0f};
    /// Angular radius of the sun disc in degrees (0 hides it).
    float sunSize = 1.6f;
    /// Strength of the halo around the sun.
    float sunGlow = 0.25f;

    /// The night pieces: a moon disc in place of the sun, and stars.
    bool night = false;
    Color moonColor{0.85f, 0.88f, 0.95f, 1.0f};
    float moonSize = 1.8f;
    /// Fraction of sky cells holding a star, 0..0.05 is sensible.
    float starDensity = 0.02f;
    float starBrightness = 0.9f;

    /// With fog on, the sky takes the fog colour from below the horizon up to this height (sine of the
    /// elevation), so distant ground and sky meet without a seam. 0 leaves the sky as it is.
    float fogBlendHeight = 0.0f;
    /// Heat haze: how far (sine of the elevation) the horizon line ripples. 0 keeps it still.
    float shimmer = 0.0f;

    /// A clear day.
    static ProceduralSky Day();
    /// A dark night with a moon and stars.
    static ProceduralSky Night();
};
