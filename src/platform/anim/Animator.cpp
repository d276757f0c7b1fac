/*
 * Runs a state machine over clips: one current state with its cursor, plus a second state and
 * cursor while a cross-fade runs. Once a state exists, Animate advances the cursors, completes a
 * due fade, tests transitions if no fade is left, writes the pose and sends the events last. Play,
 * CrossFade and fired transitions all go through Enter or BeginFade. States are referred to by
 * index, which stays valid because states are only appended.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPose.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

void Animator::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed) {
    if (!clip) {
        Log::Warning("Anim: state '" + name + "' has no clip; ignored");
        return;
    }
    if (FindState(name) >= 0) {
        Log::Warning("Anim: animator already has a state named '" + name + "'");
        return;
    }
    m_states.push_back({name, std::move(clip), speed});
    // The first state starts at once, so from here on m_currentState is a valid index.
    if (m_currentState < 0) Enter(0, 0.0);
}

void Animator::AddTransition(AnimatorTransition transition) {
    // Checking both names here lets TryTransitions use FindState(t.to) as an index without testing
    // for -1.
    if ((!transition.from.empty() && FindState(transition.from) < 0) || FindState(transition.to) < 0) {
        Log::Warning("Anim: transition '" + transition.from + "' -> '" + transition.to +
                     "' names an unknown state; ignored");
        return;
    }
    m_transitions.push_back(std::move(transition));
}

bool Animator::HasState(const std::string& name) const {
    return FindState(name) >= 0;
}

int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

Animator::Parameter* Animator::FindParameter(const std::string& name) {
    for (Parameter& p : m_parameters)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(const std::string& name) const {
    for (const Parameter& p : m_parameters)
        if (p.name == name) return &p;
    return nullptr;
}

Animator::Parameter& Animator::ParameterFor(const std::string& name) {
    if (Parameter* p = FindParameter(name)) return *p;
    m_parameters.push_back({name});
    return m_parameters.back();
}

void Animator::SetTrigger(const std::string& name) {
    Parameter& p = ParameterFor(name);
    // Makes TryTransitions clear the value after use; a later SetBool on the same name turns it
    // back into a plain bool that stays.
    p.isTrigger = true;
    p.boolValue = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name)) p->boolValue = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    Parameter& p = ParameterFor(name);
    p.isTrigger = false;
    p.boolValue = value;
}

bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = FindParameter(name);
    return p && p->boolValue;
}

void Animator::SetFloat(const std::string& name, float value) {
    ParameterFor(name).floatValue = value;
}

float Animator::GetFloat(const std::string& name) const {
    const Parameter* p = FindParameter(name);
    return p ? p->floatValue : 0.0f;
}

void Animator::SetSpeed(float speed) {
    // Written as a negated test so that NaN also ends up as 0.
    if (!(speed >= 0.0f)) {
        Log::Warning("Anim: animator speed must not be negative; using 0");
        speed = 0.0f;
    }
    m_speed = speed;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    int state = FindState(stateName);
    if (state < 0) {
        Log::Warning("Anim: Play of unknown state '" + stateName + "' on '" + GetObject().Name() + "'");
        return;
    }
    // Converts a fraction to playback seconds: 0.5 of a 2 second clip starts at 1.0.
    Enter(state, static_cast<double>(normalizedTime) * m_states[state].clip->Length());
}

void Animator::CrossFade(const std::string& stateName, float duration) {
    int state = FindState(stateName);
    if (state < 0) {
        Log::Warning("Anim: CrossFade to unknown state '" + stateName + "' on '" + GetObject().Name() + "'");
        return;
    }
    BeginFade(state, duration);
}

std::string Animator::CurrentStateName() const {
    return m_currentState >= 0 ? m_states[m_currentState].name : std::string();
}

std::string Animator::NextStateName() const {
    return m_next >= 0 ? m_states[m_next].name : std::string();
}

void Animator::Enter(int state, double time) {
    m_currentState = state;
    m_current = ClipCursor(m_states[state].clip, time);
    m_next = -1;
    m_nextCursor = ClipCursor();
}

void Animator::BeginFade(int state, float duration) {
    // Zero, negative and NaN durations switch at once, which also keeps m_fadeDuration above 0 for
    // the division in ApplyPose.
    if (m_currentState < 0 || !(duration > 0.0f)) {
        Enter(state, 0.0);
        return;
    }
    // A fade already running is cut short: its destination becomes the source.
    if (m_next >= 0) {
        // If A is fading to B and C is asked for, B becomes the source at its present playback
        // time and A drops out.
        m_currentState = m_next;
        m_current = m_nextCursor;
    }
    m_next = state;
    m_nextCursor = ClipCursor(m_states[state].clip);
    m_fadeElapsed = 0.0f;
    m_fadeDuration = duration;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        // A parameter that was never set fails every mode except IfNot. Greater with threshold -1
        // is therefore false for it, although GetFloat would report 0.
        const Parameter* p = FindParameter(c.parameter);
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            holds = p && p->boolValue;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !p || !p->boolValue;
            break;
        case AnimatorConditionMode::Greater:
            holds = p && p->floatValue > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = p && p->floatValue < c.threshold;
            break;
        }
        if (!holds) return false;
    }
    // A clip without length has nothing to wait for.
    const AnimationClip* clip = m_current.Clip();
    // With exitTime 0.75, a 2 second clip holds the transition back until 1.5 playback seconds.
    if (t.hasExitTime && clip && clip->Length() > 0.0f && m_current.NormalizedTime() < t.exitTime)
        return false;
    // A transition with neither conditions nor exit time would fire every frame.
    return !t.conditions.empty() || t.hasExitTime;
}

bool Animator::TryTransitions() {
    const std::string& current = m_states[m_currentState].name;
    // Any-state transitions are tried in the first pass, those leaving the current state in the
    // second; within a pass the order of adding decides. canTransitionToSelf is looked at only in
    // the first pass.
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& t : m_transitions) {
            bool anyState = t.from.empty();
            if (pass == 0 ? !anyState : (anyState || t.from != current)) continue;
            if (anyState && t.to == current && !t.canTransitionToSelf) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are used up by the transition that tested them.
            for (const AnimatorCondition& c : t.conditions)
                if (c.mode == AnimatorConditionMode::If)
                    if (Parameter* p = FindParameter(c.parameter); p && p->isTrigger) p->boolValue = false;
            BeginFade(FindState(t.to), t.duration);
            return true;
        }
    return false;
}

void Animator::Animate(float deltaTime) {
    if (m_currentState < 0) return;
    // The animator speed scales clips and fade alike, the state speed only its own clip. With
    // deltaTime 0.1, animator speed 2 and state speed 0.5, the fade moves on by 0.2 and the clip
    // by 0.1.
    float step = deltaTime * m_speed;
    m_events.clear();
    m_current.Advance(step * m_states[m_currentState].speed, m_events);
    if (m_next >= 0) {
        m_nextCursor.Advance(step * m_states[m_next].speed, m_events);
        m_fadeElapsed += step;
        if (m_fadeElapsed >= m_fadeDuration) {
            m_currentState = m_next;
            m_current = m_nextCursor;
            m_next = -1;
        }
    }
    // No transition is tested during a fade, so a trigger set meanwhile waits for the fade to end.
    // A state entered here is sampled at its start and first advances in the next call.
    if (m_next < 0) TryTransitions();
    ApplyPose();
    if (!m_events.empty()) {
        // Handlers may set parameters or play states, which touches m_events' owner: send a copy.
        std::vector<AnimationEvent> events = std::move(m_events);
        m_events.clear();
        // Sent after the pose is written, so a handler that calls Play affects the next call and
        // not this frame's pose.
        SendEvents(events);
    }
}

void Animator::ApplyPose() {
    int missing = 0;
    if (m_next < 0) {
        missing = m_bound.Write(m_current, GetTransform());
    } else {
        AnimationPose pose, to;
        m_current.Sample(pose);
        m_nextCursor.Sample(to);
        // The weight stays below 1 here because Animate has already ended a fade that reached its
        // duration; 0.1 of 0.4 seconds gives 0.25.
        pose = AnimationPose::Blend(pose, to, m_fadeElapsed / m_fadeDuration, GetTransform());
        missing = pose.Apply(GetTransform());
    }
    if (missing > 0)
        WarnOnce("paths:" + CurrentStateName(),
                 "Anim: state '" + CurrentStateName() + "' on '" + GetObject().Name() + "' animates " +
                     std::to_string(missing) + " channel(s) with no matching child");
}
