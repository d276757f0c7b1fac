#pragma once

#include "platform/scene/Component.h"

/// Opacity and interaction switch for a UI subtree; groups multiply down the hierarchy unless one ignores
/// its parents.
class CanvasGroup final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::CanvasGroup;
    using KindClass = CanvasGroup;
    CanvasGroup() { MarkKind(kKind); }

    /// Clamped to [0, 1].
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    /// False: selectables below take no input and show their disabled tint.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    /// False: graphics below are not hit by pointer raycasts (pointers pass through to what is beneath).
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    /// True: groups above this one do not apply below it.
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};
