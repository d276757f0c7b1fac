/*
 * Sets the target light's intensity at each update from the clock and the base value alone, so
 * nothing accumulates; without a light it does nothing.
 */
#include "models/FireFlicker.h"

#include "platform/render/Light.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

void FireFlicker::Update() {
    Light* light = target.Get();
    if (!light) return;
    const float t = static_cast<float>(GetObject().GetScene().GetEngine().Time().Time());
    // Weights add up to 1, so the swing stays within `depth`.
    const float wave = 0.5f * std::sin(t * 9.3f) + 0.3f * std::sin(t * 23.7f + 1.3f) + 0.2f * std::sin(t * 41.1f + 4.1f);
    // The defaults keep this between 1.5 and 2.5.
    light->SetIntensity(baseIntensity * (1.0f + depth * wave));
}
