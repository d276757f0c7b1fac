/*
 * Tests a world point in the object's own frame, so the box follows its transform; points on a
 * face count as inside.
 */
#include "audio/InteriorVolume.h"

#include "platform/scene/Transform.h"

#include <cmath>

bool InteriorVolume::Contains(const Vector3& world) const {
    const Vector3 local = GetTransform().InverseTransformPoint(world) - centre;
    return std::fabs(local.x) <= halfExtents.x && std::fabs(local.y) <= halfExtents.y &&
           std::fabs(local.z) <= halfExtents.z;
}
