#pragma once

#include <memory>
#include <string>

/// Surface properties shared by colliders. Colliders hold it by shared_ptr, so game code can
/// compare which material is under a foot by pointer. Changes take effect at the next physics step.
class PhysicsMaterial {
public:
    /// Friction and bounciness are clamped to [0, 1] for bounciness and [0, inf) for friction.
    explicit PhysicsMaterial(std::string name, float friction = 0.6f, float bounciness = 0.0f);

    /// The material colliders use when none is set (friction 0.6, bounciness 0).
    static const std::shared_ptr<PhysicsMaterial>& Default();

    const std::string& Name() const { return m_name; }
    /// Coulomb friction coefficient (dimensionless, usually 0..1). Combined by product with the other side.
    float Friction() const { return m_friction; }
    void SetFriction(float friction);
    /// Restitution (0 = no bounce, 1 = fully elastic). Combined by product with the other side.
    float Bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);

private:
    std::string m_name;
    float m_friction;
    float m_bounciness;
};
