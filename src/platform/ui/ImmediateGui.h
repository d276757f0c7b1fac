#pragma once

#include "platform/math/Rect.h"
#include "platform/ui/GuiStyle.h"

#include <string>

/// The immediate-mode GUI pass: behaviours draw labels and textures from OnGui.
/// Rectangles are in screen pixels, origin at the top left.
class ImmediateGui {
public:
    virtual ~ImmediateGui() = default;
    virtual void Label(const Rect& rect, const std::string& text, const GuiStyle& style) = 0;
    /// Draws the named texture stretched over `rect`, tinted by `tint`.
    virtual void DrawTexture(const Rect& rect, const std::string& texture, const Color& tint) = 0;
    /// Engine side: a new GUI pass starts.
    virtual void BeginPass() {}
};
