#pragma once

#include "platform/ui/ImmediateGui.h"
#include "platform/ui/UiDrawList.h"

class FontLibrary;

/// The immediate-mode GUI pass drawn into a UI draw list: labels become glyph quads (wrapped in their
/// rectangle), textures become quads. Every call is also passed on to the forward target, if any, so
/// the engine's recorder keeps seeing the pass.
class DrawListGui final : public ImmediateGui {
public:
    /// Font size of labels whose style leaves it 0, pixels.
    static constexpr int kDefaultFontSize = 14;

    /// `fonts` must outlive this object.
    explicit DrawListGui(FontLibrary& fonts) : m_fonts(fonts) {}

    /// Not owned; nullptr for none.
    void SetForward(ImmediateGui* forward) { m_forward = forward; }
    ImmediateGui* Forward() const { return m_forward; }

    void Label(const Rect& rect, const std::string& text, const GuiStyle& style) override;
    void DrawTexture(const Rect& rect, const std::string& texture, const Color& tint) override;
    void BeginPass() override;

    /// Quads of the latest pass.
    const UiDrawList& DrawList() const { return m_list; }

private:
    FontLibrary& m_fonts;
    ImmediateGui* m_forward = nullptr;
    UiDrawList m_list;
};
