#pragma once

struct CameraView;
struct PassContext;

/// One camera's background: its viewport cleared as its clear flags ask, and, after the opaque surfaces,
/// the procedural sky on the pixels they left at the far plane (a depth test, so the sky is shaded only
/// where it shows) when the camera clears to the skybox and the render settings use one.
class BackgroundPass {
public:
    static void Clear(const CameraView& view);
    /// Draws the sky behind what the depth buffer holds; call it after the opaque pass.
    static void Draw(const PassContext& pass, const CameraView& view);

private:
    static void DrawSky(const PassContext& pass, const CameraView& view);
};
