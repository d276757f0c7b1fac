/*
 * Checks which collider a ray or line segment reports, and at what distance, point and normal,
 * using scenes of a few boxes, a ball or a character. Distances follow from box faces: a box
 * centred at z = 5 and 1 deep is hit at 4.5 from the origin. The tests also cover filtering by
 * layer and trigger flag, and how queries follow colliders that are moved, disabled or destroyed.
 * Transform and layer changes are followed by SyncTransforms before the next query, and
 * destruction by a Step.
 */
#include "PhysicsFixture.h"

#include "platform/physics/SphereCollider.h"
#include "platform/scene/Tags.h"

namespace {
class Raycast : public PhysicsFixture {};
} // namespace

TEST_F(Raycast, HitsNearestColliderWithPointNormalAndDistance) {
    BoxCollider* nearBox = nullptr;
    SphereCollider* sphere = nullptr;
    LoadAndStep("Rays", [&](Scene& s) {
        // Face at z = 4.5 faces the origin.
        nearBox = &AddBox(s, "Near", {0, 0, 5}, {2, 2, 1});
        AddBox(s, "Far", {0, 0, 10}, {2, 2, 1});
        SphereCollider& sc = s.CreateObject("Ball").AddComponent<SphereCollider>(1.0f);
        sc.GetTransform().SetPosition({0, 5, 0});
        sphere = &sc;
    });
    // The direction has length 3 on purpose. The distance must still come out as 4.5 world units,
    // not 1.5 multiples of the direction.
    auto hit = World().Raycast({0, 0, 0}, {0, 0, 3});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), nearBox);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    // A sphere seen from below: normal points down, hit one radius short of the centre.
    auto up = World().Raycast({0, 0, 0}, Vector3::Up);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->collider.Get(), sphere);
    EXPECT_NEAR(up->distance, 4.0f, 1e-3f);
    EXPECT_NEAR(up->normal.y, -1.0f, 1e-3f);

    EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}, 4.0f)) << "max distance stops short of the box";
    EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, -1}));

    // Hits must come nearest first, with one entry per box for the face where the ray enters: 5 -
    // 0.5 and 10 - 0.5. The ball at y = 5 is off this ray.
    auto all = World().RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NEAR(all[0].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);
}

TEST_F(Raycast, LayerMasksAndIgnoreRaycastLayer) {
    struct Case {
        int layer;
        unsigned mask;
        bool hits;
    };
    const Case cases[] = {
        {Layers::kDefault, Layers::kDefaultRaycastMask, true},
        {Layers::kIgnoreRaycast, Layers::kDefaultRaycastMask, false},
        {Layers::kIgnoreRaycast, 1u << Layers::kIgnoreRaycast, true},
        {8, 1u << 8, true},
        {8, ~(1u << 8), false},
        {31, ~0u, true},
    };
    BoxCollider* box = nullptr;
    LoadAndStep("Layers", [&](Scene& s) { box = &AddBox(s, "Wall", {0, 0, 5}, {2, 2, 1}); });
    // Bit n of the mask admits layer n, so 1u << 8 admits only layer 8 and its complement admits
    // the rest. The one box is reused, and its new layer is synced before each ray.
    for (const Case& c : cases) {
        box->GetObject().SetLayer(c.layer);
        World().SyncTransforms();
        EXPECT_EQ(World().Raycast({0, 0, 0}, Vector3::Forward, 100.0f, c.mask).has_value(), c.hits)
            << "layer " << c.layer << " mask " << std::hex << c.mask;
    }
}

TEST_F(Raycast, TriggersAreSkippedUnlessAskedFor) {
    BoxCollider* trigger = nullptr;
    BoxCollider* wall = nullptr;
    LoadAndStep("Triggers", [&](Scene& s) {
        trigger = &AddBox(s, "Zone", {0, 0, 3}, {2, 2, 1});
        trigger->SetTrigger(true);
        wall = &AddBox(s, "Wall", {0, 0, 6}, {2, 2, 1});
    });
    auto hit = World().Raycast({0, 0, 0}, Vector3::Forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), wall);
    // The mask and distance are spelled out only to reach the last argument, which lets triggers
    // count. The zone's face at 2.5 then comes before the wall's at 5.5.
    auto withTriggers =
        World().Raycast({0, 0, 0}, Vector3::Forward, 100.0f, Layers::kDefaultRaycastMask, true);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->collider.Get(), trigger);
}

TEST_F(Raycast, FollowsMovedAndDisabledCollidersAfterSync) {
    BoxCollider* box = nullptr;
    LoadAndStep("Moving", [&](Scene& s) { box = &AddBox(s, "Door", {0, 0, 5}, {2, 2, 1}); });
    box->GetTransform().SetPosition({0, 0, 8});
    World().SyncTransforms();
    auto hit = World().Linecast({0, 0, 0}, {0, 0, 20});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);

    // Enabling and disabling must affect the next query without a sync or a step. Destroying the
    // object below is given a Step before the world is expected to be empty.
    box->SetEnabled(false);
    EXPECT_FALSE(World().Linecast({0, 0, 0}, {0, 0, 20}));
    box->SetEnabled(true);
    EXPECT_TRUE(World().Linecast({0, 0, 0}, {0, 0, 20}));

    engine.Destroy(box->GetObject());
    Step();
    EXPECT_FALSE(World().Linecast({0, 0, 0}, {0, 0, 20}));
    EXPECT_EQ(World().ColliderCount(), 0u);
}

TEST_F(Raycast, RotatedAndScaledBoxes) {
    LoadAndStep("Shapes", [&](Scene& s) {
        // A 1 x 1 x 1 box scaled 4 along x and turned 90 degrees about y: 4 deep along z.
        BoxCollider& b = AddBox(s, "Beam", {0, 0, 10}, {1, 1, 1}, {0, 90, 0});
        b.GetTransform().SetLocalScale({4, 1, 1});
    });
    auto hit = World().Raycast({0, 0, 0}, Vector3::Forward);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
    // The beam spans z 8..12 and x -0.5..0.5. A ray at z = 9 would miss a box whose rotation or
    // scale was ignored, since that one spans only z 9.5..10.5 there.
    auto side = World().Raycast({3, 0, 9}, Vector3::Left);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(side->normal.x, 1.0f, 1e-3f);
}

TEST_F(Raycast, ZeroDirectionLogsAndMisses) {
    LoadAndStep("Empty", [&](Scene& s) { AddGround(s); });
    EXPECT_FALSE(World().Raycast({0, 1, 0}, Vector3::Zero));
    // A segment with equal ends has no direction either, so it must miss just like the zero vector
    // above.
    EXPECT_FALSE(World().Linecast({0, 1, 0}, {0, 1, 0}));
}

TEST_F(Raycast, RayStartingInsideACapsuleOrBoxIgnoresIt) {
    CharacterController* cc = nullptr;
    BoxCollider* wall = nullptr;
    LoadAndStep("Inside", [&](Scene& s) {
        cc = &AddCharacter(s, {0, 0, 0});
        // The room spans 0.75 to each side of the origin, so the eye point at y = 1.6 is inside
        // both it and the capsule. Neither may hide the wall, whose near face is at z = 4.5.
        AddBox(s, "Room", {0, 1, 0}, {1.5f, 3, 1.5f});
        wall = &AddBox(s, "Wall", {0, 1.6f, 5}, {4, 4, 1});
    });
    // From the eyes, inside the player's own capsule and the room box.
    auto hit = World().Raycast({0, 1.6f, 0}, Vector3::Forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), wall);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}
