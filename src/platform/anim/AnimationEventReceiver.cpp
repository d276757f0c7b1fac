/*
 * Keeps a list of named handlers and calls the one matching an event. Register removes an earlier
 * entry of the same name, so a name occurs at most once per receiver and Dispatch can stop at the
 * first match. Send offers the event to the object's receivers in turn.
 */
#include "platform/anim/AnimationEventReceiver.h"

#include "platform/scene/SceneObject.h"

AnimationEventReceiver& AnimationEventReceiver::On(SceneObject& object) {
    if (auto* existing = object.GetComponent<AnimationEventReceiver>()) return *existing;
    return object.AddComponent<AnimationEventReceiver>();
}

void AnimationEventReceiver::Register(const std::string& functionName, Handler handler,
                                      const Component* owner) {
    Unregister(functionName);
    // `hasOwner` tells a handler registered without an owner from one whose owner has since been
    // destroyed; the reference is empty in both cases.
    m_entries.push_back({functionName, std::move(handler), Ref<const Component>(owner), owner != nullptr});
}

void AnimationEventReceiver::Unregister(const std::string& functionName) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.name == functionName; });
}

bool AnimationEventReceiver::Has(const std::string& functionName) const {
    for (const Entry& e : m_entries)
        if (e.name == functionName && (!e.hasOwner || e.owner)) return true;
    return false;
}

bool AnimationEventReceiver::Dispatch(const AnimationEvent& event) {
    for (const Entry& e : m_entries) {
        if (e.name != event.functionName) continue;
        if (e.hasOwner && !e.owner) return false;
        if (!e.handler) return false;
        // A copy: the handler may register or unregister handlers while it runs.
        Handler handler = e.handler;
        // The call may change m_entries, so `e` must not be used after it.
        handler(event);
        return true;
    }
    return false;
}

bool AnimationEventReceiver::Send(SceneObject& object, const AnimationEvent& event) {
    bool handled = false;
    // `|=` does not short-circuit, so later receivers get the event even after one handled it.
    for (AnimationEventReceiver* r : object.GetComponents<AnimationEventReceiver>())
        handled |= r->Dispatch(event);
    return handled;
}
