/*
 * Runs an enemy as a state machine whose states are coroutines, with one state routine current at
 * a time. Entry points, animation events and the states themselves switch through
 * StartStateRoutine, which stops the old routine first. SetState keeps the animator and
 * currentState in step, and the entry points read currentState to decide whether a request is
 * accepted. The navigation agent supplies the route while the moving states turn the body toward
 * its next corner every frame. Fleeing ends in deactivation, after which a chase begins from a
 * distant random point.
 */
#include "creatures/Enemy.h"

#include "audio/AudioSourceX.h"
#include "core/utils/NavMeshX.h"
#include "creatures/AgentSteering.h"
#include "creatures/CreatureTrace.h"
#include "creatures/EnemyKillCam.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "player/CameraShakerCalling.h"

using Ombrel::Extensions::NavMeshX;

namespace {
// Animator speed per unit of agent speed, walking and running: the clips keep their pace at the
// authored speeds.
constexpr float kWalkAnimRate = 0.235f;
// At a run speed of 10 the animator plays at 0.5.
constexpr float kRunAnimRate = 0.05f;
constexpr float kScreamAnimSpeed = 0.9f;
// Turning rate of every moving state.
constexpr float kTurnRate = 3.0f;
// Units per second squared of a stop.
constexpr float kBraking = 40.0f;

std::vector<double> Xyz(const Vector3& p) {
    return {p.x, p.y, p.z};
}

// Adds the root first and then every descendant, a child's whole subtree before its next sibling.
// That order is the patrol order when waypoints are not random.
void CollectDepthFirst(Transform& root, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(&root.GetObject());
    for (int i = 0; i < root.ChildCount(); ++i)
        CollectDepthFirst(*root.GetChild(i), out);
}
} // namespace

void Enemy::Awake() {
    AssignWaypointsParent(waypointParent.Get());
    source = GetComponent<AudioSource>();
    agent = GetComponent<NavMeshAgent>();
    anim = GetComponent<Animator>();
    AnimationEventReceiver& events = AnimationEventReceiver::On(GetObject());
    // Registered before the component check, so footsteps and the kill event are still handled on
    // an enemy that stays put.
    events.Register(
        "PlayFootSteps", [this](const AnimationEvent&) { PlayFootSteps(); }, this);
    events.Register(
        "KillPlayer", [this](const AnimationEvent&) { KillPlayer(); }, this);
    if (!agent || !anim) {
        Log::Error("Enemy: '" + GetObject().Name() +
                   "' needs a navigation agent and an animator; it stays put");
        return;
    }
    StartStateRoutine(Walk());
    if (AudioSource* own = source.Get()) AudioSourceX::AddInMusicLibrary(*own);
    willSpawnRandomly = false;
}

void Enemy::OnDisable() {
    // ChasePlayer reads this: once the enemy has been deactivated, a chase first moves it to a
    // distant point instead of starting where it vanished.
    willSpawnRandomly = true;
}

void Enemy::AssignWaypointsParent(SceneObject* wpParent) {
    waypointParent = wpParent;
    waypoints.clear();
    if (!wpParent) return;
    CollectDepthFirst(wpParent->GetTransform(), waypoints);
    // The parent is only a container, and the depth-first walk always puts it at the front.
    waypoints.erase(waypoints.begin());
}

// ---- Entry points ----

void Enemy::IdleWalk() {
    // Unlike the other entry points this one does not ask EnemyIsBusy, so it can pull the enemy
    // out of an attack or a scream.
    if (agent && anim) StartStateRoutine(Walk());
}

void Enemy::WalkAway() {
    if (agent && anim && !EnemyIsBusy()) StartStateRoutine(CantReachPlayer());
}

void Enemy::ChaseAfterPlayer() {
    if (agent && anim && !EnemyIsBusy()) StartStateRoutine(ChasePlayer());
}

void Enemy::HeadFor(const Vector3& point) {
    // Run uses the chase state for every run, so an enemy that is chasing, fleeing or still on its
    // way to an earlier point ignores a new one. While it searches after arriving it is idle and
    // accepts one.
    if (!agent || !anim || !GetObject().ActiveInHierarchy() || EnemyIsBusy() || currentState == kChasing) return;
    // The point may lie up to 3 units off the mesh; the nearby mesh position found is what the
    // enemy runs to.
    const std::optional<Vector3> ground = Engine::Current().Subsystems().Get<NavMesh>().SamplePosition(point, 3.0f);
    if (!ground) {
        Log::Warning("Enemy: '" + GetObject().Name() + "' was sent off the navigation mesh; it walks on");
        return;
    }
    StartStateRoutine(Investigate(*ground));
}

