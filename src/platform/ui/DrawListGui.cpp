/*
 * Turns GUI calls into quads in m_list, after passing each call to the forward target. BeginPass
 * must come before the calls of a pass, because it discards the quads of the previous one.
 */
#include "platform/ui/DrawListGui.h"

#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextLayout.h"

void DrawListGui::Label(const Rect& rect, const std::string& text, const GuiStyle& style) {
    if (m_forward) m_forward->Label(rect, text, style);
    // A zero or negative size takes the default.
    int size = style.fontSize > 0 ? style.fontSize : kDefaultFontSize;
    TextLayout::Emit(m_fonts.Get(FontStyle::Regular, size), text, rect, style.alignment, true,
                     style.textColor, m_list);
}

void DrawListGui::DrawTexture(const Rect& rect, const std::string& texture, const Color& tint) {
    if (m_forward) m_forward->DrawTexture(rect, texture, tint);
    UiQuad quad;
    quad.rect = rect;
    quad.textureName = texture;
    quad.color = tint;
    m_list.Add(quad);
}

void DrawListGui::BeginPass() {
    if (m_forward) m_forward->BeginPass();
    m_list.Clear();
}
