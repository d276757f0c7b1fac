#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"

/// How a canvas maps its units to screen pixels.
enum class CanvasScaleMode {
    ConstantPixelSize,  ///< One unit is ScaleFactor() pixels whatever the screen.
    ScaleWithScreenSize ///< Units follow the reference resolution (blend of width and height ratios).
};

/// Root of a screen-space UI tree: it covers the whole screen, and every RectTransform below it is laid out
/// in its units. Drawn by UiSystem while enabled and active, canvases with a higher sorting order on top.
/// A canvas below another canvas only switches its subtree on and off.
class Canvas final : public Behaviour {
public:
    static constexpr ComponentKind kKind = ComponentKind::Canvas;
    using KindClass = Canvas;
    Canvas() { MarkKind(kKind); }

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    CanvasScaleMode ScaleMode() const { return m_scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { m_scaleMode = mode; }
    /// Design size in canvas units (1920 x 1080 unless changed); non-positive sizes are ignored.
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(const Vector2& size);
    /// 0 follows the width ratio, 1 the height ratio, in between a logarithmic blend (0.5 by default).
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match);
    /// Pixels per unit in ConstantPixelSize mode (1 by default).
    void SetConstantScaleFactor(float scale);

    /// Pixels per canvas unit for the current screen size of the scene's engine.
    float ScaleFactor() const;
    /// Pixels per canvas unit for a `width` x `height` pixel screen.
    float ScaleFactorFor(int width, int height) const;
    /// The whole screen, pixels, origin top left.
    Rect ScreenRect() const;
    /// No canvas above it in the hierarchy.
    bool IsRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int m_sortingOrder = 0;
    CanvasScaleMode m_scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution{1920.0f, 1080.0f};
    float m_match = 0.5f;
    float m_constantScale = 1.0f;
};
