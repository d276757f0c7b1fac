#pragma once

#include "platform/anim/AnimatedBehaviour.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"
#include "platform/anim/BoundClip.h"
#include "platform/anim/ClipCursor.h"

#include <memory>
#include <string>
#include <vector>

class AnimationClip;

/// Plays authored states (a clip each) on its object's hierarchy and moves between them through
/// transitions driven by trigger, bool and float parameters. The first state added is the entry state.
/// Events of the playing clips go to the AnimationEventReceiver on this object, each once per pass.
/// Advanced by the AnimationSystem in scaled time (Engine::Current().Time()).
class Animator : public AnimatedBehaviour {
public:
    /// Adds a state; a duplicate name or a missing clip warns and is ignored.
    void AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    /// Adds a transition; one naming an unknown state warns and is ignored.
    void AddTransition(AnimatorTransition transition);
    bool HasState(const std::string& name) const;

    /// Triggers stay set until a transition that tests them fires, or until reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    /// False for parameters never set.
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    /// Playback speed multiplier for every state (1 by default); negative values are clamped to 0.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed);

    /// Jumps to `stateName` at `normalizedTime` (fractions of its clip), ending any cross-fade.
    /// Unknown names warn and change nothing.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    /// Cross-fades from the current state to `stateName` over `duration` scaled seconds.
    void CrossFade(const std::string& stateName, float duration);

    /// The state playing (the source while cross-fading); empty before any state was added.
    std::string CurrentStateName() const;
    /// Normalized time of the current state since it was entered (see ClipCursor::NormalizedTime).
    float NormalizedTime() const { return m_current.NormalizedTime(); }
    bool IsInTransition() const { return m_next >= 0; }
    /// The destination while cross-fading, else empty.
    std::string NextStateName() const;

    void Animate(float deltaTime) override;

private:
    struct Parameter {
        std::string name;
        bool isTrigger = false;
        bool boolValue = false;
        float floatValue = 0.0f;
    };

    int FindState(const std::string& name) const;
    Parameter* FindParameter(const std::string& name);
    const Parameter* FindParameter(const std::string& name) const;
    /// The parameter named `name`, added when new.
    Parameter& ParameterFor(const std::string& name);
    bool ConditionsHold(const AnimatorTransition& t) const;
    /// Fires the first transition whose conditions hold (any-state ones first); true when one fired.
    bool TryTransitions();
    void Enter(int state, double time);
    void BeginFade(int state, float duration);
    void ApplyPose();

    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_transitions;
    std::vector<Parameter> m_parameters;
    float m_speed = 1.0f;
    int m_currentState = -1;
    ClipCursor m_current;
    int m_next = -1;
    ClipCursor m_nextCursor;
    BoundClip m_bound; ///< The current state's targets, while no transition runs.
    float m_fadeElapsed = 0.0f;
    float m_fadeDuration = 0.0f;
    std::vector<AnimationEvent> m_events; ///< Reused each frame.
};
