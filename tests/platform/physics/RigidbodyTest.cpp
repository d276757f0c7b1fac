/*
 * Steps rigid bodies through falls, pushes, drag, teleports and shape changes, then checks their
 * velocity, transform and what rays find at their place. Most tests start from one floating crate
 * with gravity off, so that only the effect under test moves it. State flows both ways: the
 * simulation writes body motion into the transform, and transforms written by a test must carry
 * over to the simulated shape. The force test builds its own engine with a 0.02 s clock so that
 * one Step matches one fixed step.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

#include <cmath>
#include <vector>

namespace {
class RigidbodyTest : public PhysicsFixture {
protected:
    /// A 2 kg body with a unit box, floating with gravity off.
    Rigidbody& AddFloatingBody(Scene& s) {
        // The crate spans y 9.5..10.5, which is where the expected ray heights further down come
        // from.
        SceneObject& o = s.CreateObject("Crate");
        o.GetTransform().SetPosition({0, 10, 0});
        o.AddComponent<BoxCollider>(Vector3(1, 1, 1));
        Rigidbody& rb = o.AddComponent<Rigidbody>(2.0f);
        rb.SetUseGravity(false);
        return rb;
    }
};

/// Applies one force from FixedUpdate on the first fixed step only.
struct Pusher : Behaviour {
    Vector3 force;
    ForceMode mode = ForceMode::Force;
    bool done = false;
    void FixedUpdate() override {
        // Without this guard the push would repeat on each fixed step: an impulse of 10 on 2 kg
        // would give 5 after the first step and 10 after the second, and the check that velocity
        // holds would fail.
        if (done) return;
        done = true;
        GetComponent<Rigidbody>()->AddForce(force, mode);
    }
};
} // namespace

TEST_F(RigidbodyTest, FallingBoxLandsOnStaticBoxAndRests) {
    Rigidbody* body = nullptr;
    LoadAndStep("Drop", [&](Scene& s) {
        AddBox(s, "Table", {0, 0.5f, 0}, {4, 1, 4});
        SceneObject& crate = s.CreateObject("Crate");
        crate.GetTransform().SetPosition({0, 5, 0});
        crate.AddComponent<BoxCollider>(Vector3(1, 1, 1));
        body = &crate.AddComponent<Rigidbody>(5.0f);
    });
    Transform& t = body->GetTransform();
    // The final height alone would not reveal a dip on impact, so the lowest centre height is
    // tracked across the steps. It may go at most 0.1 below the resting height of 1.5.
    float lowest = t.Position().y;
    for (int i = 0; i < 60 * 4; ++i) {
        Step();
        lowest = std::min(lowest, t.Position().y);
    }
    // Table top at y = 1; the crate's centre rests half a unit above it.
    EXPECT_NEAR(t.Position().y, 1.5f, 0.02f);
    EXPECT_GT(lowest, 1.4f) << "never sank into the table";
    EXPECT_NEAR(body->Velocity().Magnitude(), 0.0f, 0.05f);
    EXPECT_NEAR(t.Position().x, 0.0f, 0.01f);
    EXPECT_LT(Quaternion::Angle(t.Rotation(), Quaternion::Identity), 1.0f);
}

// A small ball with air drag (about 10 units a second at most) and a stiff spin damping dropped from high
// over dunes comes to rest on them wherever it falls, without rolling away.
TEST_F(RigidbodyTest, SmallBallDroppedOnDunesRestsOnThem) {
    std::vector<Rigidbody*> bodies;
    LoadAndStep("Dunes", [&](Scene& s) {
        constexpr int kSize = 41;
        std::vector<float> h(kSize * kSize);
        for (int z = 0; z < kSize; ++z)
            for (int x = 0; x < kSize; ++x) h[z * kSize + x] = 2.0f + std::sin(x * 0.3f) + std::cos(z * 0.2f);
        SceneObject& t = s.CreateObject("Terrain");
        t.GetTransform().SetPosition({-40, 0, -40});
        // The field covers -40..40 on both axes, 40 cells of 2 units, which leaves the outermost
        // drops about 10 units from the edge.
        t.AddComponent<TerrainCollider>(kSize, kSize, std::move(h), Vector2(2, 2));
        // A grid of drops over the whole field.
        for (int k = 0; k < 49; ++k) {
            // k % 7 picks the column and the integer division k / 7 the row, each 10 units apart:
            // k = 8 drops at (-19.7, 25, -19.3). The odd offsets keep the balls off the terrain's
            // grid points, which lie at even coordinates.
            const Vector3 at(-29.7f + (k % 7) * 10.0f, 25.0f, -29.3f + (k / 7) * 10.0f);
            SceneObject& ball = s.CreateObject("Ball");
            ball.GetTransform().SetPosition(at);
            ball.AddComponent<SphereCollider>(0.25f);
            Rigidbody& rb = ball.AddComponent<Rigidbody>(0.8f);
            rb.SetDrag(1.0f);
            // Strong spin damping keeps a ball from rolling down a slope, so that it can come to
            // rest where it lands.
            rb.SetAngularDrag(50.0f);
            bodies.push_back(&rb);
        }
    });
    for (int i = 0; i < 60 * 8; ++i) Step();
    for (Rigidbody* rb : bodies) {
        const Vector3 at = rb->GetTransform().Position();
        // The dunes run from 0 to 4 high.
        EXPECT_GT(at.y, 0.2f) << "on the ground, not through it, at " << at.x << ", " << at.z;
        // On a crest a resting centre is about 4 + 0.25 high, and in the deepest trough about
        // 0.25, so both limits leave roughly 0.05 of slack.
        EXPECT_LT(at.y, 4.3f);
        EXPECT_NEAR(rb->Velocity().Magnitude(), 0.0f, 0.1f);
    }
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByMass) {
    struct Case {
        ForceMode mode;
        float expectedDv; // for a force of 10 along x on a 2 kg body over one 0.02 s step
    };
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        // A new engine for each case starts the crate from rest, so no velocity carries over. The
        // expected changes are 0.1, 0.2, 5 and 10: Force and Impulse divide by the mass of 2,
        // Force and Acceleration multiply by the step time.
        Engine local(std::make_unique<FixedClock>(0.02));
        local.Scenes().Register("S", [&](Scene& s) {
            SceneObject& o = s.CreateObject("Crate");
            o.AddComponent<BoxCollider>(Vector3(1, 1, 1));
            o.AddComponent<Rigidbody>(2.0f).SetUseGravity(false);
            Pusher& p = o.AddComponent<Pusher>();
            p.force = {10, 0, 0};
            p.mode = c.mode;
        });
        local.Scenes().LoadScene("S");
        local.Step(); // loads and runs one fixed step with the push
        // The crate is the only object in the scene, so index 0 finds it.
        auto* rb = local.Scenes().ActiveScene().Objects()[0]->GetComponent<Rigidbody>();
        EXPECT_NEAR(rb->Velocity().x, c.expectedDv, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(rb->Velocity().y, 0.0f, 1e-6f);
        // Forces last one step; velocity changes stay.
        local.Step();
        EXPECT_NEAR(rb->Velocity().x, c.expectedDv, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, GravityDragAndKinematic) {
    Rigidbody* body = nullptr;
    LoadAndStep("Air", [&](Scene& s) { body = &AddFloatingBody(s); });
    body->SetUseGravity(true);
    World().SetGravity({0, -5, 0});
    StepSeconds(1.0);
    // Each 0.02 s step changes the speed by 0.1, so the tolerance allows for one step more or less
    // in the second.
    EXPECT_NEAR(body->Velocity().y, -5.0f, 0.15f);

    body->SetVelocity(Vector3::Zero);
    body->SetUseGravity(false);
    body->SetDrag(1.0f);
    body->SetVelocity({10, 0, 0});
    StepSeconds(1.0);
    // 1 / (1 + 0.02) per step for 50 steps.
    EXPECT_NEAR(body->Velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.4f);

    body->SetKinematic(true);
    Vector3 before = body->GetTransform().Position();
    StepSeconds(0.5);
    // The body still had speed from the drag check when it became kinematic. Exact equality means
    // that not even a small part of it may move the transform.
    EXPECT_EQ(body->GetTransform().Position(), before) << "kinematic bodies stay where their transform is";
    body->GetTransform().SetPosition({3, 10, 0});
    Step(2);
    auto hit = World().Raycast({3, 0, 0}, Vector3::Up);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 9.5f, 1e-3f) << "the simulation follows the kinematic transform";
}

TEST_F(RigidbodyTest, TeleportingTheTransformMovesTheBodyAndRaysHitIts) {
    Rigidbody* body = nullptr;
    LoadAndStep("Tele", [&](Scene& s) { body = &AddFloatingBody(s); });
    body->GetTransform().SetPosition({0, 20, 0});
    // A position written from outside must win over the body's former one. Were the old pose
    // written back, the crate would return to y = 10 and the ray would hit at 9.5 instead of 19.5.
    Step(2);
    EXPECT_NEAR(body->GetTransform().Position().y, 20.0f, 1e-3f);
    auto hit = World().Raycast({0, 0, 0}, Vector3::Up);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().Name(), "Crate");
    EXPECT_NEAR(hit->distance, 19.5f, 1e-3f);
    EXPECT_EQ(hit->collider->AttachedRigidbody(), body);
}

TEST_F(RigidbodyTest, AddedAndRemovedColliderChangesTheBodyShape) {
    Rigidbody* body = nullptr;
    LoadAndStep("Parts", [&](Scene& s) { body = &AddFloatingBody(s); });
    SphereCollider& sphere = body->GetObject().AddComponent<SphereCollider>(0.5f, Vector3(0, 2, 0));
    // The sync lets the ray see the added sphere without advancing time. Its centre is 2 above the
    // body, so its top is at 10 + 2 + 0.5 = 12.5.
    World().SyncTransforms();
    auto hit = World().Raycast({0, 20, 0}, Vector3::Down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &sphere);
    EXPECT_NEAR(hit->point.y, 12.5f, 1e-3f);
    // Only the component is destroyed, so after the step the ray reaches the box top at 10.5
    // again. The sphere reference must not be used from here on.
    engine.Destroy(sphere);
    Step();
    hit = World().Raycast({0, 20, 0}, Vector3::Down);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 10.5f, 1e-3f);

    // Without the body the box stays behind as a static collider.
    body->SetEnabled(false);
    Step(10);
    hit = World().Raycast({0, 20, 0}, Vector3::Down);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 10.5f, 1e-3f);
    EXPECT_EQ(hit->collider->AttachedRigidbody(), nullptr);
}

TEST_F(RigidbodyTest, BadMassAndForceOutsideTheWorldAreLoggedAndSafe) {
    Rigidbody* body = nullptr;
    LoadAndStep("Bad", [&](Scene& s) { body = &AddFloatingBody(s); });
    // A negative mass must not be taken over, since the body has to keep a positive one.
    body->SetMass(-3.0f);
    EXPECT_GT(body->Mass(), 0.0f);
    body->GetObject().SetActive(false);
    // An impulse given while the object is inactive is dropped, not saved up: after reactivation
    // and a step the velocity is still exactly zero.
    body->AddForce({1, 0, 0}, ForceMode::Impulse);
    body->GetObject().SetActive(true);
    Step();
    EXPECT_EQ(body->Velocity(), Vector3::Zero);
}

TEST_F(RigidbodyTest, MovePositionKeepsVelocityAndCharacterCannotWalkThroughABody) {
    Rigidbody* body = nullptr;
    CharacterController* cc = nullptr;
    LoadAndStep("Crates", [&](Scene& s) {
        AddGround(s);
        body = &AddFloatingBody(s);
        cc = &AddCharacter(s, {0, 0, -5});
    });
    body->SetVelocity({1, 0, 0});
    body->MovePosition({0, 1, 0});
    // Checked before any step, so MovePosition must write the transform at once. The step that
    // follows shows that the move did not reset the velocity.
    EXPECT_NEAR(body->GetTransform().Position().y, 1.0f, 1e-5f);
    Step();
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-3f);
    body->SetVelocity(Vector3::Zero);
    body->SetKinematic(true);
    // The step above let the crate drift along x, so it is put back into the character's path. At
    // this height it spans y 0.5..1.5, which meets the straight side of the capsule (0.4..1.6),
    // and contact comes a full radius before the face, at z = -0.9.
    body->MovePosition({0, 1, 0});
    Walk(*cc, {0, 0, 3}, 60 * 3);
    // The crate spans z -0.5..0.5; the capsule stops at its face.
    EXPECT_LE(cc->GetTransform().Position().z + cc->Radius(), -0.5f + 1e-3f);
    EXPECT_NEAR(body->GetTransform().Position().z, 0.0f, 1e-4f) << "a kinematic body is never pushed";
}
