#pragma once

class ParticleSystem;
struct CameraView;
struct PassContext;

/// The frame's particle systems as camera-facing quads for one camera: alpha-blended systems first (their
/// particles far to near), then additive ones; fogged and lit by the scene's ambient and sun. Depth
/// tested, not written.
class ParticlePass {
public:
    static void Draw(const PassContext& pass, const CameraView& view);

private:
    /// Grows the particle buffers to hold `quads` quads.
    static void Reserve(const PassContext& pass, int quads);
    static void Begin(const PassContext& pass, const CameraView& view);
    /// Fills the vertex scratch with the system's quads; returns how many.
    static int BuildQuads(const PassContext& pass, const CameraView& view, const ParticleSystem& system);
};
