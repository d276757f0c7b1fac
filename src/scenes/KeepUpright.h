#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

/// Keeps a model level on a parent that tumbles (a ball rolling to rest): each late frame the object
/// stands at `offset` (world units) from the parent's origin, turned only by the parent's heading.
class KeepUpright : public Behaviour {
public:
    Vector3 offset;

    void LateUpdate() override;
};
