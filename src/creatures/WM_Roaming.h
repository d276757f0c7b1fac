#pragma once

#include "level/StoryServices.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "weapons/IDamageable.h"

#include <memory>
#include <string>
#include <vector>

class Animator;
class LevelFinishTrigger;
class AudioClip;
class AudioSource;
class NavMeshAgent;
class SceneObject;

/// The Wickmaw: it walks its circuit of waypoints over and over, its walking sound looping, and carries
/// the creature's hint. The first hit anywhere on it (any collider under it) kills it: it stops, falls
/// with a scream, its hint goes and the level's finish point is announced. It never idles, sees or chases.
/// The animator, navigation agent and audio source on the same object are taken when it is first activated.
class WM_Roaming : public Behaviour, public IDamageable {
public:
    /// The hints, lines, fade, sounds and gameplay handler it works with; handed in when the scene is built.
    StoryServices story;
    /// The level's finish point, reached once the creature is dead; handed in when the scene is built.
    Ref<LevelFinishTrigger> finishPoint;
    using Clip = std::shared_ptr<AudioClip>;

    float walkSpeed = 2.0f; ///< agent speed, units per second
    Clip walkClip;          ///< looping walking sound
    Clip screamClip;        ///< death scream
    std::vector<Clip> footSteps;
    /// Arrival distance at a waypoint, three-dimensional (at most).
    float closeDistance = 1.0f;
    /// The circuit, walked in order from the first and round again.
    std::vector<Ref<SceneObject>> waypoints;
    /// Index of the waypoint headed for; -1 before the first.
    int currentWP = -1;
    bool isDead = false;
    /// Animator trigger fired at death.
    std::string deathState = "Die";
    /// Flat direction of the last turn.
    Vector3 lookDir;

    /// Kills the creature; later hits do nothing. `hitDir` is not used.
    void DoDamage(const Vector3& hitDir) override;
    /// One footstep sound; the walk clip's footfalls call it.
    void PlayFootSteps();

    /// Creation: the components on this object, then walking for good.
    void Awake() override;
    /// Registers the creature's hint.
    void Start() override;

private:
    Routine Walk();
    Vector3 GetNextWP();
    void LookAtTarget(const Vector3& targetPos, float rotSpeed, bool dynamicAcc);

    Ref<Animator> anim;
    Ref<NavMeshAgent> agent;
    Ref<AudioSource> source;
};
