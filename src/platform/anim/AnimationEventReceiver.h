#pragma once

#include "platform/anim/AnimationEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

class SceneObject;

/// The named handlers animation events call on an object. Behaviours on the object register their
/// methods by name (usually in Awake); animators, clip players and timelines on the object send to it.
class AnimationEventReceiver : public Component {
public:
    using Handler = std::function<void(const AnimationEvent&)>;

    /// The receiver on `object`, added when it has none.
    static AnimationEventReceiver& On(SceneObject& object);

    /// Registers `handler` under `functionName`, replacing an earlier one. With an `owner` the handler is
    /// skipped once the owner is destroyed (so it may capture the owner).
    void Register(const std::string& functionName, Handler handler, const Component* owner = nullptr);
    void Unregister(const std::string& functionName);
    bool Has(const std::string& functionName) const;

    /// Calls the handler of `event.functionName`; false when there is no live one.
    bool Dispatch(const AnimationEvent& event);
    /// Dispatches through every receiver on `object`; false when none handled it.
    static bool Send(SceneObject& object, const AnimationEvent& event);

private:
    struct Entry {
        std::string name;
        Handler handler;
        Ref<const Component> owner;
        bool hasOwner = false;
    };
    std::vector<Entry> m_entries;
};
