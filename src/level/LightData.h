#pragma once

#include "platform/math/Color.h"
#include "platform/render/ProceduralSky.h"
#include "platform/render/ScreenGrade.h"
#include "platform/scene/Ref.h"

class Light;

/// One authored look of the gameplay scene (day or night): its directional light, sky, fog and ambient.
struct LightData {
    bool UseFog = false;
    /// Ambient from the three colours below; otherwise taken from the sky.
    bool UseGradient = false;
    /// The sun or moon of this setting; may be left empty.
    Ref<Light> DirLight;
    ProceduralSky Skybox;
    Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Per scene unit; the fog mode itself stays as the scene authored it.
    float FogDensity = 0.01f;
    Color SkyColor{0.45f, 0.55f, 0.70f, 1.0f};
    Color EquatorColor{0.30f, 0.30f, 0.30f, 1.0f};
    Color GroundColor{0.15f, 0.13f, 0.12f, 1.0f};
    /// The colour grade, vignette and grain of this setting, written into the renderer's post effects.
    ScreenGrade Grade;

    /// Deactivates the scene object of DirLight.
    void ResetLight();
    /// Activates DirLight's object and writes sky, fog, ambient and grade into the running engine's renderer.
    void SetLightSettings();
};
