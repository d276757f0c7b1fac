#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

class InteriorVolume;

/// Switches the mixer's room reverb on while the listener stands in one of `rooms` (an enabled one,
/// on an active object) and off outside them.
class InteriorReverb : public Behaviour {
public:
    std::vector<Ref<InteriorVolume>> rooms;

    /// The level of the room holding the listener, 0 outdoors or without a listener.
    float LevelHeard() const;

    void LateUpdate() override;
    void OnDisable() override;
};
