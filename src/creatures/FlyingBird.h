#pragma once

#include "level/StoryServices.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "weapons/IDamageable.h"

#include <string>

class AudioSource;
class BirdsController;
class ClipPlayer;
class PathContainer;
class SplineMover;

/// One bird of the flock: circles along a roaming path with flap and glide clips and the odd wing beat,
/// flees faster along an escape path when the flock is shot at, and on being hit vanishes, leaving the
/// dead bird where it was.
class FlyingBird : public Behaviour, public IDamageable {
public:
    /// On the same object; found at start.
    Ref<SplineMover> pathMover;
    /// On the same object; holds the clips flapAnim and soarAnim.
    Ref<ClipPlayer> anim;
    /// Flips on every animation tick.
    bool isFlaping = true;
    bool isDead = false;
    std::string flapAnim = "Flap";
    std::string soarAnim = "Soar";
    /// On the same object; found at start.
    Ref<AudioSource> source;
    /// The flock that made this bird, and what it hands on (hints, lines, clips).
    Ref<BirdsController> flock;
    StoryServices story;

    /// Seconds between animation ticks: one draw per bird in this range.
    static constexpr float kMinTick = 5.0f;
    static constexpr float kMaxTick = 10.0f;
    static constexpr float kCrossFade = 0.5f;
    /// Escape speed factor on every flight away.
    static constexpr float kFleeSpeedUp = 1.5f;

    /// Flees along `path` (ignored once dead).
    void FlyAway(PathContainer* path);
    /// The rifle's hit (ignored once dead); `hitDir` is not used.
    void DoDamage(const Vector3& hitDir) override;

    void Start() override;

private:
    /// The animation tick: alternately a flap, and a glide three times in four; now and then a wing beat.
    void JustFly();
};
