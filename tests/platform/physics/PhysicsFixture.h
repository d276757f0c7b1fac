#pragma once

#include "EngineFixture.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

#include <string>

/// An engine with helpers that place static boxes; worlds are built inside a scene's build function.
class PhysicsFixture : public EngineFixture {
protected:
    PhysicsWorld& World() { return engine.Subsystems().Get<PhysicsWorld>(); }

    /// A static box of `size` centred at `position`, rotated by Euler degrees.
    static BoxCollider& AddBox(Scene& scene, const std::string& name, const Vector3& position,
                               const Vector3& size, const Vector3& euler = Vector3::Zero) {
        SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<BoxCollider>(size);
    }
    /// Flat ground: top face at y = 0, 400 x 400 (tiled inside the physics world).
    static BoxCollider& AddGround(Scene& scene) {
        return AddBox(scene, "Ground", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f});
    }
    /// A 2 m capsule of radius 0.4 whose transform sits at its feet (centre 1 m up).
    static CharacterController& AddCharacter(Scene& scene, const Vector3& feet,
                                             const std::string& name = "Player") {
        SceneObject& o = scene.CreateObject(name);
        o.SetTag("Player");
        o.GetTransform().SetPosition(feet);
        return o.AddComponent<CharacterController>(0.4f, 2.0f, Vector3(0.0f, 1.0f, 0.0f));
    }

    /// Moves the character `frames` times by `perFrame` plus gravity pulled in the usual way
    /// (vertical speed reset while grounded), stepping the engine after each move.
    void Walk(CharacterController& cc, const Vector3& perSecond, int frames, float gravity = -9.81f) {
        for (int i = 0; i < frames; ++i) {
            float dt = engine.Time().DeltaTime();
            m_fall = cc.IsGrounded() ? -1.0f : m_fall + gravity * dt;
            cc.Move((perSecond + Vector3(0.0f, m_fall, 0.0f)) * dt);
            Step();
        }
    }

    float m_fall = 0.0f;
};
