/*
 * Turns reported pointer positions into hover, press, drag and click calls on selectables. Each
 * call updates the record kept under the pointer's id, builds an event from it and raycasts afresh
 * in UpdateHover, so the target follows the layout of that moment. Hover and press are tracked
 * apart: the hover moves with every report, while the press stays with the selectable that took
 * the down until the up.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/scene/Engine.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiSystem.h"

UiEventSystem::UiEventSystem() : UiEventSystem(Engine::Current()) {}

UiEventSystem::UiEventSystem(Engine& engine) : m_engine(engine) {}

PointerEventData UiEventSystem::EventFor(int id, const Pointer& pointer, const Vector2& previous) const {
    PointerEventData event;
    event.pointerId = id;
    event.position = pointer.position;
    event.pressPosition = pointer.pressPosition;
    // `previous` has to be read before the record gets its new position. When PointerDown lets go
    // of an old press, the position has not changed yet, so that event has a zero delta.
    event.delta = pointer.position - previous;
    return event;
}

Selectable* UiEventSystem::UpdateHover(Pointer& pointer, const PointerEventData& event) {
    Selectable* now = m_engine.Subsystems().Get<UiSystem>(m_engine).Raycast(pointer.position).handler;
    Selectable* before = pointer.hovered.Get();
    if (now != before) {
        pointer.hovered = now;
        // Focus follows the pointer onto a selectable, but moving off to empty space leaves it
        // where it was.
        if (now) UiFocus::Of(m_engine).Focus(now);
        if (before) before->OnPointerExit(event);
        // The exit handler has run by now and may have destroyed the new target, so the stored
        // hover is tested again.
        if (now && pointer.hovered) now->OnPointerEnter(event);
    }
    return pointer.hovered.Get();
}

void UiEventSystem::PointerDown(int id, const Vector2& position) {
    UiFocus::Of(m_engine).HideRing();
    Pointer& pointer = m_pointers[id];
    Vector2 previous = pointer.position;
    // A down without the up before it: let go of the old press without a click.
    if (Selectable* old = pointer.pressed.Get()) old->OnPointerUp(EventFor(id, pointer, previous));
    pointer.pressed.Reset();
    pointer.position = pointer.pressPosition = position;
    pointer.down = true;
    PointerEventData event = EventFor(id, pointer, previous);
    Selectable* target = UpdateHover(pointer, event);
    // A disabled target still gets the hover but no press, so the later up gives it neither
    // OnPointerUp nor a click.
    if (!target || !target->IsInteractable()) return;
    pointer.pressed = target;
    target->OnPointerDown(event);
}

void UiEventSystem::PointerMove(int id, const Vector2& position) {
    Pointer& pointer = m_pointers[id];
    Vector2 previous = pointer.position;
    if (position != previous) UiFocus::Of(m_engine).HideRing();
    pointer.position = position;
    PointerEventData event = EventFor(id, pointer, previous);
    UpdateHover(pointer, event);
    if (pointer.down)
        if (Selectable* pressed = pointer.pressed.Get()) pressed->OnDrag(event);
}

void UiEventSystem::PointerUp(int id, const Vector2& position) {
    Pointer& pointer = m_pointers[id];
    Vector2 previous = pointer.position;
    pointer.position = position;
    pointer.down = false;
    PointerEventData event = EventFor(id, pointer, previous);
    Selectable* over = UpdateHover(pointer, event);
    // The press is taken out of the record before the handlers run, so PressedBy already returns
    // nullptr inside them.
    Ref<Selectable> pressed = pointer.pressed;
    pointer.pressed.Reset();
    if (Selectable* p = pressed.Get()) {
        p->OnPointerUp(event);
        // Pressing on one selectable and releasing over another gives the first its up without a
        // click. `pressed` is tested again because OnPointerUp may have destroyed it.
        if (pressed && pressed.Get() == over && p->IsInteractable()) p->OnPointerClick(event);
    }
    if (id != kMousePointer) {
        // The finger has left the screen.
        auto it = m_pointers.find(id);
        // Looked up anew, as a handler above may have unloaded the scene and emptied the map.
        if (it == m_pointers.end()) return;
        if (Selectable* h = it->second.hovered.Get()) h->OnPointerExit(event);
        m_pointers.erase(it);
    }
}

bool UiEventSystem::IsPointerOverUi(int id) {
    auto it = m_pointers.find(id);
    if (it == m_pointers.end()) return false;
    // A graphic without a selectable counts too, since a hit converts to true on its graphic
    // alone.
    return static_cast<bool>(m_engine.Subsystems().Get<UiSystem>(m_engine).Raycast(it->second.position));
}

Selectable* UiEventSystem::PressedBy(int id) const {
    auto it = m_pointers.find(id);
    return it == m_pointers.end() ? nullptr : it->second.pressed.Get();
}
