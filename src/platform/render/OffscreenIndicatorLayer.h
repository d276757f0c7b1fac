#pragma once

#include "platform/math/Rect.h"
#include "platform/motion/IndicatorMarker.h"
#include "platform/scene/EngineSubsystem.h"

#include <vector>

class Camera;
class Engine;
class IndicatorKeepOut;
class RenderWorld;
class UiDrawList;

/// Places the markers of every enabled OffscreenIndicatorTarget for the frame, as seen by the main
/// camera (the enabled camera with the highest depth), and draws them as UI quads: a box over
/// targets on screen, an outlined edge arrow with the distance toward targets off screen. Arrows and
/// their distance keep clear of the HUD elements marked with IndicatorKeepOut while those show, and of the
/// on-screen touch controls while they are in use.
class OffscreenIndicatorLayer final : public EngineSubsystem {
public:
    /// Arrows keep this far from the screen edge (pixels at 1080 lines; scaled with the screen).
    static constexpr float kEdgeMargin = 60.0f;
    /// Side of the arrow's square and the distance text's size (pixels at 1080 lines).
    static constexpr float kArrowSize = 84.0f;
    static constexpr float kDistanceFont = 30.0f;
    /// Room left between an arrow (or its distance) and a kept-out HUD element (pixels at 1080 lines).
    static constexpr float kKeepOutGap = 12.0f;

    /// Draws its markers under the UI's canvases from now on.
    explicit OffscreenIndicatorLayer(Engine& engine);

    void LateUpdate() override;
    const std::vector<IndicatorMarker>& Markers() const { return m_markers; }
    /// Adds the markers' shapes and distance texts to `list`.
    void AppendQuads(UiDrawList& list) const;

    // IndicatorKeepOut side (OnEnable / OnDisable).
    void AddKeepOut(IndicatorKeepOut& keepOut);
    void RemoveKeepOut(IndicatorKeepOut& keepOut);

private:
    Camera* MainCamera() const;
    std::vector<Rect> KeptOut(float unit) const;
    void AppendTouchControls(std::vector<Rect>& rects) const;
    void KeepClear(IndicatorMarker& arrow, Vector2 centre, const std::vector<Rect>& keptOut,
                   float unit) const;
    void AppendDistance(UiDrawList& list, const IndicatorMarker& marker, Vector2 dir, float unit) const;

    Engine& m_engine;
    RenderWorld& m_world;
    std::vector<IndicatorMarker> m_markers;
    std::vector<IndicatorKeepOut*> m_keepOuts;
};
