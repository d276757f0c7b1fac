/*
 * Moves the player's body and camera from input. MyUpdate turns the view, catches the jump press
 * and detects landing, while FixedUpdate turns the input into a velocity, moves the
 * CharacterController and then advances footsteps and head bob. The two halves share `m_Jump`,
 * `m_Jumping` and `m_MoveDir`: the first records the press and resets the fall speed, the second
 * uses them up. Start has to run first, since it looks up the components and sets up the camera
 * helpers. Both halves do nothing while control is off.
 */
#include "player/firstperson/FirstPersonController.h"

#include "audio/AudioSourceX.h"
#include "audio/Footsteps.h"
#include "core/GameData.h"
#include "core/input/ActionInput.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/CursorState.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "player/CrosshairGUI.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Tessk::FirstPerson {

void FirstPersonController::Start() {
    m_CharacterController = GetComponent<CharacterController>();
    m_Footsteps = GetComponent<Footsteps>();
    if (playerCam) m_OriginalCameraPosition = playerCam->GetTransform().LocalPosition();
    try {
        // Setup throws without a camera, so the code after this block can dereference `playerCam`
        // unchecked.
        m_FovKick.Setup(playerCam.Get());
    } catch (const std::invalid_argument& e) {
        Log::Error(std::string("FirstPersonController: ") + e.what());
        return;
    }
    m_HeadBob.Setup(*playerCam, m_StepInterval);
    m_StepCycle = 0.0f;
    m_NextStep = 0.0f;
    m_Jumping = false;
    // GetInput leaves `m_IsWalking` alone while running is not allowed, so it has to start out
    // right.
    if (!m_CanRun) m_IsWalking = true;
    m_AudioSource = GetComponent<AudioSource>();
    m_MouseLook.Init(GetTransform(), playerCam->GetTransform());
}

void FirstPersonController::Update() {
    TimeScaleDependentMono::Update();
    // Any time scale other than exactly 1 frees the cursor, a pause as well as slow motion.
    LockCursor(m_CanControl && Engine::Current().Time().TimeScale() == 1.0f);
}

// A disabled controller no longer updates the request, so the lock is given up here.
void FirstPersonController::OnDisable() {
    LockCursor(false);
}

void FirstPersonController::LockCursor(bool locked) {
    Engine::Current().Assets().Get<CursorState>().locked = locked;
}

void FirstPersonController::MyUpdate() {
    if (!m_CanControl || !m_CharacterController) return;
    RotateView();
    // The press is kept until a fixed step on the ground uses it; a frame may pass with no fixed
    // step, and the press would otherwise be lost.
    if (!m_Jump && m_CanJump) m_Jump = ActionInput::Of(Engine::Current()).Down(GameAction::Jump);

    bool grounded = m_CharacterController->IsGrounded();
    if (!m_PreviouslyGrounded && grounded) {
        StartRoutine(m_JumpBob.DoBobCycle());
        PlayLandingSound();
        m_MoveDir.y = 0.0f;
        m_Jumping = false;
    }
    // Walked off an edge: fall from rest instead of keeping the ground-sticking speed.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0.0f;
    // Stored last, because both checks above compare this frame with the previous one.
    m_PreviouslyGrounded = grounded;
}

void FirstPersonController::FixedUpdate() {
    if (!m_CanControl || !m_CharacterController) return;
    float speed = 0.0f;
    GetInput(speed);

    const Transform& body = GetTransform();
    Vector3 desiredMove = body.Forward() * m_Input.y + body.Right() * m_Input.x;
    m_MoveDir.x = desiredMove.x * speed;
    m_MoveDir.z = desiredMove.z * speed;

    float dt = Engine::Current().Time().FixedDeltaTime();
    if (m_CharacterController->IsGrounded()) {
        // A constant downward speed keeps the body pressed to the ground, so it follows slopes and
        // steps down; a jump replaces it.
        m_MoveDir.y = -m_StickToGroundForce;
        if (m_Jump) {
            m_MoveDir.y = m_JumpSpeed;
            PlayJumpSound();
            m_Jump = false;
            m_Jumping = true;
        }
    } else {
        Vector3 gravity = Engine::Current().Subsystems().Get<PhysicsWorld>().Gravity();
        // Here the time step turns acceleration into speed, and in Move it turns speed into
        // distance. With gravity -10, multiplier 2 and a step of 0.02, a fall from rest gains -0.4
        // of speed and moves -0.008 in its first step.
        m_MoveDir += gravity * m_GravityMultiplier * dt;
    }
    m_CollisionFlags = m_CharacterController->Move(m_MoveDir * dt);

    ProgressStepCycle(speed);
    UpdateCameraPosition(speed);
}

void FirstPersonController::GetInput(float& speed) {
    ActionInput input = ActionInput::Of(Engine::Current());
    bool wasWalking = m_IsWalking;
    if (m_CanRun) m_IsWalking = !input.Held(GameAction::Run);
    speed = m_IsWalking ? m_WalkSpeed : m_RunSpeed;
    m_Input = input.Move();
    // Keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71). Shorter input is left
    // alone, so a half-tilted stick moves at half speed.
    if (m_Input.SqrMagnitude() > 1.0f) m_Input.Normalize();

    // Only a switch between walking and running while the body moves starts a kick. The kick under
    // way is stopped first, so that two routines do not both drive the field of view.
    if (m_IsWalking != wasWalking && m_UseFovKick &&
        m_CharacterController->Velocity().SqrMagnitude() > 0.0f) {
        StopAllRoutines();
        StartRoutine(!m_IsWalking ? m_FovKick.FOVKickUp() : m_FovKick.FOVKickDown());
    }
}

