/*
 * Pointer clicks and scripted clicks share one path, gated by IsInteractable.
 */
#include "platform/ui/Button.h"

void Button::Click() {
    if (IsInteractable()) m_onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}
