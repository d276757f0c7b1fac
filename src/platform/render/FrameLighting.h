#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class GlProgram;
class Light;
struct QualitySettings;
struct RenderSettings;

/// The light and fog every pass of a frame shares, worked out once from the render settings and the sun.
struct FrameLighting {
    FrameLighting(const RenderSettings& settings, const Light* sun, const QualitySettings& quality);

    /// Sets the fog uniforms (uFogMode, uFogParams, uFogColor) of `program`, which must be in use.
    void SetFog(GlProgram& program) const;

    const RenderSettings& settings;
    const Light* sun;
    /// Ambient from above, the sides and below, intensity applied.
    Color ambientSky, ambientEquator, ambientGround;
    /// 0 no fog, 1 linear, 2 exponential, 3 exponential squared (as the shaders read it).
    int fogMode;
    Vector3 toSun; ///< unit vector toward the sun (up when there is none)
    Color sunColor; ///< colour times intensity (black when there is none)
    bool shadows;   ///< the sun casts hard shadows and the quality level has a shadow map
};
