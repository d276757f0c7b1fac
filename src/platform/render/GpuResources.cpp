/*
 * Owns the GL objects the passes share: programs, render targets, small textures and the instance
 * and particle buffers. The constructor needs a current context and remembers its id, which the
 * destructor checks before deleting anything. Programs are only defined at first; LinkFor builds
 * those a quality level needs ahead of use. Each frame BeginScene sizes and clears the targets,
 * and the passes then draw through DrawRun or BeginFullscreen.
 */
#include "platform/render/GpuResources.h"

#include "platform/render/GpuContext.h"
#include "platform/render/Mesh.h"
#include "platform/render/ShaderSources.h"

#include <GLES3/gl3.h>

#include <cstring>

namespace {

// Feeds a 4 x 4 matrix through attributes 4 to 7, four floats each, with 64 bytes from one matrix
// to the next; attribute 6 starts at byte 32. Divisor 1 moves on once per instance instead of per
// vertex. The settings go into the bound vertex array, so the mesh's must be bound first.
void BindInstanceAttributes(GLuint buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                              reinterpret_cast<void*>(c * 4 * sizeof(float)));
        glVertexAttribDivisor(4 + c, 1);
    }
}

// Undoes the above on the same vertex array, so a later draw with it does not read stale instance
// data.
void UnbindInstanceAttributes() {
    for (int c = 0; c < 4; ++c) {
        glVertexAttribDivisor(4 + c, 0);
        glDisableVertexAttribArray(4 + c);
    }
}

} // namespace

GpuResources::GpuResources() {
    context = GpuContext::Current();
    surface.Define(ShaderSources::SurfaceVertex(), ShaderSources::SurfaceFragment(), "surface");
    surfaceLow.Define(ShaderSources::SurfaceLowVertex(), ShaderSources::SurfaceLowFragment(), "surfaceLow");
    surfaceLowVertexLit.Define(ShaderSources::SurfaceLowVertexLitVertex(), ShaderSources::SurfaceLowVertexLitFragment(),
                               "surfaceLow vertex lit");
    shadow.Define(ShaderSources::ShadowVertex(), ShaderSources::ShadowFragment(), "shadow");
    sky.Define(ShaderSources::FullscreenVertex(), ShaderSources::SkyFragment(), "sky");
    particle.Define(ShaderSources::ParticleVertex(), ShaderSources::ParticleFragment(), "particle");
    bright.Define(ShaderSources::FullscreenVertex(), ShaderSources::BrightFragment(), "bright");
    blur.Define(ShaderSources::FullscreenVertex(), ShaderSources::BlurFragment(), "blur");
    composite.Define(ShaderSources::FullscreenVertex(), ShaderSources::CompositeFragment(), "composite");
    compositePlain.Define(ShaderSources::FullscreenVertex(), ShaderSources::CompositePlainFragment(), "composite plain");
    glGenVertexArrays(1, &emptyVao);
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    const uint8_t blackPixel[4] = {0, 0, 0, 255};
    white = MakeTexture(1, 1, whitePixel, GL_NEAREST);
    black = MakeTexture(1, 1, blackPixel, GL_NEAREST);
    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glGenBuffers(1, &particleIbo);
    // Both shadow maps exist from the start at 1 x 1, as BeginScene sizes the sun's only when
    // given a size above 0.
    shadowMap.Ensure(1, 1, false, true, true);
    pointShadowMap.Ensure(1, 1, false, true, true);
}

// Programs and targets do not free themselves, so a new member of either kind must join the lists
// below or its GL objects leak.
GpuResources::~GpuResources() {
    // Another context's names are not ours to delete; that context took them with it.
    if (context != GpuContext::Current() || context == 0) return;
    for (GlProgram* p : {&surface, &surfaceLow, &surfaceLowVertexLit, &shadow, &sky, &particle, &bright, &blur,
                         &composite, &compositePlain})
        p->Free();
    for (RenderTarget* t : {&scene, &shadowMap, &pointShadowMap, &bloomA, &bloomB})
        t->Free();
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &particleVao);
    // The constructor does not make lut; glDeleteTextures ignores a name of 0.
    GLuint textures[] = {white, black, lut};
    glDeleteTextures(3, textures);
    GLuint buffers[] = {instanceVbo, particleVbo, particleIbo};
    glDeleteBuffers(3, buffers);
}

uint32_t GpuResources::MakeTexture(int w, int h, const uint8_t* rgba, int filter) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 is uploaded, so the filter must be one without mipmaps; GL's default would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

void GpuResources::BeginScene(int width, int height, int shadowMapSize) {
    scene.Ensure(width, height, true, true, false);
    if (shadowMapSize > 0) shadowMap.Ensure(shadowMapSize, shadowMapSize, false, true, true);
    // Clockwise triangles count as front faces from here on, the reverse of GL's default.
    glFrontFace(GL_CW);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
    glViewport(0, 0, width, height);
    // The clear below obeys the depth mask and the scissor test, so both are reset before it.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Building here avoids a stall at the first draw. Programs left out for a level are not lost: Use
// still builds them on demand.
void GpuResources::LinkFor(const QualitySettings& quality) {
    for (GlProgram* p : {&sky, &particle, &composite, &compositePlain})
        p->Link();
    if (!quality.surfaceDetail) {
        surfaceLow.Link();
        surfaceLowVertexLit.Link();
        return;
    }
    for (GlProgram* p : {&surface, &shadow, &bright, &blur})
        p->Link();
}

// The caller draws three vertices without attributes, yet a vertex array is bound so that no
// mesh's attributes are read. The switched-off state is not restored afterwards.
void GpuResources::BeginFullscreen() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao);
}

// Draws order[first] to order[first + run - 1] in one call. The run must hold at least one item,
// and all must share the mesh whose vertex array is bound, since the first item's index count
// serves for all. Returns the indices of one instance, not of the whole run.
int GpuResources::DrawRun(const std::vector<DrawItem>& items, const std::vector<int>& order, size_t first,
                          size_t run) {
    // A single item goes the instanced way too: one vertex layout per program, so the driver builds
    // its vertex stage once rather than once for each way of drawing.
    const int indexCount = items[size_t(order[first])].mesh->UploadedIndexCount();
    // Sixteen floats a matrix, so a run of 3 fills 48.
    instanceData.resize(run * 16);
    for (size_t k = 0; k < run; ++k)
        std::memcpy(&instanceData[k * 16], items[size_t(order[first + k])].model.m, 16 * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Respecifying the whole store lets the driver supply fresh memory rather than wait for an
    // earlier draw still reading the old.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData.size() * sizeof(float)), instanceData.data(), GL_STREAM_DRAW);
    BindInstanceAttributes(instanceVbo);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(run));
    UnbindInstanceAttributes();
    return indexCount;
}
