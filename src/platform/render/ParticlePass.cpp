/*
 * Turns the frame's particles and halos into camera-facing quads, built on the CPU and streamed
 * through one shared vertex buffer. Draw sizes the buffers, sets the common GL state, then for
 * each system fills the scratch vector, uploads it and issues a draw, and ends with the halos in a
 * single batch. The steps depend on that order: Reserve must have sized the index buffer before a
 * draw, and Begin leaves the vertex array, vertex buffer and program bound for what follows.
 */
#include "platform/render/ParticlePass.h"

#include "platform/render/CameraView.h"
#include "platform/render/FrameLighting.h"
#include "platform/render/FrameLists.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Halo.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PassContext.h"
#include "platform/render/QuadIndices.h"
#include "platform/render/RenderStats.h"
#include "platform/scene/SceneObject.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace {
// Floats per vertex, which must agree with the offsets in Reserve and the writes in AppendQuad.
constexpr int kParticleFloats = 9; // position 3, uv 2, colour 4

// A halo is a light seen from afar: from its own diameter inwards it fades out, so standing at a fire or
// under a lamp does not wash the whole view in its colour.
float NearFade(float distance, float diameter) {
    // Guards the division below; a halo without a diameter of its own is never faded.
    if (diameter <= 0.0f) return 1.0f;
    // Zero up to half a diameter away and full from one and a half. With diameter 2, distance 1
    // gives 0, distance 2 gives 0.5 and distance 3 gives 1.
    const float t = std::clamp((distance - 0.5f * diameter) / diameter, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

void ParticlePass::Draw(const PassContext& pass, const CameraView& view) {
    if (pass.lists.particles.empty() && pass.lists.halos.empty()) return;
    // The sum over all halos and systems is more than any single draw needs, since each upload
    // replaces the last and starts again at index 0.
    int total = static_cast<int>(pass.lists.halos.size());
    for (const ParticleSystem* ps : pass.lists.particles)
        total += ps->ParticleCount();
    Reserve(pass, total);
    Begin(pass, view);
    GlProgram& program = pass.gpu.particle;
    // Uniforms stay with the program between calls, so the 1 left by an earlier DrawHalos has to
    // be cleared here.
    program.Set("uHalo", 0);
    // Two passes over the same list put every additive system after every alpha-blended one;
    // within a pass, systems keep their list order and are not sorted against each other.
    for (const ParticleBlend blend : {ParticleBlend::Alpha, ParticleBlend::Additive})
        for (const ParticleSystem* ps : pass.lists.particles) {
            if (ps->Main().blend != blend) continue;
            const int quads = BuildQuads(pass, view, *ps);
            if (quads == 0) continue;
            const std::vector<float>& v = pass.gpu.particleVertices;
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
            if (blend == ParticleBlend::Alpha) {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                // These factors ignore source alpha in the blend stage, so the shader is told the
                // mode through uAdditive.
                glBlendFunc(GL_ONE, GL_ONE);
            }
            program.Set("uAdditive", blend == ParticleBlend::Additive ? 1 : 0);
            glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
            ++pass.stats.drawCalls;
            pass.stats.particles += quads;
        }
    DrawHalos(pass, view);
    glDisable(GL_BLEND);
    // Depth clears obey the write mask too, so leaving it off would stop later passes from
    // clearing or writing depth.
    glDepthMask(GL_TRUE);
}

void ParticlePass::Reserve(const PassContext& pass, int quads) {
    GpuResources& gpu = pass.gpu;
    if (quads <= gpu.particleCapacity) return;
    // At least doubling keeps a slowly growing count from rebuilding the indices every frame: at
    // capacity 100, a need for 101 gives 200.
    gpu.particleCapacity = std::max(quads, gpu.particleCapacity * 2);
    // The element buffer binding belongs to the vertex array, so the array must be bound first for
    // the index buffer to stay attached to it.
    glBindVertexArray(gpu.particleVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.particleIbo);
    QuadIndices::Upload(gpu.particleCapacity);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.particleVbo);
    // Nine floats make 36 bytes: position at byte 0, uv at 12, colour at 20. Each attribute
    // pointer records the vertex buffer bound at the time, so the later uploads need no new setup.
    const GLsizei stride = kParticleFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
}

void ParticlePass::Begin(const PassContext& pass, const CameraView& view) {
    const FrameLighting& light = pass.lighting;
    GlProgram& program = pass.gpu.particle;
    program.Use();
    program.Set("uViewProj", view.viewProj);
    program.Set("uCameraPos", view.position);
    light.SetFog(program);
    // Smoke and dust take the scene's light, so they do not glow at night.
    const Color particleLight = light.ambientEquator + light.sunColor * 0.6f;
    // Each channel is capped at 1: ambient 0.5 with sun 1.0 sums to 1.1 and is sent as 1.
    glUniform3f(program.U("uLight"), std::min(particleLight.r, 1.0f), std::min(particleLight.g, 1.0f),
                std::min(particleLight.b, 1.0f));
    glBindVertexArray(pass.gpu.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, pass.gpu.particleVbo);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}

void ParticlePass::DrawHalos(const PassContext& pass, const CameraView& view) {
    if (pass.lists.halos.empty()) return;
    std::vector<float>& v = pass.gpu.particleVertices;
    v.resize(pass.lists.halos.size() * 4 * kParticleFloats);
    size_t o = 0;
    for (const Halo* halo : pass.lists.halos) {
        const Vector3 centre = halo->GetObject().GetTransform().Position();
        const float distance = (centre - view.position).Magnitude();
        // World height that covers minScreenHeight of the view at this distance. With tanHalf 0.5,
        // distance 100 and a minimum of 0.02 it is 2 units, so a smaller halo is enlarged to that.
        const float onScreen = 2.0f * distance * view.tanHalf * halo->minScreenHeight;
        const float half = std::max(halo->diameter, onScreen) * 0.5f;
        // Drawn in front of the light by its own size, so the ground and the lamp's own parts do not
        // cut into it; never past the camera's near side.
        const Vector3 toward = distance > 1e-4f ? (view.position - centre) / distance : Vector3::Zero;
        // With half 3 and distance 4 the quad moves 2 units, stopping midway to the camera.
        const Vector3 at = centre + toward * std::min(half, distance * 0.5f);
        o = AppendQuad(v, o, at, view.right * half, view.up * half, halo->color,
                       halo->Brightness() * NearFade(distance, halo->diameter));
    }
    const std::vector<float>& data = pass.gpu.particleVertices;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    glBlendFunc(GL_ONE, GL_ONE);
    GlProgram& program = pass.gpu.particle;
    program.Set("uAdditive", 1);
    program.Set("uHalo", 1);
    glDrawElements(GL_TRIANGLES, GLsizei(pass.lists.halos.size() * 6), GL_UNSIGNED_INT, nullptr);
    ++pass.stats.drawCalls;
}

size_t ParticlePass::AppendQuad(std::vector<float>& v, size_t o, const Vector3& at, const Vector3& r,
                                const Vector3& u, const Color& c, float alpha) {
    const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The corners run around the quad, so the index pattern 0 1 2, 0 2 3 covers it without
    // overlap.
    const Vector3 corners[4] = {at - r - u, at - r + u, at + r + u, at + r - u};
    for (int k = 0; k < 4; ++k) {
        float* f = &v[o];
        f[0] = corners[k].x, f[1] = corners[k].y, f[2] = corners[k].z;
        f[3] = uvs[k][0], f[4] = uvs[k][1];
        f[5] = c.r, f[6] = c.g, f[7] = c.b, f[8] = alpha;
        o += kParticleFloats;
    }
    return o;
}

int ParticlePass::BuildQuads(const PassContext& pass, const CameraView& view, const ParticleSystem& system) {
    // Sorting pointers leaves the system's own particles in place; additive systems skip the sort
    // because addition gives the same sum in any order.
    std::vector<const ParticleSystem::Particle*> order;
    order.reserve(system.Particles().size());
    for (const auto& p : system.Particles())
        order.push_back(&p);
    if (system.Main().blend == ParticleBlend::Alpha)
        std::sort(order.begin(), order.end(), [&](auto* a, auto* b) {
            return (a->position - view.position).SqrMagnitude() > (b->position - view.position).SqrMagnitude();
        });
    std::vector<float>& v = pass.gpu.particleVertices;
    // The size is set exactly, because Draw uploads the whole vector; an empty system yields 0
    // quads and is skipped there.
    v.resize(order.size() * 4 * kParticleFloats);
    size_t o = 0;
    for (const auto* p : order) {
        const float half = system.SizeOf(*p) * 0.5f;
        const Color c = system.ColorOf(*p);
        o = AppendQuad(v, o, p->position, view.right * half, view.up * half, c, c.a);
    }
    return int(order.size());
}
