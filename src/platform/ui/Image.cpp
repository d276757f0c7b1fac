/*
 * Emits one quad per image, cut down according to the fill method. Horizontal and vertical fills
 * shrink the rectangle and the texture coordinates by the same share, so the texture is cropped
 * and not squeezed.
 */
#include "platform/ui/Image.h"

#include "platform/ui/UiDrawList.h"

#include <algorithm>

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Populate(UiDrawList& out, const Rect& rect, float scale, float alpha) {
    UiQuad quad;
    quad.rect = rect;
    quad.textureName = m_texture;
    quad.color = DrawColor(alpha);
    bool fromEnd = m_fillOrigin == FillOrigin::End;
    float f = m_fillAmount;
    switch (m_fillMethod) {
    case FillMethod::None:
        break;
    case FillMethod::Horizontal:
        quad.rect.width = rect.width * f;
        quad.uv.width = f;
        // With x 10, width 100 and a fill of 0.25, the quad keeps width 25, moves to x 85 and
        // samples from u 0.75.
        if (fromEnd) {
            quad.rect.x = rect.XMax() - quad.rect.width;
            quad.uv.x = 1.0f - f;
        }
        break;
    case FillMethod::Vertical:
        // Screen y grows down: filling from the bottom keeps the bottom part.
        quad.rect.height = rect.height * f;
        quad.uv.height = f;
        if (!fromEnd) {
            quad.rect.y = rect.YMax() - quad.rect.height;
            quad.uv.y = 1.0f - f;
        }
        break;
    case FillMethod::Radial360:
        // A full sweep stays an ordinary quad.
        if (f < 1.0f) {
            quad.fill = UiQuadFill::Radial360;
            quad.fillAmount = f;
            quad.fillClockwise = !fromEnd;
        }
        break;
    }
    out.Add(quad);
}
