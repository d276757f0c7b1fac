#pragma once

#include "audio/DynamicFootSteps.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

class AudioSource;

namespace Tessk::FirstPerson {

/// Footstep sounds by the ground's physics material. The first-person controller decides when a
/// step sounds; this picks the clip set of the material straight below the player.
class Footsteps : public Behaviour {
public:
    /// Longest distance from the object's position down to the ground at which a step sounds, units.
    float playerHeight = 1.8f;
    /// One set per ground material, searched in order; the first match plays.
    std::vector<DynamicFootSteps> dynamicFootsteps;
    /// The audio source on this object (the controller's), found at start.
    Ref<AudioSource> m_AudioSource;

    /// One step for the ground under the player; silent on unlisted ground or ground too far below.
    void PlayFootSteps();

    void Start() override;
};

} // namespace Tessk::FirstPerson
