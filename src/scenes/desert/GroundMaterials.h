#pragma once

#include <memory>

class PhysicsMaterial;

/// The physics materials of the walkable ground, shared by the scene builders (on the ground
/// colliders) and the player's footsteps (which compare them by pointer). One per engine, kept in
/// its AssetStore: `engine.Assets().Get<GroundMaterials>()`.
class GroundMaterials {
public:
    GroundMaterials();

    std::shared_ptr<PhysicsMaterial> Sand;
    std::shared_ptr<PhysicsMaterial> Stone;
    std::shared_ptr<PhysicsMaterial> Wood;
};
