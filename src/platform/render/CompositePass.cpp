/*
 * Merges the scene colour, the bloom and the colour table into the given framebuffer with one
 * full-screen triangle. Draw first makes sure the table in GpuResources fits the current grading,
 * then binds three textures and sets the uniforms. The table and the settings it was built from
 * live in GpuResources, so they last from frame to frame.
 */
#include "platform/render/CompositePass.h"

#include "platform/render/ColorLut.h"
#include "platform/render/GpuResources.h"
#include "platform/render/PassContext.h"
#include "platform/render/PostEffectSettings.h"
#include "platform/render/RenderStats.h"

#include <GLES3/gl3.h>

namespace {

constexpr int kLutSize = ColorLut::kDefaultSize;

// Compares exactly, so any change of value rebuilds the table. A setting that ColorLut::Grade
// starts to read must be added here too, or changing it would leave an old table in use.
bool SameGrading(const PostEffectSettings& a, const PostEffectSettings& b) {
    return a.colorGrading == b.colorGrading && a.saturation == b.saturation && a.contrast == b.contrast &&
           a.tintR == b.tintR && a.tintG == b.tintG && a.tintB == b.tintB &&
           a.liftR == b.liftR && a.liftG == b.liftG && a.liftB == b.liftB;
}

} // namespace

void CompositePass::EnsureColorTable(const PassContext& pass) {
    GpuResources& gpu = pass.gpu;
    // lutValid is tested first, as lutSettings means nothing until a table has been built.
    if (gpu.lutValid && SameGrading(pass.post, gpu.lutSettings)) return;
    std::vector<uint8_t> pixels = ColorLut::Build(pass.post, kLutSize);
    if (gpu.lut) glDeleteTextures(1, &gpu.lut);
    gpu.lut = GpuResources::MakeTexture(kLutSize * kLutSize, kLutSize, pixels.data(), GL_LINEAR);
    gpu.lutSettings = pass.post;
    gpu.lutValid = true;
}

void CompositePass::Draw(const PassContext& pass, bool bloom, uint32_t framebuffer, int width, int height) {
    GpuResources& gpu = pass.gpu;
    const bool useLut = pass.post.enabled && pass.post.colorGrading;
    // Comes before the binds below because MakeTexture binds its new texture to whichever unit is
    // active.
    if (useLut) EnsureColorTable(pass);
    gpu.BeginFullscreen();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    gpu.composite.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.scene.color);
    glActiveTexture(GL_TEXTURE1);
    // The black texture stands in for an input that is off, so each sampler still has a complete
    // texture.
    glBindTexture(GL_TEXTURE_2D, bloom ? gpu.bloomA.color : gpu.black);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, useLut ? gpu.lut : gpu.black);
    gpu.composite.Set("uScene", 0);
    gpu.composite.Set("uBloom", 1);
    gpu.composite.Set("uLut", 2);
    gpu.composite.Set("uBloomIntensity", bloom ? pass.post.bloomIntensity : 0.0f);
    // Must be the size the table was built with, since the strip is kLutSize * kLutSize by
    // kLutSize.
    gpu.composite.Set("uLutSize", float(kLutSize));
    gpu.composite.Set("uUseLut", useLut ? 1 : 0);
    gpu.composite.Set("uExposure", pass.post.exposure);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++pass.stats.drawCalls;
    // Leaves unit 0 active for later code that binds a texture without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}
