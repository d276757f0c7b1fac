/*
 * Assembles a campfire-style effect under a given scene object: three looping particle systems and
 * one point light, handed back as pointers in a small struct. The particle builders share one
 * helper that creates the child object and keeps it silent, then set their own rates, sizes and
 * colours. The light sits on its own inactive child together with its flicker and halo. A caller
 * starts the fire by playing the particle systems and activating the light's object.
 */
#include "scenes/prefabs/FireEffects.h"

#include "models/FireFlicker.h"
#include "platform/render/Halo.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace {
// A particle system that waits to be played, on a child pointing straight up (particles leave along
// the object's forward).
ParticleSystem& Rising(SceneObject& parent, const char* name) {
    SceneObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
    // The angles are local, so the column is vertical in the world only while the parent is not
    // tilted.
    object.GetTransform().SetLocalEulerAngles(Vector3(-90.0f, 0.0f, 0.0f));
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
    particles.Main().playOnAwake = false;
    particles.Main().looping = true;
    return particles;
}

// Tongues of flame: short-lived, additive, yellow to deep red, shrinking as they rise.
ParticleSystem& Flames(SceneObject& parent) {
    ParticleSystem& flames = Rising(parent, "Flames");
    ParticleSystem::Settings& s = flames.Main();
    s.blend = ParticleBlend::Additive;
    s.emissionRate = 45.0f;
    s.startLifetimeMin = 0.45f;
    s.startLifetimeMax = 0.85f;
    s.startSpeedMin = 0.8f;
    s.startSpeedMax = 1.4f;
    s.startSizeMin = 0.28f;
    s.startSizeMax = 0.5f;
    s.sizeAtEnd = 0.3f;
    s.startColor = Color(1.0f, 0.78f, 0.32f, 0.9f);
    s.endColor = Color(0.9f, 0.18f, 0.04f, 0.0f);
    s.coneAngle = 10.0f;
    s.shapeRadius = 0.22f;
    // The cap sits above the steady load: 45 a second living at most 0.85 s is about 38 alive.
    // Raise it along with the rate or lifetime.
    s.maxParticles = 60;
    return flames;
}

// Sparks: small, bright, flung higher and slowing in the air.
ParticleSystem& Embers(SceneObject& parent) {
    ParticleSystem& embers = Rising(parent, "Embers");
    ParticleSystem::Settings& s = embers.Main();
    s.blend = ParticleBlend::Additive;
    s.emissionRate = 10.0f;
    s.startLifetimeMin = 1.2f;
    s.startLifetimeMax = 2.2f;
    s.startSpeedMin = 1.5f;
    s.startSpeedMax = 2.8f;
    s.startSizeMin = 0.03f;
    s.startSizeMax = 0.06f;
    s.sizeAtEnd = 0.5f;
    s.startColor = Color(1.0f, 0.66f, 0.22f, 1.0f);
    s.endColor = Color(1.0f, 0.3f, 0.05f, 0.0f);
    s.coneAngle = 25.0f;
    s.shapeRadius = 0.3f;
    s.drag = 0.4f;
    // 10 a second for at most 2.2 s is about 22 alive, within the cap.
    s.maxParticles = 30;
    return embers;
}

// Smoke: slow grey puffs that swell and thin out high above the fire.
ParticleSystem& Smoke(SceneObject& parent) {
    ParticleSystem& smoke = Rising(parent, "Smoke");
    ParticleSystem::Settings& s = smoke.Main();
    s.emissionRate = 5.0f;
    s.startLifetimeMin = 4.0f;
    s.startLifetimeMax = 6.0f;
    s.startSpeedMin = 0.5f;
    s.startSpeedMax = 0.9f;
    s.startSizeMin = 0.35f;
    s.startSizeMax = 0.6f;
    s.sizeAtEnd = 4.0f;
    s.startColor = Color(0.52f, 0.50f, 0.48f, 0.55f);
    // Alpha reaches zero at the end of life, so a puff fades out rather than popping.
    s.endColor = Color(0.62f, 0.62f, 0.64f, 0.0f);
    s.coneAngle = 8.0f;
    s.shapeRadius = 0.2f;
    // 5 a second for at most 6 s is about 30 alive.
    s.maxParticles = 36;
    return smoke;
}

Light& FireLight(SceneObject& parent) {
    SceneObject& object = parent.GetScene().CreateObject("FireLight", &parent.GetTransform());
    object.GetTransform().SetLocalPosition(Vector3(0.0f, 0.6f, 0.0f));
    Light& light = object.AddComponent<Light>(LightType::Point);
    light.SetColor(Color(1.0f, 0.62f, 0.28f, 1.0f));
    light.SetIntensity(2.2f);
    light.SetRange(9.0f);
    light.SetShadows(LightShadows::Hard);
    FireFlicker& flicker = object.AddComponent<FireFlicker>();
    flicker.target = &light;
    // Read back from the light, as the halo's values are below, so colour and intensity must be
    // set before this point.
    flicker.baseIntensity = light.Intensity();
    Halo& halo = object.AddComponent<Halo>();
    halo.color = light.GetColor();
    halo.diameter = 3.0f;
    halo.intensity = 0.8f;
    halo.light = &light;
    halo.referenceIntensity = light.Intensity();
    // Light, flicker and halo share this object, so activating it brings on all three together.
    object.SetActive(false);
    return light;
}
} // namespace

FireEffects FireEffects::Build(SceneObject& firePoint) {
    FireEffects fire;
    // Creation order sets the child order under the fire point; keep these calls in sequence. A
    // second call on the same object adds a second set.
    fire.flames = &Flames(firePoint);
    fire.embers = &Embers(firePoint);
    fire.smoke = &Smoke(firePoint);
    fire.light = &FireLight(firePoint);
    return fire;
}
