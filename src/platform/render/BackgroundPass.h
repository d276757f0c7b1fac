#pragma once

struct CameraView;
struct PassContext;

/// Clears one camera's viewport as its clear flags ask, then draws the procedural sky behind everything
/// when the camera clears to the skybox and the render settings use one.
class BackgroundPass {
public:
    static void Draw(const PassContext& pass, const CameraView& view);

private:
    static void Clear(const CameraView& view);
    static void DrawSky(const PassContext& pass, const CameraView& view);
};
