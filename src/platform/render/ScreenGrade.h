#pragma once

#include "platform/math/Color.h"

struct PostEffectSettings;

/// One look of the post-effect pass: the colour table's grade and the strength of the vignette and the
/// film grain. The pass's switches (on, bloom, colour table, the player's vignette and grain) stay as set.
struct ScreenGrade {
    float saturation = 1.0f;
    float contrast = 1.0f;
    Color tint = Color::White;
    Color lift = Color::Black;
    /// Darkening of the corners, 0..1.
    float vignette = 0.0f;
    /// Amplitude of the grain noise, 0..1 of full brightness.
    float grain = 0.0f;

    void ApplyTo(PostEffectSettings& post) const;
};