void Enemy::DoDamage(const Vector3&) {
    // A hit during the scream does not restart it. Once the flight run has begun the state is no
    // longer kDamaged, so another hit brings a new scream.
    if (agent && anim && !EnemyIsBusy()) StartStateRoutine(DealDamage());
}

void Enemy::EyesTrigger() {
    // The chase state alone is ambiguous: with sent set the enemy is only heading for a point and
    // may switch to the player, without it the enemy is already chasing or is fleeing and the
    // sighting is dropped.
    if (!agent || !anim || EnemyIsBusy() || !canSeePlayer || (currentState == kChasing && !sent)) return;
    CreatureTrace::Enemy(GetObject(), "sighting");
    StartStateRoutine(ChasePlayer());
}

bool Enemy::EnemyIsBusy() const {
    return currentState == kAttacking || currentState == kDamaged;
}

void Enemy::KillPlayer() {
    if (EnemyKillCam* cam = killCam.Get()) cam->OnHitPlayer();
}

// Every state change goes through here. A state that calls it has just had its own routine
// stopped, so the call must be the last thing that state does.
void Enemy::StartStateRoutine(Routine routine) {
    if (stateRoutine) {
        StopRoutine(stateRoutine);
        stateRoutine = {};
    }
    // The routine's first step runs inside StartRoutine and may itself start the next state; that one is
    // then the state running, not this one.
    const uint64_t start = ++stateStarts;
    // Cleared before the routine starts, because Investigate sets it again within its first step.
    sent = false;
    const RoutineHandle handle = StartRoutine(std::move(routine));
    // For example, Walk starts as number 5 and finds its target already close, so it starts Idle
    // as number 6. Back here 5 no longer equals 6, and the stored handle stays that of Idle.
    if (start == stateStarts) stateRoutine = handle;
}

// ---- States ----

Routine Enemy::Idle() {
    SetState(kIdle);
    SetSpeeds(1.0f, 1.0f);
    StopHere();
    co_await Wait::Seconds(idleTime);
    StartStateRoutine(Walk());
}

Routine Enemy::Walk() {
    // Without usable waypoints this is the enemy's own position, so the loop below goes to Idle at
    // once and tries again after idleTime.
    const Vector3 target = getValidWayPoint();
    SetState(kWalking);
    SetSpeeds(walkSpeed, walkSpeed * kWalkAnimRate);
    agent->SetDestination(target);
    while (true) {
        // Compared as squares to save the root: a closeDistance of 2 is reached at a squared
        // distance of 4 or less.
        if ((Position() - target).SqrMagnitude() <= closeDistance * closeDistance) {
            StartStateRoutine(Idle());
            co_return;
        }
        LookAtTarget(agent->SteeringTarget(), kTurnRate, true);
        co_await Wait::Frame();
    }
}

Routine Enemy::ChasePlayer() {
    if (!playerTarget) {
        Log::Warning("Enemy: '" + GetObject().Name() + "' has no player to chase");
        co_return;
    }
    if (willSpawnRandomly) {
        Vector3 point;
        // The search takes at least one frame, during which the state shown is still the previous
        // one.
        co_await FindFarPoint(point);
        agent->Warp(point);
        Engine::Current().Subsystems().Get<PhysicsWorld>().SyncTransforms();
        CreatureTrace::Enemy(GetObject(), "spawn", {{"position", Xyz(Position())}});
    }
    Log::Warning("Player is being Chased!");
    Vector3 target = playerTarget->GetTransform().Position();
    Run(target);
    while (true) {
        // The range test uses the target of the previous frame.
        if (HasReached(target, attackRange, attackRange)) {
            StartStateRoutine(AttackPlayer());
            co_return;
        }
        // Turned before the new destination drops the path the acceleration is measured on.
        LookAtTarget(agent->SteeringTarget(), kTurnRate, true);
        // If the player object is gone, the last known position stays the target.
        if (SceneObject* player = playerTarget.Get()) target = player->GetTransform().Position();
        agent->SetDestination(target);
        co_await Wait::Frame();
    }
}

// Nothing in this routine leaves kAttacking, so the enemy stays busy and refuses sightings, hits
// and errands until IdleWalk is called.
Routine Enemy::AttackPlayer() {
    if (SceneObject* player = playerTarget.Get()) player->SetActive(false);
    StopHere();
    SetState(kAttacking);
    SetSpeeds(1.0f, attackSpeed);
    if (EnemyKillCam* cam = killCam.Get()) cam->ExecuteDeathCam();
    co_await Wait::Frame();
}

