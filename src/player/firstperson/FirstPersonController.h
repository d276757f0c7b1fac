#pragma once

#include "core/TimeScaleDependentMono.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/scene/Ref.h"
#include "player/firstperson/CurveControlledBob.h"
#include "player/firstperson/FOVKick.h"
#include "player/firstperson/LerpControlledBob.h"
#include "player/firstperson/MouseLook.h"

#include <memory>
#include <vector>

class AudioClip;
class AudioSource;
class Camera;
class CharacterController;

namespace Tessk::FirstPerson {

class Footsteps;

/// The player's first-person character on its capsule: moves with "Horizontal" / "Vertical" each
/// physics step (gravity, jump, walk or run with LeftShift), looks with the mouse axes each frame,
/// bobs and dips the camera, kicks the field of view on gait changes and sounds the steps.
/// Frame work (look, jump reading, landing) runs only at time scale 1; physics-step work always.
/// While the controller is in control and game time runs, the pointer is locked for mouse look.
class FirstPersonController : public TimeScaleDependentMono {
public:
    /// The view camera; its object is a descendant of this one.
    Ref<Camera> playerCam;
    /// Master switch: false stops all frame and physics-step work.
    bool m_CanControl = true;
    /// Current gait: true walking, false running.
    bool m_IsWalking = false;
    /// Whether the run key may change the gait.
    bool m_CanRun = false;
    /// Whether the jump button is read.
    bool m_CanJump = false;
    /// Units per second.
    float m_WalkSpeed = 0.0f;
    float m_RunSpeed = 0.0f;
    /// Factor on the speed term of the step cycle and head bob while running.
    float m_RunstepLenghten = 1.0f;
    /// Upward speed at take-off, units per second.
    float m_JumpSpeed = 0.0f;
    /// Downward speed held while grounded, units per second.
    float m_StickToGroundForce = 0.0f;
    /// Factor on the world's gravity while airborne.
    float m_GravityMultiplier = 1.0f;
    MouseLook m_MouseLook;
    bool m_UseFovKick = false;
    Tessk::Utility::FOVKick m_FovKick;
    bool m_UseHeadBob = false;
    Tessk::Utility::CurveControlledBob m_HeadBob;
    Tessk::Utility::LerpControlledBob m_JumpBob;
    /// Step-cycle distance between two footsteps (positive); also the head bob's base interval.
    float m_StepInterval = 1.0f;
    /// True: steps from m_FootstepSounds; false: by ground material through Footsteps.
    bool m_StaticFootsteps = true;
    /// Static-mode clips; slot 0 holds the clip played last. Needs at least two.
    std::vector<std::shared_ptr<AudioClip>> m_FootstepSounds;
    std::shared_ptr<AudioClip> m_JumpSound;
    std::shared_ptr<AudioClip> m_LandSound;
    std::shared_ptr<AudioClip> m_ExhaustSound;

    /// A jump request latched until the next grounded physics step.
    bool m_Jump = false;
    /// Last movement input: x strafe, y forward; length at most 1.
    Vector2 m_Input;
    /// Velocity given to the capsule, units per second.
    Vector3 m_MoveDir;
    Ref<CharacterController> m_CharacterController;
    Ref<Footsteps> m_Footsteps;
    CollisionFlags m_CollisionFlags = CollisionFlags::None;
    bool m_PreviouslyGrounded = false;
    Vector3 m_OriginalCameraPosition;
    float m_StepCycle = 0.0f;
    float m_NextStep = 0.0f;
    bool m_Jumping = false;
    Ref<AudioSource> m_AudioSource;

    /// Both look sensitivities = the game data's Sensitivity x `multiplier`.
    void SetSensitivity(float multiplier = 1.0f);
    /// m_CanRun = shouldRun, then m_IsWalking = shouldWalk (both false: running for good).
    void SetWalkState(bool shouldWalk = true, bool shouldRun = false);
    /// Switches control on or off, and the crosshair on this object with `showCrossHair`.
    void SetControlState(bool CanBeControlled, bool showCrossHair = true);
    /// Running by the flags: not walking, allowed to run and some movement input.
    bool IsRunning() const;
    bool CanRun() const { return m_CanRun; }
    /// Rewinds the source and plays the exhaustion clip once.
    void PlayExhaustSound();

    /// Start-up; an FOVKick set-up failure is logged and stops it before the head bob and look set-up.
    void Start() override;
    void Update() override;
    void MyUpdate() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void GetInput(float& speed);
    void RotateView();
    void ProgressStepCycle(float speed);
    void PlayFootStepAudio();
    void UpdateCameraPosition(float speed);
    void PlayJumpSound();
    void PlayLandingSound();
    /// Step-cycle speed factor of the current gait.
    float StepLengthen() const { return m_IsWalking ? 1.0f : m_RunstepLenghten; }
    void LockCursor(bool locked);
};

} // namespace Tessk::FirstPerson
