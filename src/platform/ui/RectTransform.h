#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

class SceneObject;

/// Rectangle layout of a UI object inside its parent's rectangle (the canvas at the top covers the screen).
/// Anchors and pivot are fractions of the parent with (0, 0) at the bottom left and y up; anchoredPosition
/// (y up) and sizeDelta are canvas units. The object's local scale (x, y) scales it about its pivot, and
/// everything below it. Objects without a RectTransform pass their parent's rectangle through.
class RectTransform final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::RectTransform;
    using KindClass = RectTransform;
    RectTransform() { MarkKind(kKind); }

    /// A laid-out rectangle: pixels, origin top left, and pixels per unit for the offsets of children.
    struct Layout {
        Rect rect;
        Vector2 scale{1.0f, 1.0f};
    };

    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(const Vector2& v) { m_anchorMin = v; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(const Vector2& v) { m_anchorMax = v; }
    void SetAnchors(const Vector2& min, const Vector2& max) {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(const Vector2& v) { m_pivot = v; }
    /// Pivot's offset from the anchor reference point, canvas units, y up.
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(const Vector2& v) { m_anchoredPosition = v; }
    /// Size beyond the anchors' span, canvas units (the plain size when both anchors meet).
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(const Vector2& v) { m_sizeDelta = v; }
    /// Anchors at the parent's corners with zero offsets: fills the parent.
    void Stretch();

    /// This rectangle laid out inside `parent`.
    Layout Compute(const Layout& parent) const;
    /// Screen rectangle in pixels, origin top left, through the parent chain up to the root canvas.
    Rect ScreenRect() const;
    /// Layout of any object in a UI tree: the screen (canvas scale) at a root canvas, the parent's at an
    /// object without a RectTransform. Without a canvas above, the screen at scale 1.
    static Layout LayoutOf(const SceneObject& object);

private:
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100.0f, 100.0f};
};