void FirstPersonController::RotateView() {
    if (playerCam) m_MouseLook.LookRotation(GetTransform(), playerCam->GetTransform());
}

void FirstPersonController::ProgressStepCycle(float speed) {
    Vector3 velocity = m_CharacterController->Velocity();
    if (velocity.SqrMagnitude() > 0.0f && (m_Input.x != 0.0f || m_Input.y != 0.0f)) {
        // The cycle grows with the actual speed plus a share of the intended one. At velocity 5,
        // `speed` 5 and a StepLengthen of 1 it gains 10 a second, so an interval of 5 gives a step
        // about every half second.
        m_StepCycle +=
            (velocity.Magnitude() + speed * StepLengthen()) * Engine::Current().Time().FixedDeltaTime();
    }
    if (!(m_StepCycle > m_NextStep)) return;
    // Counted from the current cycle, not the old threshold, so an overshoot never causes two
    // steps in a row.
    m_NextStep = m_StepCycle + m_StepInterval;
    PlayFootStepAudio();
}

void FirstPersonController::PlayFootStepAudio() {
    if (!m_CharacterController->IsGrounded()) return;
    if (!m_StaticFootsteps) {
        if (m_Footsteps) m_Footsteps->PlayFootSteps();
        return;
    }
    // Slot 0 holds the clip played last and is never drawn.
    if (m_FootstepSounds.size() < 2 || !m_AudioSource) return;
    // The upper bound must be exclusive: four clips give 1 to 3. If 2 is drawn, slots 0 and 2
    // trade clips below, so the same slot entry is not played twice running.
    int n = Random::Range(1, static_cast<int>(m_FootstepSounds.size()));
    std::shared_ptr<AudioClip> clip = m_FootstepSounds[n];
    if (!clip) return;
    m_AudioSource->SetClip(clip);
    AudioSourceX::XPlayOneShot(*m_AudioSource, clip);
    m_FootstepSounds[n] = std::move(m_FootstepSounds[0]);
    m_FootstepSounds[0] = std::move(clip);
}

void FirstPersonController::UpdateCameraPosition(float speed) {
    if (!m_UseHeadBob || !playerCam) return;
    Transform& camera = playerCam->GetTransform();
    Vector3 position;
    float velocity = m_CharacterController->Velocity().Magnitude();
    if (velocity > 0.0f && m_CharacterController->IsGrounded()) {
        camera.SetLocalPosition(m_HeadBob.DoHeadBob(velocity + speed * StepLengthen()));
        position = camera.LocalPosition();
        position.y -= m_JumpBob.Offset();
    } else {
        // Standing still or in the air, x and z stay where the bob left them and only the height
        // returns to rest, less the landing dip.
        position = camera.LocalPosition();
        position.y = m_OriginalCameraPosition.y - m_JumpBob.Offset();
    }
    camera.SetLocalPosition(position);
}

void FirstPersonController::PlayJumpSound() {
    if (m_AudioSource) AudioSourceX::XPlayOneShot(*m_AudioSource, m_JumpSound);
}

void FirstPersonController::PlayLandingSound() {
    // Puts the next footstep half a cycle unit ahead, so it does not sound on top of the landing.
    m_NextStep = m_StepCycle + 0.5f;
    if (m_AudioSource) AudioSourceX::XPlayOneShot(*m_AudioSource, m_LandSound);
}

void FirstPersonController::PlayExhaustSound() {
    if (!m_AudioSource) return;
    m_AudioSource->SetTime(0.0f);
    AudioSourceX::XPlayOneShot(*m_AudioSource, m_ExhaustSound);
}

void FirstPersonController::SetSensitivity(float multiplier) {
    // Worked out from the stored setting each time, so multipliers do not pile up: setting 2 with
    // 0.5 gives 1, and a later call with 1 gives 2 again.
    float sensitivity = GetObject().GetScene().GetEngine().Assets().Get<GameData>().Sensitivity * multiplier;
    m_MouseLook.XSensitivity = sensitivity;
    m_MouseLook.YSensitivity = sensitivity;
}

// With `shouldRun` true, GetInput soon overwrites `shouldWalk` from the run key; with false,
// `shouldWalk` stays in force and picks the speed.
void FirstPersonController::SetWalkState(bool shouldWalk, bool shouldRun) {
    m_CanRun = shouldRun;
    m_IsWalking = shouldWalk;
}

// Losing control also stops gravity, since FixedUpdate returns early, and the next Update frees
// the cursor.
void FirstPersonController::SetControlState(bool CanBeControlled, bool showCrossHair) {
    m_CanControl = CanBeControlled;
    if (CrosshairGUI* crosshair = GetComponent<CrosshairGUI>()) crosshair->SetEnabled(showCrossHair);
}

// Asks for movement input, not actual speed, so running against a wall still counts.
bool FirstPersonController::IsRunning() const {
    return !m_IsWalking && m_CanRun && (m_Input.x != 0.0f || m_Input.y != 0.0f);
}

} // namespace Tessk::FirstPerson
