#pragma once

struct PassContext;

/// The bloom of the post effects: the scene's bright pixels (above the threshold, fading with depth as
/// set) at a quarter of the scene's size, blurred twice, left in the bloom target for the composite.
class BloomPass {
public:
    /// Whether bloom is on for this frame (post effects, the bloom setting, the quality level, intensity).
    static bool Wanted(const PassContext& pass);
    /// Draws the bloom of the scene target; `nearClip` and `farClip` are the main camera's planes.
    static void Draw(const PassContext& pass, float nearClip, float farClip);
};
