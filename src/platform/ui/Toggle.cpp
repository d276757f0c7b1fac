/*
 * Keeps an on/off state in step with its graphic and group; clicks and submits share one path into
 * Apply.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
    if (Graphic* g = m_graphic.Get()) g->SetEnabled(on);
    // The graphic is synced above even without a change, but group and listeners hear only real
    // changes.
    if (on == m_isOn) return;
    m_isOn = on;
    if (on)
        if (ToggleGroup* group = m_group.Get()) group->NotifyToggleOn(*this);
    if (notify) m_onValueChanged.Invoke(on);
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    if (graphic) graphic->SetEnabled(m_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) old->Remove(*this);
    m_group = group;
    if (!group) return;
    group->Add(*this);
    if (m_isOn) group->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* group = m_group.Get();
    // In a group that forbids switching off, clicking the lit toggle does nothing; SetIsOn(false)
    // still works.
    if (m_isOn && group && !group->AllowSwitchOff()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnSubmit() { OnPointerClick({}); }
