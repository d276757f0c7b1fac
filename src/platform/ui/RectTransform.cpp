/*
 * Turns anchors, pivot, offsets and local scale into pixel rectangles. LayoutOf climbs the parents
 * to a root canvas or the top of the tree, then applies Compute at each RectTransform on the way
 * back down. Nothing is cached, so a changed ancestor shows in the next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

void RectTransform::Stretch() {
    m_anchorMin = Vector2(0.0f, 0.0f);
    m_anchorMax = Vector2(1.0f, 1.0f);
    m_anchoredPosition = Vector2();
    m_sizeDelta = Vector2();
}

RectTransform::Layout RectTransform::Compute(const Layout& parent) const {
    const Rect& p = parent.rect;
    Vector3 own = GetTransform().LocalScale();
    Layout out;
    out.scale = Vector2(parent.scale.x * own.x, parent.scale.y * own.y);

    // Anchor span in pixels; y measured up from the parent's bottom edge.
    float spanX = (m_anchorMax.x - m_anchorMin.x) * p.width;
    float spanY = (m_anchorMax.y - m_anchorMin.y) * p.height;
    // The anchor span is already in pixels, so only the size delta takes the parent's scale.
    float width = (spanX + m_sizeDelta.x * parent.scale.x) * own.x;
    float height = (spanY + m_sizeDelta.y * parent.scale.y) * own.y;
    float pivotX = p.x + m_anchorMin.x * p.width + spanX * m_pivot.x + m_anchoredPosition.x * parent.scale.x;
    float pivotUp = m_anchorMin.y * p.height + spanY * m_pivot.y + m_anchoredPosition.y * parent.scale.y;
    // Flips from y up to y down. In a 1920 x 1080 parent at scale 1, a 400 x 200 box with centred
    // anchors and pivot and position (0, 100) has its pivot 640 up, so `pivotY` is 440 and the top
    // edge is 340.
    float pivotY = p.y + p.height - pivotUp;
    out.rect = Rect(pivotX - width * m_pivot.x, pivotY - height * (1.0f - m_pivot.y), width, height);
    return out;
}

RectTransform::Layout RectTransform::LayoutOf(const SceneObject& object) {
    // A root canvas ends the climb, and a RectTransform on that same object is not applied.
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return {canvas->ScreenRect(), Vector2(canvas->ScaleFactor(), canvas->ScaleFactor())};
    const Transform* parent = object.GetTransform().Parent();
    Layout base;
    if (parent) {
        base = LayoutOf(parent->GetObject());
    } else {
        Engine& engine = object.GetScene().GetEngine();
        base.rect = Rect(0, 0, engine.ScreenWidth(), engine.ScreenHeight());
    }
    const auto* own = object.GetComponent<RectTransform>();
    return own ? own->Compute(base) : base;
}

Rect RectTransform::ScreenRect() const {
    return LayoutOf(GetObject()).rect;
}
