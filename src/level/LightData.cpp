/*
 * Applies one authored look to the running engine's shared renderer settings and switches its
 * directional light on or off. The last look applied wins, since each call overwrites the same
 * settings. ResetLight touches only the light's object, so a change of look has to reset the old
 * one or both lights stay active.
 */
#include "level/LightData.h"

#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

void LightData::ResetLight() {
    if (Light* light = DirLight.Get()) light->GetObject().SetActive(false);
}

void LightData::SetLightSettings() {
    Light* light = DirLight.Get();
    if (light) light->GetObject().SetActive(true);

    RenderSettings& settings = Engine::Current().Subsystems().Get<Renderer>().Settings();
    settings.skybox = Skybox;
    // The sky's sun (or moon) disc and the shadows follow this setting's light.
    settings.sun = light;

    settings.fog = UseFog;
    settings.fogColor = FogColor;
    settings.fogDensity = FogDensity;

    // The three colours are written only in gradient mode; otherwise the settings keep whatever
    // colours they held before.
    if (UseGradient) {
        settings.ambientMode = AmbientMode::Trilight;
        settings.ambientSkyColor = SkyColor;
        settings.ambientEquatorColor = EquatorColor;
        settings.ambientGroundColor = GroundColor;
    } else {
        settings.ambientMode = AmbientMode::Skybox;
    }
    Grade.ApplyTo(Engine::Current().Subsystems().Get<Renderer>().PostEffects());
}
