#pragma once

#include "platform/math/RandomStream.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

class AudioClip;
class AudioSource;

/// Sounds of the open desert heard from somewhere around the player: every so often the object moves
/// to a random direction at a distance from the listener and its 3D AudioSource plays one of `clips`
/// once from there. Draws from its own random stream, so the game's stays as it was.
class PlacedAmbience : public Behaviour {
public:
    std::vector<std::shared_ptr<AudioClip>> clips;
    /// Seconds of game time between two sounds.
    float minGap = 8.0f, maxGap = 20.0f;
    /// Units from the listener, along the ground.
    float nearest = 25.0f, farthest = 45.0f;
    /// Units above the listener's height.
    float height = 2.0f;
    uint32_t seed = 1;

    /// Moves to a new place around `ears` and plays a clip there; returns the place.
    Vector3 SoundAround(const Vector3& ears);

    void Start() override;
    void Update() override;

private:
    float NextGap();

    RandomStream m_random;
    float m_wait = 0.0f;
};
