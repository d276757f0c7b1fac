/*
 * Builds a hanging lantern and, as a separate step, lights it. Build leaves an empty "LampLight"
 * pivot inside the glass; AddFlameLight finds it by path and puts the Light, its flicker and its
 * halo on that one object, so all three share the flame's position.
 */
#include "models/LanternModel.h"

#include "models/FireFlicker.h"
#include "models/ModelKit.h"
#include "platform/render/Halo.h"
#include "platform/render/Light.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

// The origin is the top of the handle and the parts hang below it, so `size` scales the lantern
// without shifting it off its hook.
SceneObject& LanternModel::Build(SceneObject& parent, const Vector3& localPosition, float size) {
    const ModelKit& kit = parent.GetScene().GetEngine().Assets().Get<ModelKit>();
    SceneObject& lamp = ModelKit::Pivot(parent, "Lamp", localPosition);
    lamp.GetTransform().SetLocalScale(Vector3::One * size);
    kit.Part(lamp, "Handle", kit.box, kit.gunmetal, {0.0f, -0.05f, 0.0f}, {0.012f, 0.1f, 0.07f});
    kit.Part(lamp, "Cap", kit.cone, kit.gunmetal, {0.0f, -0.16f, 0.0f}, {0.24f, 0.12f, 0.24f});
    kit.Part(lamp, "Top", kit.cylinder, kit.gunmetal, {0.0f, -0.225f, 0.0f}, {0.22f, 0.02f, 0.22f});
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the X side and the quotient the Z side, which gives the four
        // corners.
        const float x = (i % 2 ? 0.085f : -0.085f), z = (i / 2 ? 0.085f : -0.085f);
        kit.Part(lamp, "Bar", kit.box, kit.gunmetal, {x, -0.375f, z}, {0.02f, 0.28f, 0.02f});
    }
    SceneObject& glow =
        kit.Part(lamp, "LampGlow", kit.cylinder, kit.lampGlow, {0.0f, -0.375f, 0.0f}, {0.15f, 0.26f, 0.15f});
    // A child of the scaled glass: placed in the glass's unit space, at its centre.
    ModelKit::Pivot(glow, "LampLight", Vector3::Zero);
    kit.Part(lamp, "Base", kit.cylinder, kit.gunmetal, {0.0f, -0.53f, 0.0f}, {0.22f, 0.04f, 0.22f});
    return lamp;
}

Light* LanternModel::AddFlameLight(SceneObject& lamp, float intensity, float range) {
    Transform* flame = lamp.GetTransform().Find("LampGlow/LampLight");
    // Without the pivot that Build makes, nothing is added and the caller gets null.
    if (!flame) return nullptr;
    Light& light = flame->GetObject().AddComponent<Light>(LightType::Point);
    light.SetColor({1.0f, 0.72f, 0.38f, 1.0f});
    light.SetIntensity(intensity);
    light.SetRange(range);
    light.SetShadows(LightShadows::Hard);
    FireFlicker& flicker = flame->GetObject().AddComponent<FireFlicker>();
    flicker.target = &light;
    // The flicker rewrites the light's intensity, so its base has to match; the default of 2 would
    // otherwise replace the value set above. An intensity of 5 then varies between 4.4 and 5.6.
    flicker.baseIntensity = intensity;
    flicker.depth = 0.12f;
    // Seen from across the desert: a dot of glass becomes a glow at every quality.
    Halo& halo = flame->GetObject().AddComponent<Halo>();
    // Read after SetColor, so the halo takes the flame's colour.
    halo.color = light.GetColor();
    halo.diameter = kHaloDiameter;
    halo.intensity = 2.2f;
    halo.light = &light;
    halo.referenceIntensity = intensity;
    return &light;
}
