#pragma once

class GpuResources;
struct FrameLighting;
struct FrameLists;
struct PostEffectSettings;
struct QualitySettings;
struct RenderSettings;
struct RenderStats;

/// What the passes of one frame read (the frame's lists, light and settings) and write (GL, the stats).
struct PassContext {
    GpuResources& gpu;
    const FrameLists& lists;
    const FrameLighting& lighting;
    const RenderSettings& settings;
    const QualitySettings& quality;
    const PostEffectSettings& post;
    RenderStats& stats;
    /// Seconds of unscaled time, for effects that move on their own (shimmer, grain).
    float time = 0.0f;
};
