#pragma once

/// GLSL ES 3.00 sources of the renderer's programs (every one starts with `#version 300 es`).
class ShaderSources {
public:
    /// Lit and unlit surfaces; the model matrix comes in attributes 4-7 (per instance when instanced).
    static const char* SurfaceVertex();
    static const char* SurfaceFragment();
    /// Low quality's minimal lit surfaces: albedo, hemisphere ambient, the sun or moon and fog (per vertex)
    /// and the point lights (per pixel); no shadows, normal maps, highlights or dark interiors.
    static const char* SurfaceLowVertex();
    static const char* SurfaceLowFragment();
    /// The same with the point lights per vertex too: for fine meshes and surfaces no point light reaches.
    static const char* SurfaceLowVertexLitVertex();
    static const char* SurfaceLowVertexLitFragment();
    /// Depth only, for the shadow map.
    static const char* ShadowVertex();
    static const char* ShadowFragment();
    /// A full-screen triangle from gl_VertexID, with its NDC position in vNdc and uv in vUv.
    static const char* FullscreenVertex();
    static const char* SkyFragment();
    static const char* ParticleVertex();
    static const char* ParticleFragment();
    /// Post: bright pass (threshold and depth attenuation), blur, and the final composite with the LUT.
    static const char* BrightFragment();
    static const char* BlurFragment();
    static const char* CompositeFragment();
    /// The composite when neither bloom nor the LUT is on: the scene scaled to the output, times exposure.
    static const char* CompositePlainFragment();
    /// UI quads in screen pixels: texture modes (none, coverage atlas, RGBA), rounded corners, radial fill.
    static const char* UiVertex();
    static const char* UiFragment();
};
