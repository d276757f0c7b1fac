#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/scene/Behaviour.h"

class UiDrawList;

/// Base of the drawable UI elements (Image, Text): colour, pointer hit flag, and the tint a selectable
/// puts on it. Drawn by UiSystem while enabled on an active object under an enabled canvas.
class Graphic : public Behaviour {
public:
    static constexpr ComponentKind kKind = ComponentKind::Graphic;
    using KindClass = Graphic;
    Graphic() { MarkKind(kKind); }

    Color GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    /// Hit by pointer raycasts (and so blocks what lies beneath). True by default.
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }
    /// Multiplied into the colour when drawn; set by the selectable that targets this graphic.
    Color Tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }

    /// Appends this graphic's quads for `rect` (pixels, origin top left). `scale` is pixels per canvas unit,
    /// `alpha` the CanvasGroup opacity above it.
    virtual void Populate(UiDrawList& out, const Rect& rect, float scale, float alpha) = 0;

protected:
    /// Colour times tint, alpha times `alpha`.
    Color DrawColor(float alpha) const {
        Color c = m_color * m_tint;
        c.a *= alpha;
        return c;
    }

private:
    Color m_color = Color::White;
    Color m_tint = Color::White;
    bool m_raycastTarget = true;
};
