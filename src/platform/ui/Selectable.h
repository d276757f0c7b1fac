#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/PointerEventData.h"

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

/// Base of the UI controls that take pointer input (Button, Toggle, Slider): the interactable switch and
/// the colour tint of its target graphic per state. UiEventSystem delivers the pointer events to the
/// nearest selectable at or above the graphic a pointer hits.
class Selectable : public Behaviour {
public:
    static constexpr ComponentKind kKind = ComponentKind::Selectable;
    using KindClass = Selectable;
    Selectable() { MarkKind(kKind); }

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    /// Own switch on, active and enabled, and no CanvasGroup above forbids interaction.
    bool IsInteractable() const;

    /// Graphic that shows the state tint; the first graphic on this object unless set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors) { m_colors = colors; }

    /// Keys and pads reach this control through UiFocus (on unless switched off, as for the buttons of
    /// play that stand in for keys).
    bool Navigable() const { return m_navigable; }
    void SetNavigable(bool navigable) { m_navigable = navigable; }
    /// UiFocus takes this control first when a screen opens.
    bool FocusFirst() const { return m_focusFirst; }
    void SetFocusFirst(bool first) { m_focusFirst = first; }
    /// The back key or button activates this control while it is in reach (a card's close button).
    bool Cancels() const { return m_cancels; }
    void SetCancels(bool cancels) { m_cancels = cancels; }
    /// The accept key or button on the focused control: a button clicks, a toggle flips.
    virtual void OnSubmit() {}
    /// Left (-1) or right (+1) on the focused control; true when the control took it (a slider moves),
    /// false when the focus should move instead.
    virtual bool OnSideways(int direction) { return false; }

    SelectionState State() const;
    /// Puts the current state's tint on the target graphic (UiSystem does it every frame).
    void RefreshTint();

    // Pointer events (UiEventSystem); controls override the ones they use and call the base.
    virtual void OnPointerEnter(const PointerEventData& event);
    virtual void OnPointerExit(const PointerEventData& event);
    virtual void OnPointerDown(const PointerEventData& event);
    virtual void OnPointerUp(const PointerEventData& event);
    /// Down and up on this same selectable.
    virtual void OnPointerClick(const PointerEventData& event) {}
    /// The pointer that went down on this selectable moved.
    virtual void OnDrag(const PointerEventData& event) {}

    void OnDisable() override;

private:
    bool m_interactable = true;
    bool m_navigable = true;
    bool m_focusFirst = false;
    bool m_cancels = false;
    int m_hovering = 0;
    int m_pressing = 0;
    Ref<Graphic> m_target;
    bool m_targetSet = false;
    ColorBlock m_colors;
};
