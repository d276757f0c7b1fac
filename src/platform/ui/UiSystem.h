#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/EngineSubsystem.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Canvas;
class DrawListGui;
class Engine;
class Graphic;
class ImmediateGui;
class SceneObject;
class Selectable;

/// Builds the frame's UI draw list in RenderOverlay: every enabled root canvas by sorting order (then
/// creation order), each in hierarchy order (later siblings on top); then the immediate-mode GUI pass;
/// then the on-screen touch controls (TouchControlsView); then the canvases of kOverControlsOrder and up;
/// then the focus ring (UiFocus); then the toasts. The list is complete once
/// Engine::Step returns. On creation it routes the engine's GUI pass through its DrawListGui, passing each
/// call on to the GUI that was set before.
class UiSystem final : public EngineSubsystem {
public:
    /// A drawable graphic found under a canvas, laid out for the current screen.
    struct Element {
        Graphic* graphic = nullptr;
        Rect rect;          ///< Pixels, origin top left.
        float scale = 1.0f; ///< Pixels per canvas unit.
        float alpha = 1.0f; ///< CanvasGroup opacity above it.
        bool blocksRaycasts = true;
        bool overControls = false; ///< On a canvas drawn over the touch controls and the GUI pass.
    };
    /// Root canvases of this sorting order or more are drawn over the GUI pass and the touch controls (the
    /// platform's full-screen cards).
    static constexpr int kOverControlsOrder = 1000;
    /// The graphic a pointer hit and the selectable that handles it (nearest at or above the graphic).
    struct Hit {
        Graphic* graphic = nullptr;
        Selectable* handler = nullptr;
        explicit operator bool() const { return graphic != nullptr; }
    };

    /// For the running engine (Engine::Current()).
    UiSystem();
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Canvas side (OnEnable / OnDisable).
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    /// Enabled root canvases in draw order.
    std::vector<Canvas*> Canvases() const;

    /// Every enabled graphic on an active object under the canvases, in draw order. Also refreshes the
    /// state tints of the selectables met on the way.
    std::vector<Element> CollectElements();
    /// Topmost raycast target containing `screenPoint` (pixels, origin top left) that no CanvasGroup
    /// stops; an empty hit when none.
    Hit Raycast(const Vector2& screenPoint);
    /// The same over `elements` collected before.
    static Hit RaycastIn(const std::vector<Element>& elements, const Vector2& screenPoint);

    /// Rebuilds the draw list now (RenderOverlay does it every frame).
    void Build();
    /// For the overlay phase: builds the list the first time it is called in a frame (after the GUI
    /// pass), then hands out that list. The renderer calls it too, so it draws this frame's list
    /// whichever of the two subsystems was created first.
    const UiDrawList& BuildForFrame();
    const UiDrawList& DrawList() const { return m_drawList; }
    DrawListGui& Gui() { return *m_gui; }
    /// Adds quads drawn under every canvas (markers over the world, such as the objective indicator).
    void SetUnderlay(std::function<void(UiDrawList&)> underlay) { m_underlay = std::move(underlay); }

    void RenderOverlay() override { BuildForFrame(); }

private:
    void Walk(SceneObject& object, const RectTransform::Layout& parent, float alpha, bool blocks, bool root,
              std::vector<Element>& out);

    Engine& m_engine;
    std::vector<Ref<Canvas>> m_canvases;
    std::unique_ptr<DrawListGui> m_gui;
    UiDrawList m_drawList;
    std::function<void(UiDrawList&)> m_underlay;
    int64_t m_builtFrame = -1; ///< Frame count of the last BuildForFrame build.
};