Routine Enemy::DealDamage() {
    // Set before the first wait, so the enemy counts as busy for the whole scream and while Flee
    // looks for its point.
    SetState(kDamaged);
    StopHere();
    SetSpeeds(1.0f, kScreamAnimSpeed);
    // The chase music plays looping on this same source, so the scream replaces it and must switch
    // looping off.
    if (AudioSource* own = source.Get())
        AudioSourceX::XPlay(AudioSourceX::SetLoop(AudioSourceX::SetVolume(*own, kScreamVolume), false),
                            screamClip);
    co_await Wait::Seconds(kScreamSeconds);
    co_await Flee();
}

Routine Enemy::CantReachPlayer() {
    co_await Flee();
}

Routine Enemy::Investigate(Vector3 point) {
    CreatureTrace::Enemy(GetObject(), "sent", {{"position", Xyz(point)}});
    Run(point);
    // Must follow the start of the state, which cleared it; it lets EyesTrigger turn this run into
    // a chase.
    sent = true;
    while (!HasReached(point, kSentArrival, kSentArrival)) {
        LookAtTarget(agent->SteeringTarget(), kTurnRate, true);
        co_await Wait::Frame();
    }
    // On arrival the state becomes idle, so a sighting is accepted without the flag.
    sent = false;
    SetState(kIdle);
    SetSpeeds(1.0f, 1.0f);
    StopHere();
    co_await Wait::Seconds(kSearchSeconds);
    // It gives up: its round is walked without the music, however close the player hides.
    StopChaseMusic();
    StartStateRoutine(Walk());
}

// Shared by the scream and by WalkAway; both await it, so it runs as part of their state routine
// and stops with it.
Routine Enemy::Flee() {
    Vector3 point;
    co_await FindFarPoint(point);
    CreatureTrace::Enemy(GetObject(), "flee", {{"position", Xyz(point)}});
    Run(point);
    while (true) {
        if (HasReached(point, kFleeArrival, kFleeArrival)) {
            CreatureTrace::Enemy(GetObject(), "vanish");
            // Gone, it is in no state: once back, the first sighting starts a chase.
            currentState.clear();
            // Ends this routine with every other one of the enemy's.
            GetObject().SetActive(false);
            co_return;
        }
        LookAtTarget(agent->SteeringTarget(), kTurnRate, true);
        co_await Wait::Frame();
    }
}

// Tries one random point per frame until one is both on the mesh and reachable; there is no limit
// on tries. The result is written through a reference into the caller's coroutine frame, so the
// caller must await this directly.
Routine Enemy::FindFarPoint(Vector3& point) {
    while (true) {
        Vector3 drawn;
        const bool found = NavMeshX::GetRandomPoint(Position(), drawn, fleeRadius, true) &&
                           NavMeshX::PathIsReachable(*agent, drawn);
        co_await Wait::Frame();
        if (found) {
            point = drawn;
            co_return;
        }
    }
}

// ---- Helpers ----

void Enemy::SetState(const char* trigger) {
    // A trigger the animator could not use (the one of the state it is in) must not wait to pull it back
    // out of the next state: running where it was sent, then chasing, then attacking would run on.
    for (const char* other : animStates)
        if (other != trigger) anim->ResetTrigger(other);
    anim->SetTrigger(trigger);
    currentState = trigger;
    CreatureTrace::Enemy(GetObject(), "state", {{"trigger", trigger}});
}

// Chasing, investigating and fleeing all run through here and share the kChasing trigger, so that
// state means running, not necessarily after the player.
void Enemy::Run(const Vector3& destination) {
    agent->SetDestination(destination);
    SetState(kChasing);
    SetSpeeds(runSpeed, runSpeed * kRunAnimRate);
}

void Enemy::StopHere() {
    // Its own position as destination replaces whatever route was left.
    agent->SetDestination(Position());
    // After a straight run the acceleration is next to nothing; stopping brakes hard whatever it was.
    agent->SetAcceleration(kBraking);
}

// The two speeds are set together so the feet match the ground: a walkSpeed of 2 gives an animator
// speed of 0.47.
void Enemy::SetSpeeds(float agentSpeed, float animatorSpeed) {
    agent->SetSpeed(agentSpeed);
    anim->SetSpeed(animatorSpeed);
}

void Enemy::LookAtTarget(const Vector3& targetPos, float rotSpeed, bool dynamicAcc) {
    Transform& body = GetTransform();
    // Scaled by frame time: at a rate of 3, a frame of 0.02 s gives a fraction of 0.06.
    const float fraction = Engine::Current().Time().DeltaTime() * rotSpeed;
    body.SetLocalRotation(AgentSteering::TurnedToward(body.Rotation(), body.Position(), targetPos, fraction));
    if (dynamicAcc) AgentSteering::SetDynamicAcceleration(*agent, body.Forward());
}

