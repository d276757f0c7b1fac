#pragma once

class Light;
class ParticleSystem;
class SceneObject;

/// What burns in a fire: flames, embers and smoke (in that order, so the smoke is the third), and a
/// flickering warm point light on an inactive object of its own. Nothing plays until asked.
struct FireEffects {
    ParticleSystem* flames = nullptr;
    ParticleSystem* embers = nullptr;
    ParticleSystem* smoke = nullptr;
    Light* light = nullptr;

    /// Builds the effects at `firePoint` (the heart of the wood): the particles rise along world up.
    static FireEffects Build(SceneObject& firePoint);
};
