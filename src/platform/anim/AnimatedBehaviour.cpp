#include "platform/anim/AnimatedBehaviour.h"

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

void AnimatedBehaviour::OnEnable() {
    if (m_joined) return;
    // The engine of this object's scene, which need not be the newest one.
    GetObject().GetScene().GetEngine().Subsystems().Get<AnimationSystem>().Add(*this);
    m_joined = true;
}

void AnimatedBehaviour::SendEvents(const std::vector<AnimationEvent>& events) {
    // Handlers may destroy this behaviour's object, but not before the end of the frame, so the loop is safe.
    for (const AnimationEvent& e : events)
        if (!AnimationEventReceiver::Send(GetObject(), e))
            WarnOnce("event:" + e.functionName,
                     "Anim: no handler for event '" + e.functionName + "' on '" + GetObject().Name() + "'");
}

void AnimatedBehaviour::WarnOnce(const std::string& key, const std::string& message) {
    if (std::find(m_warned.begin(), m_warned.end(), key) != m_warned.end()) return;
    m_warned.push_back(key);
    Log::Warning(message);
}
