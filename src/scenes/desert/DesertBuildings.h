#pragma once

#include "platform/math/Vector3.h"
#include "scenes/desert/DesertWorld.h"

class DesertKit;
class SceneObject;

/// The built places of the desert: the mud house, the stone towers, the hut and the camp's fixtures.
/// Each stands on a flattened pad of the terrain and is solid (box colliders) and seen by the
/// navigation bake.
class DesertBuildings {
public:
    /// Two rooms behind an entrance in the +X wall; the back room holds the radio table.
    static SceneObject& MudHouse(const DesertKit& kit, SceneObject& root, const Vector3& at);
    /// A stone tower with two flights of stairs round its outside up to a walled platform, and the
    /// "WalkStairs" posts that take the player between "StairsBottom/BottomPos" at the foot and
    /// "StairsTop/TopPos" on the platform.
    static DesertWorld::Tower StoneTower(const DesertKit& kit, SceneObject& root, const char* name,
                                         const Vector3& at, float yaw);
    /// A small plank-floored hut with its doorway in the +X wall; writes the "Door" hinge to `door`.
    static SceneObject& Hut(const DesertKit& kit, SceneObject& root, const Vector3& at,
                            Ref<SceneObject>& door);
    /// The camp round the fire: seat logs, tent, the well and the crate the rifle lies on.
    static void Camp(const DesertKit& kit, SceneObject& root);
};