// Both tests must pass. With a range of 2, a player 1 unit away behind a wall but 12 units away by
// path is not reached; the straight test covers a route that ends short of the point.
bool Enemy::HasReached(const Vector3& point, float pathDistance, float straightDistance) const {
    return agent->RemainingDistance() <= pathDistance &&
           (Position() - point).SqrMagnitude() <= straightDistance * straightDistance;
}

SceneObject* Enemy::getWayPoint() {
    // Destroyed waypoints are dropped first, so the count and the indices below refer to living
    // ones only.
    std::erase_if(waypoints, [](const Ref<SceneObject>& wp) { return !wp; });
    const int count = static_cast<int>(waypoints.size());
    if (count == 0) return nullptr;
    // Drawing again until the pick differs from the last one needs two waypoints; with one, the
    // loop could never end. With exactly two the enemy alternates.
    if (randomWaypoint && count > 1) {
        int pick = tempWP;
        while (pick == tempWP)
            pick = Random::Range(0, count);
        currentWP = tempWP = pick;
    } else {
        if (randomWaypoint)
            Log::Warning("Enemy: '" + GetObject().Name() +
                         "' needs two waypoints for a random order; walking them in order");
        // With three waypoints the index goes 0, 1, 2, 0; an index left too high after removals
        // also wraps to 0.
        currentWP = currentWP + 1 < count ? currentWP + 1 : 0;
    }
    return waypoints[currentWP].Get();
}

Vector3 Enemy::getValidWayPoint() {
    const NavMesh& nav = Engine::Current().Subsystems().Get<NavMesh>();
    // Every waypoint gets a few chances before the enemy gives up on finding a reachable one.
    const size_t tries = waypoints.size() * 4 + 1;
    SceneObject* waypoint = getWayPoint();
    for (size_t i = 0; waypoint && i < tries; ++i) {
        const Vector3 at = waypoint->GetTransform().Position();
        // Only a complete path counts; one that stops part of the way is refused and the next
        // waypoint is tried.
        if (nav.CalculatePath(Position(), at).status == NavMeshPathStatus::Complete) return at;
        Log::Warning("Wrong Waypoint : " + waypoint->Name());
        waypoint = getWayPoint();
    }
    if (!waypoint) {
        Log::Warning("Enemy: '" + GetObject().Name() + "' has no waypoints; it stays where it is");
        return Position();
    }
    Log::Warning("Enemy: no waypoint of '" + GetObject().Name() + "' can be reached; heading for '" +
                 waypoint->Name() + "' anyway");
    return waypoint->GetTransform().Position();
}

void Enemy::PlayFootSteps() {
    ShakeCam();
    AudioSource* own = source.Get();
    // The running states pass an empty caption, so only calmer steps carry kWalkCaption.
    const bool running = currentState == kChasing || currentState == kAttacking;
    if (own && !footSteps.empty())
        AudioSourceX::XPlayOneShot(*own, footSteps[Random::Range(0, static_cast<int>(footSteps.size()))],
                                   running ? "" : kWalkCaption);
}

// Called on each footfall, so the chase music starts here and mostly stops here, in time with the
// steps rather than every frame.
void Enemy::ShakeCam() {
    SceneObject* player = playerTarget.Get();
    AudioSource* own = source.Get();
    if (!player) return;
    const bool near =
        (Position() - player->GetTransform().Position()).SqrMagnitude() < kNearPlayer * kNearPlayer;
    if (near) {
        if (CameraShakerCalling* shake = camShake.Get()) shake->ShakeCameraInstance();
        // Idling takes no steps of its own: a footfall of the walk fading out must not start the music.
        if (own && canSeePlayer && own->Clip() != chaseClip && currentState == kChasing)
            AudioSourceX::XPlay(AudioSourceX::SetLoop(AudioSourceX::SetVolume(*own, 1.0f), true), chaseClip);
    } else {
        StopChaseMusic();
    }
}

void Enemy::StopChaseMusic() {
    AudioSource* own = source.Get();
    // The source also plays the scream, so it is stopped only while it holds the chase clip.
    if (!own || !chaseClip || own->Clip() != chaseClip) return;
    // Clearing the clip lets ShakeCam start the music again, since it does so only when the source
    // does not hold the chase clip.
    own->SetClip(nullptr);
    own->Stop();
}

Vector3 Enemy::Position() const {
    return GetTransform().Position();
}
