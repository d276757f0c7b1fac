#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

/// The inside of a building: a box in its object's frame where the listener hears the room.
class InteriorVolume : public Behaviour {
public:
    /// Centre and half extents of the box, in the object's local units.
    Vector3 centre = Vector3::Zero;
    Vector3 halfExtents = Vector3::One;
    /// How much room the listener hears inside (0 to 1).
    float reverbLevel = 0.5f;

    /// `world` lies in the box.
    bool Contains(const Vector3& world) const;
};
