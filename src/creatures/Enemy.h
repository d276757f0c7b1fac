#pragma once

#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "weapons/IDamageable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Animator;
class AudioClip;
class AudioSource;
class CameraShakerCalling;
class EnemyKillCam;
class NavMeshAgent;
class SceneObject;

/// The humanoid enemy. It walks a circuit of waypoints on the navigation mesh and idles at each, chases
/// the player once its sight (LineOfSight) reports them, and within `attackRange` attacks, handing over to
/// its kill camera. Shot, it screams, runs to a random far point on the mesh and vanishes there; its next
/// chase starts from a random reachable point. Exactly one state routine runs at a time. The animator,
/// navigation agent and audio source on the same object are taken when the object is first activated
/// (its animator drives the states only by triggers and its speed; the walk and run clips call
/// PlayFootSteps, the attack clip KillPlayer).
class Enemy : public Behaviour, public IDamageable {
public:
    using Clip = std::shared_ptr<AudioClip>;

    /// Trigger names, one per state; `currentState` is always one of them once the enemy has started.
    static constexpr const char* kIdle = "isIdle";
    static constexpr const char* kWalking = "isWalking";
    static constexpr const char* kChasing = "isChasing"; ///< chasing, and fleeing
    static constexpr const char* kAttacking = "isAttacking";
    static constexpr const char* kDamaged = "isDamaged";
    const std::array<const char*, 5> animStates{kIdle, kWalking, kChasing, kAttacking, kDamaged};

    /// Within this straight distance (units) footsteps shake the camera and the chase music may start.
    static constexpr float kNearPlayer = 65.0f;
    /// A flee ends within this distance of its point (path and straight line).
    static constexpr float kFleeArrival = 5.0f;
    /// Seconds it searches where it was sent (HeadFor) before it walks its round again.
    static constexpr float kSearchSeconds = 12.0f;
    /// It has come where it was sent within this distance (path and straight line).
    static constexpr float kSentArrival = 1.0f;
    /// Seconds of screaming after a hit before the flee.
    static constexpr float kScreamSeconds = 3.2f;
    static constexpr float kScreamVolume = 0.4f;

    /// The player: chased, measured against for footsteps, deactivated when the attack starts.
    Ref<SceneObject> playerTarget;
    Ref<EnemyKillCam> killCam;
    /// Shake fired by footsteps near the player.
    Ref<CameraShakerCalling> camShake;
    /// False: sightings are ignored and the chase music never starts.
    bool canSeePlayer = true;
    float walkSpeed = 2.0f;   ///< agent speed walking, units per second
    float runSpeed = 4.5f;    ///< agent speed chasing and fleeing
    float attackSpeed = 2.0f; ///< animator speed attacking
    /// Path and straight distance at or within which the chase turns into the attack.
    float attackRange = 10.0f;
    /// Distance of flee and respawn points.
    float fleeRadius = 150.0f;
    /// Seconds spent at a waypoint.
    float idleTime = 3.0f;
    /// Looping chase music, the scream when shot, footsteps (one at random per step).
    Clip chaseClip;
    Clip screamClip;
    std::vector<Clip> footSteps;
    /// The footsteps' caption while walking; running they keep their own.
    static constexpr const char* kWalkCaption = "[footsteps]";
    /// Waypoint order: in list order (from the second) or at random, never the same one twice in a row.
    bool randomWaypoint = false;
    /// Arrival distance at a waypoint, measured in three dimensions.
    float closeDistance = 1.0f;
    /// Root whose descendants are the waypoints.
    Ref<SceneObject> waypointParent;
    /// Every descendant of `waypointParent`, inactive ones too, depth first.
    std::vector<Ref<SceneObject>> waypoints;

    /// Index of the last waypoint picked.
    int currentWP = 0;
    /// The previous random pick.
    int tempWP = 0;
    /// Set when the object is deactivated; every later chase starts with a jump to a random point.
    bool willSpawnRandomly = false;
    /// The trigger fired last, that is the current state; empty before the first and once vanished.
    std::string currentState;

    /// Walk to the next waypoint.
    void IdleWalk();
    /// Run to a random far point and vanish (not while busy).
    void WalkAway();
    /// Chase the player (not while busy).
    void ChaseAfterPlayer();
    /// Ordered by a scene event (level 8: the radio's call for help carries): runs to the point of the mesh
    /// nearest `point`, its eyes open (a sighting on the way is the chase), searches there for
    /// kSearchSeconds, then walks its round again. Not while busy, chasing, fleeing or gone.
    void HeadFor(const Vector3& point);
    /// Scream, then flee (not while busy); `hitDir` is not used.
    void DoDamage(const Vector3& hitDir) override;
    /// The sight's report: the chase, unless busy, blind or already chasing or fleeing.
    void EyesTrigger();
    /// A footfall: near the player a camera shake and, while running, the chase music; a random footstep,
    /// captioned as a walk unless chasing or attacking.
    void PlayFootSteps();
    /// The attack's hit: the kill camera freezes.
    void KillPlayer();
    /// Attacking or hit.
    bool EnemyIsBusy() const;
    /// Replaces the waypoint root and rebuilds `waypoints`.
    void AssignWaypointsParent(SceneObject* wpParent);
    /// The state routine running now; empty when none.
    RoutineHandle StateRoutine() const { return stateRoutine; }

    /// Creation: waypoints, the components on this object, then walking at once.
    void Awake() override;
    /// Every deactivation sets `willSpawnRandomly`.
    void OnDisable() override;

private:
    /// Stops the running state routine and starts `routine` in its place (its first step runs now).
    void StartStateRoutine(Routine routine);
    Routine Idle();
    Routine Walk();
    Routine ChasePlayer();
    Routine AttackPlayer();
    Routine DealDamage();
    Routine CantReachPlayer();
    Routine Investigate(Vector3 point);
    /// Draws random points around the enemy, one a frame, until one is reachable; the point.
    Routine FindFarPoint(Vector3& point);
    /// Runs to a far point and deactivates the object on arrival.
    Routine Flee();

    /// Fires `trigger` and makes it the current state.
    void SetState(const char* trigger);
    /// Destination, the chase trigger and the run speeds.
    void Run(const Vector3& destination);
    /// Destination at the enemy's own position.
    void StopHere();
    void SetSpeeds(float agentSpeed, float animatorSpeed);
    void LookAtTarget(const Vector3& targetPos, float rotSpeed, bool dynamicAcc);
    SceneObject* getWayPoint();
    Vector3 getValidWayPoint();
    bool HasReached(const Vector3& point, float pathDistance, float straightDistance) const;
    void ShakeCam();
    /// Silences the chase music if it is what the source plays.
    void StopChaseMusic();
    Vector3 Position() const;

    Ref<Animator> anim;
    Ref<NavMeshAgent> agent;
    Ref<AudioSource> source;
    RoutineHandle stateRoutine;
    /// Counts state routine starts, so a start made from inside a starting routine's first step wins.
    uint64_t stateStarts = 0;
    /// Running where it was sent: it runs, and yet sees.
    bool sent = false;
};
