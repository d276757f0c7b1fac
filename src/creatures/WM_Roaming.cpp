/*
 * Walks the creature round its waypoints in one endless routine, started in Awake, that gives the
 * navigation agent its destinations and turns the body itself. Death does not end that routine:
 * DoDamage sets `isDead` and stops the agent, and the routine reads the flag to leave the braking
 * value alone and to trace no more waypoints.
 */
#include "creatures/WM_Roaming.h"

#include "audio/AudioSourceX.h"
#include "creatures/AgentSteering.h"
#include "creatures/CreatureTrace.h"
#include "level/HintManager.h"
#include "level/LevelFinishTrigger.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {
// Animator speed per unit of agent speed: the walk keeps its pace at the authored speed.
constexpr float kWalkAnimRate = 0.235f;
// Multiplied by the frame time to give the share of the turn made per frame: 0.06 at 0.02 s.
constexpr float kTurnRate = 3.0f;
// Units per second squared of the stop at death.
constexpr float kBraking = 40.0f;
} // namespace

void WM_Roaming::Awake() {
    anim = GetComponent<Animator>();
    agent = GetComponent<NavMeshAgent>();
    source = GetComponent<AudioSource>();
    AnimationEventReceiver::On(GetObject())
        .Register(
            "PlayFootSteps", [this](const AnimationEvent&) { PlayFootSteps(); }, this);
    if (AudioSource* own = source.Get()) AudioSourceX::AddInMusicLibrary(*own);
    // Walk uses the agent without checking it, so the routine must not start without one.
    if (!agent) {
        Log::Error("Wickmaw: '" + GetObject().Name() + "' has no navigation agent; it stays put");
        return;
    }
    StartRoutine(Walk());
}

void WM_Roaming::Start() {
    if (HintManager* hints = story.hints.Get()) hints->Add(GetObject(), HintType::Wickmaw, 0);
}

Vector3 WM_Roaming::GetNextWP() {
    // Empty references go first, so the lookup at the end can follow its entry unchecked.
    std::erase_if(waypoints, [](const Ref<SceneObject>& wp) { return !wp; });
    if (waypoints.empty()) {
        Log::Warning("Wickmaw: '" + GetObject().Name() + "' has no waypoints; it stays where it is");
        return GetTransform().Position();
    }
    // With three waypoints the index runs -1, 0, 1, 2, 0. An index left past the end of a
    // shortened list also returns to 0.
    currentWP = currentWP + 1 > static_cast<int>(waypoints.size()) - 1 ? 0 : currentWP + 1;
    return waypoints[currentWP]->GetTransform().Position();
}

Routine WM_Roaming::Walk() {
    Vector3 target = GetNextWP();
    agent->SetSpeed(walkSpeed);
    if (Animator* animator = anim.Get()) animator->SetSpeed(walkSpeed * kWalkAnimRate);
    agent->SetDestination(target);
    if (AudioSource* own = source.Get()) AudioSourceX::XPlay(AudioSourceX::SetLoop(*own, true), walkClip);
    while (true) {
        // Compares squares to spare a root; standing exactly at `closeDistance` counts as arrived.
        if ((GetTransform().Position() - target).SqrMagnitude() > closeDistance * closeDistance) {
            // Faces the agent's next steering point, not the waypoint, so the body follows the
            // bends of the path.
            LookAtTarget(agent->SteeringTarget(), kTurnRate, true);
        } else {
            const int reached = currentWP;
            target = GetNextWP();
            agent->SetDestination(target);
            // With a single waypoint, or none, the index does not change and this branch can run
            // frame after frame; the comparison keeps that out of the trace.
            if (!isDead && currentWP != reached)
                CreatureTrace::Creature(GetObject(), "waypoint", {{"reached", reached}, {"next", currentWP}});
        }
        co_await Wait::Frame();
    }
}

void WM_Roaming::LookAtTarget(const Vector3& targetPos, float rotSpeed, bool dynamicAcc) {
    Transform& body = GetTransform();
    const Vector3 d = targetPos - body.Position();
    lookDir = Vector3(d.x, 0.0f, d.z);
    const float fraction = Engine::Current().Time().DeltaTime() * rotSpeed;
    body.SetRotation(AgentSteering::TurnedToward(body.Rotation(), body.Position(), targetPos, fraction));
    // Dead, it keeps turning but no longer eases its braking.
    if (dynamicAcc && !isDead) AgentSteering::SetDynamicAcceleration(*agent, body.Forward());
}

void WM_Roaming::DoDamage(const Vector3&) {
    if (isDead) return;
    isDead = true;
    if (NavMeshAgent* legs = agent.Get()) {
        legs->Stop();
        // Falls where it was hit.
        legs->SetAcceleration(kBraking);
    }
    if (Animator* animator = anim.Get()) animator->SetTrigger(deathState);
    // The walk left this source looping, so looping is switched off for the scream to sound once.
    if (AudioSource* own = source.Get()) AudioSourceX::XPlay(AudioSourceX::SetLoop(*own, false), screamClip);
    CreatureTrace::Creature(GetObject(), "death");
    if (HintManager* hints = story.hints.Get()) hints->Remove(HintType::Wickmaw);
    if (LevelFinishTrigger* finish = finishPoint.Get()) {
        finish->ReachFinishPoint();
    } else {
        Log::Warning("Wickmaw: no finish point to announce");
    }
}

void WM_Roaming::PlayFootSteps() {
    AudioSource* own = source.Get();
    // An empty list is ruled out first, as there would be no index to draw.
    if (own && !footSteps.empty())
        AudioSourceX::XPlayOneShot(*own, footSteps[Random::Range(0, static_cast<int>(footSteps.size()))]);
}
