#pragma once

/// The post-effect pass: bloom, then a colour look-up table. Values the game sets on the renderer.
struct PostEffectSettings {
    bool enabled = true;

    bool bloom = true;
    /// Brightness (0..1, max of r, g, b) above which pixels bloom.
    float bloomThreshold = 0.8f;
    /// Strength of the bloom added back.
    float bloomIntensity = 0.6f;
    /// 0 = far pixels bloom like near ones; 1 = bloom fades out completely toward the far plane.
    float bloomDepthAttenuation = 0.5f;

    /// The grading baked into the look-up table; neutral values leave colours as they are.
    bool colorGrading = true;
    float saturation = 1.0f;
    float contrast = 1.0f;
    /// Brightness multiplier (the players' brightness setting), applied whether or not the grading is on.
    float exposure = 1.0f;
    /// Multiplied into the result (r, g, b).
    float tintR = 1.0f;
    float tintG = 1.0f;
    float tintB = 1.0f;
    /// Colour added to the darkest tones.
    float liftR = 0.0f;
    float liftG = 0.0f;
    float liftB = 0.0f;
};
