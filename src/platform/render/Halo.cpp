/*
 * Scales a halo's brightness by its light's current intensity and keeps the halo in the render
 * world only while it is enabled.
 */
#include "platform/render/Halo.h"

#include "platform/render/Light.h"
#include "platform/render/RenderWorld.h"

float Halo::Brightness() const {
    if (!light) return intensity;
    // Returning here for a zero reference also guards the division below; intensity 1 with a light
    // at 3 over reference 2 gives 1.5.
    if (!light->IsActiveAndEnabled() || referenceIntensity <= 0.0f) return 0.0f;
    return intensity * light->Intensity() / referenceIntensity;
}

void Halo::OnEnable() { RenderWorld::Of(*this).Add(*this); }
void Halo::OnDisable() { RenderWorld::Of(*this).Remove(*this); }
