#pragma once

/// What the last rendered frame drew.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int shadowCasters = 0; ///< renderers drawn into the shadow map
    int pointShadows = 0;       ///< point lights given a shadow this frame
    int pointShadowCasters = 0; ///< renderers drawn into the point lights' shadow faces (redrawn ones only)
    int culled = 0;        ///< renderers skipped by the view frustum
    int particles = 0;     ///< particle quads drawn
    int uiQuads = 0;       ///< UI quads drawn over the frame
    int uiDrawCalls = 0;   ///< draw calls of the UI (also counted in drawCalls)
};
