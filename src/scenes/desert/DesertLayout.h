#pragma once

#include "platform/math/Vector3.h"

/// Where the desert's landmarks stand, world units (ground level y = 0 on their flattened pads).
struct DesertLayout {
    /// The terrain covers [-kHalfSize, kHalfSize] on x and z; the bounds walls stand just inside.
    static constexpr float kHalfSize = 150.0f;
    static constexpr float kBoundsInset = 4.0f;

    static constexpr Vector3 kCamp{0.0f, 0.0f, 0.0f};
    static constexpr float kCampRadius = 24.0f;
    static constexpr Vector3 kBonfire{3.0f, 0.0f, -2.0f};
    static constexpr Vector3 kWell{5.0f, 0.0f, 22.0f};
    static constexpr Vector3 kRifleCrate{9.0f, 0.0f, -6.5f};
    /// Centre of the mud house; its entrance is in the +X wall, facing the camp.
    static constexpr Vector3 kHouse{-16.0f, 0.0f, 4.0f};
    /// Half extents of the house's rooms inside its walls, centred over the floor's middle at half height.
    static constexpr Vector3 kHouseInside{4.6f, 1.55f, 3.6f};
    static constexpr Vector3 kWatchTower{28.0f, 0.0f, -24.0f};
    static constexpr Vector3 kWhistleTower{-34.0f, 0.0f, 42.0f};
    /// Centre of the level-5 hut; its door is in the +X wall.
    static constexpr Vector3 kHut{-55.0f, 0.0f, -48.0f};
    /// Half extents of the hut's room inside its walls, centred over the floor's middle at half height.
    static constexpr Vector3 kHutInside{1.95f, 1.3f, 1.95f};
    /// Where the hut's moving decor hangs from a dead tree: out in world +X from the doorway, in view from
    /// inside the hut. Its height counts from the ground at the tree.
    static constexpr Vector3 kHangPoint{kHut.x + 12.5f, 3.3f, kHut.z};
    static constexpr Vector3 kFinish{62.0f, 0.0f, 72.0f};
    /// Where the radio stands on the table in the house's back room (the table top's height).
    static constexpr Vector3 kRadioSpot{kHouse.x - 3.6f, 0.9f, kHouse.z - 2.6f};
    /// Level 7's dummy lamp, out in the dunes beyond the rifle's crate (its height counts from the ground).
    static constexpr Vector3 kDummyLamp{-17.0f, 0.0f, -40.0f};
    /// Level 8's enemy stands on the first of these and walks them round the mud house and the camp, from
    /// the second on, close enough to the house's door and the camp's fire to see who waits there
    /// (heights count from the ground).
    static constexpr Vector3 kEnemyCircuit[] = {{-30.0f, 0.0f, 16.0f}, {-26.0f, 0.0f, -6.0f},
                                                {-8.0f, 0.0f, -6.0f},  {12.0f, 0.0f, -9.0f},
                                                {14.0f, 0.0f, 12.0f},  {0.0f, 0.0f, 15.0f}};
    /// Level 9's Wickmaw starts here, in view from the spawn point, and walks this circuit over the dunes
    /// east of the way to the finish point, from the first (heights count from the ground).
    static constexpr Vector3 kWickmawStart{34.0f, 0.0f, 20.0f};
    static constexpr Vector3 kWickmawCircuit[] = {{46.0f, 0.0f, 4.0f},
                                                  {80.0f, 0.0f, 12.0f},
                                                  {104.0f, 0.0f, 44.0f},
                                                  {86.0f, 0.0f, 64.0f},
                                                  {58.0f, 0.0f, 42.0f}};
    /// Stair and platform sizes of the towers: every step rises 0.2.
    static constexpr float kTowerHeight = 6.0f;
};
