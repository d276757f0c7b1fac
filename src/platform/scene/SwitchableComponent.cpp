/*
 * Reduces the enabled flag, retirement, object activity and scene state to one counting state, and
 * calls OnEnable or OnDisable only when it flips.
 */
#include "platform/scene/SwitchableComponent.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

void SwitchableComponent::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    Refresh();
}

void SwitchableComponent::Refresh() {
    const SceneObject& object = GetObject();
    const bool counting = m_enabled && !m_retired && object.ActiveInHierarchy() && object.GetScene().IsRunning();
    if (counting == m_counting) return;
    // Stored before the callback, so a nested Refresh compares against the new state.
    m_counting = counting;
    if (counting) {
        OnEnable();
    } else {
        OnDisable();
    }
}

void SwitchableComponent::Retire() {
    m_retired = true;
    Refresh();
}
