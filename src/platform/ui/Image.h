#pragma once

#include "platform/ui/Graphic.h"

#include <string>

/// How an image shows only part of itself by fill amount.
enum class FillMethod {
    None,       ///< The whole image.
    Horizontal, ///< From the left (or the right with FillOrigin::End).
    Vertical,   ///< From the bottom (or the top with FillOrigin::End).
    Radial360   ///< A sweep from the top centre, clockwise (counter-clockwise with FillOrigin::End).
};
enum class FillOrigin { Start, End };

/// A coloured rectangle, textured when it names a texture.
class Image final : public Graphic {
public:
    /// Texture asset name the renderer resolves; empty for a plain colour.
    const std::string& Texture() const { return m_texture; }
    void SetTexture(std::string name) { m_texture = std::move(name); }

    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    FillOrigin GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    /// Visible share with a fill method, clamped to [0, 1].
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);

    void Populate(UiDrawList& out, const Rect& rect, float scale, float alpha) override;

private:
    std::string m_texture;
    FillMethod m_fillMethod = FillMethod::None;
    FillOrigin m_fillOrigin = FillOrigin::Start;
    float m_fillAmount = 1.0f;
};
