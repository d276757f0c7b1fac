#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiListeners.h"

/// A clickable control: a pointer pressed and released on it, or Click(), runs its listeners.
class Button final : public Selectable {
public:
    UiListeners<>& OnClick() { return m_onClick; }
    /// Runs the click listeners when the button is interactable (scripts and automation).
    void Click();

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override { Click(); }

private:
    UiListeners<> m_onClick;
};
