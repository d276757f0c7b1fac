#pragma once

#include "platform/scene/Component.h"

/// A component that is not a behaviour but can be switched off, told when it starts and stops counting:
/// enabled, on an object active in the hierarchy of a running scene, and not destroyed. Systems keep
/// such components in lists of their own (joined in OnEnable, left in OnDisable), so no frame walks the
/// scene graph to find them.
class SwitchableComponent : public Component {
public:
    bool Enabled() const { return m_enabled; }
    /// Calls OnEnable / OnDisable when that changes whether the component counts.
    void SetEnabled(bool enabled);
    /// Counts now: OnEnable was the last of the two called.
    bool IsActiveAndEnabled() const { return m_counting; }

protected:
    SwitchableComponent() = default;
    /// Starts counting: its scene started, it joined an active object of a running scene, or it or its
    /// object was switched on.
    virtual void OnEnable() {}
    /// Stops counting: disabled, its object deactivated (also through a parent), or destroyed.
    virtual void OnDisable() {}

private:
    friend class Engine;
    /// Engine side: its object's activity or its scene's running state may have changed.
    void Refresh();
    /// Engine side: the component is being destroyed and never counts again.
    void Retire();

    bool m_enabled = true;
    bool m_retired = false;
    bool m_counting = false;
};
