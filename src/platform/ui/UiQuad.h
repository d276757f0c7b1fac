#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"

#include <cstdint>
#include <string>

/// Fill cut that the renderer applies to a quad. Horizontal and vertical fills are cut into the rect and uv
/// before the quad is emitted, so only the radial fill reaches the renderer.
enum class UiQuadFill { None, Radial360 };

/// One textured, tinted rectangle of the UI in screen pixels (origin top left, y down).
struct UiQuad {
    Rect rect;
    /// Texture coordinates in [0, 1]; v = 0 is the first (top) row of the texture in memory.
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// Font atlas id (FontLibrary::FindByAtlasId); 0 when the quad uses a named texture or none.
    uint32_t textureId = 0;
    /// Named texture for the renderer to resolve; empty together with id 0 means a plain colour.
    std::string textureName;
    /// Straight (not premultiplied) colour; CanvasGroup opacity is already multiplied into alpha.
    Color color = Color::White;
    UiQuadFill fill = UiQuadFill::None;
    /// Radial360 only: visible share in [0, 1], swept from the top centre.
    float fillAmount = 1.0f;
    /// Radial360 only: the sweep runs clockwise on screen.
    bool fillClockwise = true;
    /// Rounds the corners off (pixels, anti-aliased); half the shorter side makes a circle or a pill.
    float cornerRadius = 0.0f;
    /// Degrees the quad turns clockwise on screen about the rect's centre.
    float rotation = 0.0f;
    /// Pixels outside `clipRect` are not drawn.
    bool clipped = false;
    Rect clipRect;
};
