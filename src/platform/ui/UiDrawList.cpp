/*
 * Collects quads in draw order, filtering them once, in Add.
 */
#include "platform/ui/UiDrawList.h"

void UiDrawList::Add(const UiQuad& quad) {
    if (quad.rect.width == 0.0f || quad.rect.height == 0.0f || quad.color.a <= 0.0f) return;
    if (quad.fill == UiQuadFill::Radial360 && quad.fillAmount <= 0.0f) return;
    m_quads.push_back(quad);
}

void UiDrawList::AddRect(const Rect& rect, const Color& color) {
    UiQuad quad;
    quad.rect = rect;
    quad.color = color;
    Add(quad);
}

void UiDrawList::Append(const UiDrawList& other) {
    // No filtering is needed here, as the quads of `other` already passed its Add.
    m_quads.insert(m_quads.end(), other.m_quads.begin(), other.m_quads.end());
}
