/*
 * Holds the surface values of colliders, with setters that replace non-finite input and clamp the
 * rest, and one shared default material.
 */
#include "platform/physics/PhysicsMaterial.h"

#include <algorithm>
#include <cmath>

PhysicsMaterial::PhysicsMaterial(std::string name, float friction, float bounciness)
    : m_name(std::move(name)) {
    SetFriction(friction);
    SetBounciness(bounciness);
}

const std::shared_ptr<PhysicsMaterial>& PhysicsMaterial::Default() {
    static const std::shared_ptr<PhysicsMaterial> material = std::make_shared<PhysicsMaterial>("Default");
    return material;
}

void PhysicsMaterial::SetFriction(float friction) {
    // NaN or infinity gives 0.6, while -1 gives 0.
    m_friction = std::isfinite(friction) ? std::max(friction, 0.0f) : 0.6f;
}

void PhysicsMaterial::SetBounciness(float bounciness) {
    m_bounciness = std::isfinite(bounciness) ? std::clamp(bounciness, 0.0f, 1.0f) : 0.0f;
}
