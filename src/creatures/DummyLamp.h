#pragma once

#include "level/StoryServices.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "weapons/IDamageable.h"

#include <vector>

class LevelEnds;
class AudioSource;
class ParticleSystem;
class SceneObject;

/// A lamp hanging out in the desert, glowing and humming, with its own hint. The first rifle hit puts it
/// out with a burst of particles and the level completes 5 s later; later hits do nothing.
class DummyLamp : public Behaviour, public IDamageable {
public:
    /// The hints, lines, fade, sounds and gameplay handler it works with; handed in when the scene is built.
    StoryServices story;
    /// What ends the level (the level session); handed in when the scene is built.
    LevelEnds* levelEnds = nullptr;
    /// The glowing part, switched off by the hit.
    Ref<SceneObject> emmisionObj;
    /// The hum the hit silences.
    Ref<AudioSource> rootSource;
    /// Played by the hit, in order.
    std::vector<Ref<ParticleSystem>> particles;
    bool didHit = false;

    static constexpr float kShotVolume = 0.75f;
    /// Seconds from the hit to the level-complete panel.
    static constexpr float kPanelDelay = 5.0f;

    /// Registers the hint and the lamp's sources with the audio manager.
    void Start() override;
    /// Puts the lamp out; `hitDir` is not used.
    void DoDamage(const Vector3& hitDir) override;

private:
    /// The shot's sound plays on this object's own source.
    Ref<AudioSource> source;
};
