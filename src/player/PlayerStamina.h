#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class Image;

namespace Tessk::FirstPerson {
class FirstPersonController;
}

/// Limits running: running drains a pool shown on a bar; once the pool is spent the player walks, pants
/// when the sprint began nearly full, and may not run again until the run key is released; then the pool
/// refills while the player does not run. Works on the FirstPersonController of the same object, each
/// late frame in scaled time. Traces "stamina" with state "exhausted" when running locks and
/// "recovered" when the pool is full again after that.
class PlayerStamina : public Behaviour {
public:
    /// Without it the component removes itself at creation and running is unlimited.
    bool UseStamina = false;
    /// Full pool, seconds of running at DrainSpeed 1 (positive).
    float MaxStamina = 5.0f;
    /// Set to MaxStamina at start; may end slightly below 0 when spent.
    float CurrentStamina = 5.0f;
    /// Pool units per second while not running.
    float RefillSpeed = 1.0f;
    /// Pool units per second of running.
    float DrainSpeed = 1.0f;
    /// The stamina bar; its fill amount shows the pool.
    Ref<Image> sprintFill;

    /// A sprint that began above MaxStamina minus this ends in panting.
    static constexpr float kPantMargin = 1.5f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    float GetClampedValue();
    void ShowFill();
    void Exhaust(Tessk::FirstPerson::FirstPersonController& controller);
    void Trace(const char* state);

    float lastStamina = 0.0f;
    Ref<Tessk::FirstPerson::FirstPersonController> firstPerson;
    float clampValue = 0.0f;
    bool m_exhausted = false;
};
