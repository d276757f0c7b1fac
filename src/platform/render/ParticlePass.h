#pragma once

#include <cstddef>
#include <vector>

class ParticleSystem;
class Color;
class Vector3;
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
    static void DrawHalos(const PassContext& pass, const CameraView& view);
    /// Writes one quad centred at `at` with half axes `r` and `u` at float `o` of `v`; returns the next.
    static size_t AppendQuad(std::vector<float>& v, size_t o, const Vector3& at, const Vector3& r,
                             const Vector3& u, const Color& c, float alpha);
};
