#pragma once

#include "platform/anim/AnimationEvent.h"
#include "platform/scene/Behaviour.h"

#include <string>
#include <vector>

/// Base of the players the AnimationSystem advances once per frame, after every Update (so parameters set
/// in Update count the same frame) and before LateUpdate (so cameras see the new pose).
/// Subclasses that override OnEnable call AnimatedBehaviour::OnEnable.
class AnimatedBehaviour : public Behaviour {
public:
    /// Advances by `deltaTime` scaled seconds; called only while active and enabled.
    virtual void Animate(float deltaTime) = 0;

protected:
    /// Joins the engine's AnimationSystem (once).
    void OnEnable() override;
    /// Sends each event to the receivers on this object; an event nobody handles warns once per name.
    void SendEvents(const std::vector<AnimationEvent>& events);
    /// Warns once per `key` about something missing in what is played (a path, a state).
    void WarnOnce(const std::string& key, const std::string& message);

private:
    bool m_joined = false;
    std::vector<std::string> m_warned;
};
