#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiListeners.h"

class Graphic;
class ToggleGroup;

/// An on/off control: a click flips it; its graphic (a check mark) is enabled only while it is on.
class Toggle final : public Selectable {
public:
    bool IsOn() const { return m_isOn; }
    /// Changes the value; listeners hear every change (and the group turns the others off).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UiListeners<bool>& OnValueChanged() { return m_onValueChanged; }

    Graphic* GetGraphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return m_group.Get(); }
    /// Joins `group` (nullptr leaves it). Joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override;

private:
    void Apply(bool on, bool notify);

    bool m_isOn = false;
    Ref<Graphic> m_graphic;
    Ref<ToggleGroup> m_group;
    UiListeners<bool> m_onValueChanged;
};
