#pragma once

#include "platform/math/Vector3.h"

/// Anything the rifle can hurt. Found on the object a shot hits, or on its nearest ancestor that has one.
class IDamageable {
public:
    /// `hitDir`: unit vector from the camera's position to the hit point.
    virtual void DoDamage(const Vector3& hitDir) = 0;

protected:
    ~IDamageable() = default;
};
