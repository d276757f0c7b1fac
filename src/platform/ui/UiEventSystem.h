#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/EngineSubsystem.h"
#include "platform/scene/Ref.h"

#include <map>

class Engine;
class Selectable;
struct PointerEventData;

/// Pointer input for the UI. The platform's mouse (button 0) and touch code, scripts and tests report
/// pointers here; each call raycasts the UI at once and delivers enter/exit, down/up, click (down and up on
/// the same selectable) and drag to the selectable under it. Positions are screen pixels, origin top left.
class UiEventSystem final : public EngineSubsystem {
public:
    /// Pointer id of the mouse; touches use their finger ids (0 and up).
    static constexpr int kMousePointer = -1;

    /// For the running engine (Engine::Current()).
    UiEventSystem();
    explicit UiEventSystem(Engine& engine);

    void PointerDown(int id, const Vector2& position);
    /// Hover for the mouse; drag while a pointer is down.
    void PointerMove(int id, const Vector2& position);
    /// Ends the press; a touch pointer is forgotten afterwards, the mouse stays where it is.
    void PointerUp(int id, const Vector2& position);

    /// The pointer is known (the mouse once it has moved, a touch while down) and over a raycast target.
    bool IsPointerOverUi(int id = kMousePointer);
    /// The selectable `id` went down on and still holds, or nullptr.
    Selectable* PressedBy(int id) const;

    /// The pointers' targets belong to the old scene.
    void SceneUnloading() override { m_pointers.clear(); }

private:
    struct Pointer {
        Vector2 position;
        Vector2 pressPosition;
        bool down = false;
        Ref<Selectable> pressed;
        Ref<Selectable> hovered;
    };

    PointerEventData EventFor(int id, const Pointer& pointer, const Vector2& previous) const;
    /// Raycasts at the pointer and moves its hover to what it is over now.
    Selectable* UpdateHover(Pointer& pointer, const PointerEventData& event);

    Engine& m_engine;
    std::map<int, Pointer> m_pointers;
};
