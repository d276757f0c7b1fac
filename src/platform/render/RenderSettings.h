#pragma once

#include "platform/math/Color.h"
#include "platform/render/ProceduralSky.h"
#include "platform/scene/Ref.h"

class Light;

enum class FogMode {
    Linear,             ///< 0 at fogStartDistance, full at fogEndDistance
    Exponential,        ///< 1 - exp(-density * d)
    ExponentialSquared, ///< 1 - exp(-(density * d)^2)
};

enum class AmbientMode {
    Flat,     ///< ambientLight everywhere
    Trilight, ///< sky / equator / ground colours blended by the surface normal
    Skybox,   ///< the trilight taken from the procedural sky's colours
};

/// Scene-wide look the game sets: fog, ambient light, sky and sun. Read by the renderer every frame.
struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// For the exponential modes, per scene unit.
    float fogDensity = 0.01f;
    /// For linear fog, distances from the camera in scene units.
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    AmbientMode ambientMode = AmbientMode::Skybox;
    /// Flat ambient colour.
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    Color ambientSkyColor{0.45f, 0.55f, 0.70f, 1.0f};
    Color ambientEquatorColor{0.30f, 0.30f, 0.30f, 1.0f};
    Color ambientGroundColor{0.15f, 0.13f, 0.12f, 1.0f};
    /// Multiplier on whichever ambient is in use.
    float ambientIntensity = 1.0f;

    /// The sky drawn by cameras that clear to the skybox; when false they clear to their background colour.
    bool useSkybox = true;
    ProceduralSky skybox;
    /// The directional light that places the sun (or moon) in the sky and casts shadows. When empty,
    /// the first enabled directional light is used.
    Ref<Light> sun;

    /// Fog amount (0..1) at `distance` units from the camera; 0 when fog is off.
    float FogFactor(float distance) const;
};
