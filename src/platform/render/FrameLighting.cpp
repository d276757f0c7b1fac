/*
 * Boils the render settings, sun and quality level down to the lighting values that a frame's
 * passes share. The constructor does the choosing once, and SetFog sends the fog part to a
 * program. The settings are held by reference, so they must outlive this object.
 */
#include "platform/render/FrameLighting.h"

#include "platform/render/GlProgram.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Transform.h"

#include <GLES3/gl3.h>

namespace {
int FogModeOf(const RenderSettings& s) {
    if (!s.fog) return 0;
    switch (s.fogMode) {
    case FogMode::Linear:
        return 1;
    case FogMode::Exponential:
        return 2;
    case FogMode::ExponentialSquared:
        return 3;
    }
    // Reached only by a value outside the enum, which is treated as exponential squared.
    return 3;
}
} // namespace

// fogMode is fixed here, while SetFog reads the fog distances, density and colour from the
// settings at each call.
FrameLighting::FrameLighting(const RenderSettings& s, const Light* light, const QualitySettings& quality)
    : settings(s), sun(light), fogMode(FogModeOf(s)) {
    // Ambient: flat, the three colours, or the three colours of the sky.
    ambientSky = s.ambientSkyColor, ambientEquator = s.ambientEquatorColor, ambientGround = s.ambientGroundColor;
    if (s.ambientMode == AmbientMode::Flat) {
        ambientSky = ambientEquator = ambientGround = s.ambientLight;
    } else if (s.ambientMode == AmbientMode::Skybox) {
        // Above is midway between horizon and zenith; below is the ground colour moved 30% toward
        // the horizon, so ground 0 and horizon 1 give 0.3.
        ambientSky = Color::Lerp(s.skybox.horizonColor, s.skybox.topColor, 0.5f);
        ambientEquator = s.skybox.horizonColor;
        ambientGround = Color::Lerp(s.skybox.groundColor, s.skybox.horizonColor, 0.3f);
    }
    ambientSky = ambientSky * s.ambientIntensity;
    ambientEquator = ambientEquator * s.ambientIntensity;
    ambientGround = ambientGround * s.ambientIntensity;
    // The light's forward axis points the way its light travels, hence the minus sign. Without a
    // sun, Up keeps this a unit vector and the black sunColor goes with it.
    toSun = sun ? -sun->GetTransform().Forward().Normalized() : Vector3::Up;
    sunColor = sun ? sun->GetColor() * sun->Intensity() : Color::Black;
    // A map size of 0 turns shadows off here, matching GpuResources::BeginScene, which then leaves
    // the shadow map alone.
    shadows = sun && sun->Shadows() == LightShadows::Hard && quality.shadowMapSize > 0;
}

void FrameLighting::SetFog(GlProgram& program) const {
    program.Set("uFogMode", fogMode);
    // Goes through U because GlProgram::Set has no overload for three floats.
    glUniform3f(program.U("uFogParams"), settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity);
    program.Set("uFogColor", settings.fogColor);
}
