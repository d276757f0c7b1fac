/*
 * Works out a control's state from its switch, the canvas groups above it and two pointer counts,
 * and shows it as a tint. The pointer handlers change the counts and call RefreshTint, which asks
 * State afresh, so no state is stored that could go stale.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

void Selectable::SetInteractable(bool interactable) {
    m_interactable = interactable;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    if (!m_interactable || !IsActiveAndEnabled()) return false;
    for (const Transform* t = &GetObject().GetTransform(); t; t = t->Parent()) {
        const auto* group = t->GetObject().GetComponent<CanvasGroup>();
        if (!group) continue;
        // A group's own switch is tested before its ignore flag, so a group that ignores its
        // parents can still block the control itself.
        if (!group->Interactable()) return false;
        if (group->IgnoreParentGroups()) break;
    }
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    // `m_targetSet` tells a target set to null, which means no tint, from one never set, which
    // falls back to this object's graphic.
    if (m_targetSet) return m_target.Get();
    return GetObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic would otherwise keep the last state's tint. It must be looked up before
    // `m_target` is replaced.
    if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTint(Color::White);
    m_target = graphic;
    m_targetSet = true;
    RefreshTint();
}

SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Pressed wins over hover: after an enter and a down both counts are 1 and the state is
    // Pressed, and the up brings back Highlighted.
    if (m_pressing > 0) return SelectionState::Pressed;
    if (m_hovering > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshTint() {
    Graphic* target = TargetGraphic();
    if (!target) return;
    switch (State()) {
    case SelectionState::Normal:
        target->SetTint(m_colors.normal);
        break;
    case SelectionState::Highlighted:
        target->SetTint(m_colors.highlighted);
        break;
    case SelectionState::Pressed:
        target->SetTint(m_colors.pressed);
        break;
    case SelectionState::Disabled:
        target->SetTint(m_colors.disabled);
        break;
    }
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    ++m_hovering;
    RefreshTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    // Stops at 0 because OnDisable clears the counts: a late exit would otherwise give -1, and the
    // next enter would only reach 0 and show no highlight.
    m_hovering = std::max(0, m_hovering - 1);
    RefreshTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    ++m_pressing;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    m_pressing = std::max(0, m_pressing - 1);
    RefreshTint();
}

void Selectable::OnDisable() {
    m_hovering = 0;
    m_pressing = 0;
    RefreshTint();
}
