/*
 * Puts together a lamp on a post with everything it needs to react to a hit, in two steps. Build
 * starts from the model, adds colliders, light, sound sources and hit effects, and stores the hum,
 * the glow and the particle systems in the DummyLamp component. Link comes after it and finds the
 * hum again through that component to give it its clip. The sparks and the smoke share one base, a
 * one-shot burst to which each adds its own count, speed and look.
 */
#include "scenes/prefabs/DummyLampPrefab.h"

#include "content/SoundLibrary.h"
#include "creatures/DummyLamp.h"
#include "models/DummyLampModel.h"
#include "models/LanternModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "scenes/SpatialSource.h"

namespace {
// One burst at the glass, flung out along the object's forward.
ParticleSystem& Burst(SceneObject& lamp, const char* name) {
    SceneObject& object = lamp.GetScene().CreateObject(name, &lamp.GetTransform());
    object.GetTransform().SetLocalPosition({0.0f, -0.375f, 0.0f});
    // Turns forward to point straight up, so both cones open upwards.
    object.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
    ParticleSystem::Settings& s = particles.Main();
    s.playOnAwake = false;
    s.looping = false;
    s.duration = 0.5f;
    // No steady emission: particles come from the bursts that Sparks and Smoke set through Main(),
    // which hands out the live settings by reference.
    s.emissionRate = 0.0f;
    return particles;
}

// Sparks and bits of hot glass, out in every direction and falling.
ParticleSystem& Sparks(SceneObject& lamp) {
    ParticleSystem& sparks = Burst(lamp, "Sparks");
    ParticleSystem::Settings& s = sparks.Main();
    s.blend = ParticleBlend::Additive;
    s.bursts = {{0.0f, 45}};
    s.startLifetimeMin = 0.4f;
    s.startLifetimeMax = 1.1f;
    s.startSpeedMin = 2.0f;
    s.startSpeedMax = 5.0f;
    s.startSizeMin = 0.03f;
    s.startSizeMax = 0.07f;
    s.sizeAtEnd = 0.3f;
    s.startColor = Color(1.0f, 0.82f, 0.45f, 1.0f);
    s.endColor = Color(1.0f, 0.35f, 0.08f, 0.0f);
    s.coneAngle = 80.0f;
    s.gravityModifier = 0.6f;
    s.drag = 0.5f;
    s.maxParticles = 45;
    return sparks;
}

// The flame's last breath: a puff of grey smoke drifting up.
ParticleSystem& Smoke(SceneObject& lamp) {
    ParticleSystem& smoke = Burst(lamp, "Smoke");
    ParticleSystem::Settings& s = smoke.Main();
    s.bursts = {{0.0f, 12}};
    s.startLifetimeMin = 1.5f;
    s.startLifetimeMax = 2.5f;
    s.startSpeedMin = 0.3f;
    s.startSpeedMax = 0.7f;
    s.startSizeMin = 0.15f;
    s.startSizeMax = 0.3f;
    s.sizeAtEnd = 3.0f;
    s.startColor = Color(0.45f, 0.44f, 0.42f, 0.5f);
    s.endColor = Color(0.55f, 0.55f, 0.56f, 0.0f);
    s.coneAngle = 20.0f;
    s.shapeRadius = 0.08f;
    s.maxParticles = 12;
    return smoke;
}
} // namespace

SceneObject& DummyLampPrefab::Build(SceneObject& parent, const Vector3& at, float yaw) {
    SceneObject& lamp = DummyLampModel::Build(parent.GetScene(), &parent.GetTransform());
    lamp.SetName("DummyLamp");
    // World position and angles, set after parenting, so `at` and `yaw` hold whatever the parent's
    // own transform is.
    lamp.GetTransform().SetPosition(at);
    lamp.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    lamp.AddComponent<BoxCollider>(Vector3{0.25f, 2.0f, 0.25f}, Vector3{0.0f, 1.0f, 0.0f});
    DummyLamp& dummy = lamp.AddComponent<DummyLamp>();
    // The shot's own source: heard well from where the rifle is fired.
    SpatialSource::Add(lamp, 20.0f, 250.0f, 0.6f);

    Transform* glass = lamp.GetTransform().Find("Lamp");
    // Without a "Lamp" child the result is a bare post: collider, DummyLamp and shot source, but
    // no hum, light or effects.
    if (!glass) return lamp;
    SceneObject& lantern = glass->GetObject();
    // Centred 0.3 below the lantern's origin and 0.62 high, so it spans -0.61 to 0.01 and takes in
    // the point 0.375 down where the bursts start.
    lantern.AddComponent<BoxCollider>(Vector3{0.3f, 0.62f, 0.3f}, Vector3{0.0f, -0.3f, 0.0f});
    LanternModel::AddFlameLight(lantern, 1.6f, 7.0f);
    // A steady electric hum that carries over the dunes at night.
    AudioSource& hum = SpatialSource::Add(lantern, 4.0f, 140.0f);
    hum.SetPlayOnAwake(true);
    hum.SetLoop(true);
    hum.SetVolume(0.8f);
    dummy.rootSource = &hum;
    if (Transform* glow = glass->Find("LampGlow")) dummy.emmisionObj = &glow->GetObject();
    dummy.particles = {&Sparks(lantern), &Smoke(lantern)};
    return lamp;
}

void DummyLampPrefab::Link(SceneObject& lamp, SoundLibrary* sounds) {
    DummyLamp* dummy = lamp.GetComponent<DummyLamp>();
    // Null for a lamp without DummyLamp or without a hum, which is then left as it is.
    AudioSource* hum = dummy ? dummy->rootSource.Get() : nullptr;
    if (hum && sounds) hum->SetClip(sounds->Get("LampHum"));
}
