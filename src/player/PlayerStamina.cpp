/*
 * Runs a small state machine over the controller's gait flags once per late frame. A frame does
 * one thing: note the start of a sprint, drain, lock running, unlock it on key release, or refill.
 * The lock lives in the controller's m_CanRun, which Exhaust clears and the key release sets
 * again, so refilling waits for that release.
 */
#include "player/PlayerStamina.h"

#include "core/input/ActionInput.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "player/firstperson/FirstPersonController.h"

#include <cmath>

using Tessk::FirstPerson::FirstPersonController;

void PlayerStamina::Awake() {
    if (UseStamina) return;
    // Removed before it starts: nothing limits running.
    SetEnabled(false);
    GetObject().GetScene().GetEngine().Destroy(*this);
}

void PlayerStamina::Start() {
    firstPerson = GetComponent<FirstPersonController>();
    if (!firstPerson) Log::Warning("PlayerStamina: no FirstPersonController on '" + GetObject().Name() + "'");
    // Written as a negation so that NaN is caught too; GetClampedValue divides by this value.
    if (!(MaxStamina > 0.0f)) {
        Log::Warning("PlayerStamina: MaxStamina must be positive, using 5");
        MaxStamina = 5.0f;
    }
    CurrentStamina = MaxStamina;
}

void PlayerStamina::LateUpdate() {
    FirstPersonController* controller = firstPerson.Get();
    if (!controller) return;
    const ActionInput input = ActionInput::Of(GetObject().GetScene().GetEngine());
    const float dt = GetObject().GetScene().GetEngine().Time().DeltaTime();

    if (input.Down(GameAction::Run)) {
        // Remembers the pool at the start of the sprint for Exhaust's panting test; this frame
        // neither drains nor refills.
        lastStamina = CurrentStamina;
        return;
    }
    if (controller->IsRunning()) {
        // Zero still counts as running. With 0.01 left and a drain of 0.02 the pool ends at -0.01,
        // and the next running frame locks.
        if (CurrentStamina >= 0.0f) {
            // The bar shows the pool before this frame's drain.
            ShowFill();
            CurrentStamina -= dt * DrainSpeed;
        } else {
            Exhaust(*controller);
        }
        return;
    }
    if (input.Up(GameAction::Run) && CurrentStamina < MaxStamina) {
        controller->m_IsWalking = true;
        controller->m_CanRun = true;
        return;
    }
    // The last refill may overshoot MaxStamina by part of a frame's amount; the bar clamps it.
    if (controller->m_CanRun && CurrentStamina < MaxStamina) {
        CurrentStamina += dt * RefillSpeed;
        ShowFill();
        if (m_exhausted && CurrentStamina >= MaxStamina) {
            m_exhausted = false;
            Trace("recovered");
        }
    }
}

float PlayerStamina::GetClampedValue() {
    clampValue = std::fabs(Mathf::Clamp01(CurrentStamina / MaxStamina));
    return clampValue;
}

void PlayerStamina::ShowFill() {
    const float value = GetClampedValue();
    if (Image* bar = sprintFill.Get()) bar->SetFillAmount(Mathf::Clamp01(value));
}

void PlayerStamina::Exhaust(FirstPersonController& controller) {
    controller.m_IsWalking = true;
    // Makes IsRunning false, so the drain branch is not entered again while the lock holds.
    controller.m_CanRun = false;
    // A toggled run lets go too, so running unlocks in the next frame as a released key would unlock it.
    ActionInput::Of(GetObject().GetScene().GetEngine()).Release(GameAction::Run);
    m_exhausted = true;
    Trace("exhausted");
    // With a pool of 5 and the margin of 1.5, a sprint begun at 4 pants and one begun at 3 does
    // not.
    if (lastStamina > MaxStamina - kPantMargin) controller.PlayExhaustSound();
}

void PlayerStamina::Trace(const char* state) {
    GetObject().GetScene().GetEngine().Trace().Emit("stamina", {{"state", state}, {"value", CurrentStamina}});
}
