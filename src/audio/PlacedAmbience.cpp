/*
 * Counts down game time and plays a random clip from a random spot around the listener whenever
 * the wait runs out. Start seeds the stream and sets the first wait, so it has to run before
 * Update. Update draws the next gap through NextGap and leaves the placing and playing to
 * SoundAround.
 */
#include "audio/PlacedAmbience.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

namespace {
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
}

void PlacedAmbience::Start() {
    m_random.InitState(seed);
    // The first one comes sooner than the rest.
    m_wait = NextGap() * 0.5f;
}

float PlacedAmbience::NextGap() {
    return m_random.Range(minGap, maxGap);
}

void PlacedAmbience::Update() {
    Engine& engine = GetObject().GetScene().GetEngine();
    const float dt = engine.Time().DeltaTime();
    // While game time stands still the countdown does too.
    if (dt <= 0.0f) return;
    m_wait -= dt;
    if (m_wait > 0.0f) return;
    // Drawn even when no sound follows, so the timer keeps running with effects off or no
    // listener.
    m_wait = NextGap();
    const AudioMixer* mixer = engine.Subsystems().Find<AudioMixer>();
    const AudioListener* listener = mixer ? mixer->ActiveListener() : nullptr;
    if (listener && AudioManager::IsSfxOn) SoundAround(listener->GetTransform().Position());
}

Vector3 PlacedAmbience::SoundAround(const Vector3& ears) {
    const float angle = m_random.Range(0.0f, 360.0f) * kDegreesToRadians;
    const float distance = m_random.Range(nearest, farthest);
    // An angle of 90 degrees and a distance of 30 give about ears + (0, height, 30).
    const Vector3 place = ears + Vector3(std::cos(angle) * distance, height, std::sin(angle) * distance);
    GetTransform().SetPosition(place);
    AudioSource* source = GetComponent<AudioSource>();
    if (source && !clips.empty()) {
        const auto& clip = clips[static_cast<size_t>(m_random.Range(0, static_cast<int>(clips.size())))];
        source->PlayOneShot(clip, m_random.Range(0.7f, 1.0f));
    }
    return place;
}
