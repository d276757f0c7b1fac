/*
 * Stands in for a drawing GUI by storing label and texture calls, in call order, in a list that
 * BeginPass empties.
 */
#pragma once

#include "platform/ui/ImmediateGui.h"

#include <vector>

/// Keeps the calls of the latest GUI pass (headless runs and tests read them).
class RecordingGui final : public ImmediateGui {
public:
    struct Call {
        // `text` holds the string of a Label but the texture name of a Texture.
        enum class Kind { Label, Texture } kind;
        Rect rect;
        std::string text;
        GuiStyle style;
        Color tint;
    };

    void Label(const Rect& rect, const std::string& text, const GuiStyle& style) override {
        m_calls.push_back({Call::Kind::Label, rect, text, style, style.textColor});
    }
    void DrawTexture(const Rect& rect, const std::string& texture, const Color& tint) override {
        m_calls.push_back({Call::Kind::Texture, rect, texture, GuiStyle{}, tint});
    }
    void BeginPass() override { m_calls.clear(); }

    // Refers to the live list, so copy it to keep a pass beyond the next BeginPass.
    const std::vector<Call>& Calls() const { return m_calls; }

private:
    std::vector<Call> m_calls;
};
