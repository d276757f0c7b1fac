/*
 * Extracts the bright parts of the scene target into a quarter-size target, then blurs them by
 * passing the image back and forth between bloomA and bloomB. The result ends in bloomA, and the
 * scene textures are only read. Draw does not repeat the test in Wanted, so the caller has to ask
 * first.
 */
#include "platform/render/BloomPass.h"

#include "platform/math/Mathf.h"
#include "platform/render/GpuResources.h"
#include "platform/render/PassContext.h"
#include "platform/render/PostEffectSettings.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderStats.h"

#include <GLES3/gl3.h>

#include <algorithm>

bool BloomPass::Wanted(const PassContext& pass) {
    const PostEffectSettings& post = pass.post;
    return post.enabled && post.bloom && pass.quality.bloom && post.bloomIntensity > 0.0f;
}

void BloomPass::Draw(const PassContext& pass, float nearClip, float farClip) {
    GpuResources& gpu = pass.gpu;
    const int sceneW = gpu.scene.width, sceneH = gpu.scene.height;
    // Integer division gives 0 for a side under 4 pixels, hence the floor of 1; 1920 x 1080 gives
    // 480 x 270.
    const int bw = std::max(1, sceneW / 4), bh = std::max(1, sceneH / 4);
    gpu.bloomA.Ensure(bw, bh, true, false, false);
    gpu.bloomB.Ensure(bw, bh, true, false, false);
    gpu.BeginFullscreen();
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.bloomA.fbo);
    glViewport(0, 0, bw, bh);
    gpu.bright.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.scene.color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, gpu.scene.depth);
    gpu.bright.Set("uScene", 0);
    gpu.bright.Set("uDepth", 1);
    gpu.bright.Set("uTexel", 1.0f / float(sceneW), 1.0f / float(sceneH));
    gpu.bright.Set("uThreshold", pass.post.bloomThreshold);
    gpu.bright.Set("uDepthAttenuation", Mathf::Clamp01(pass.post.bloomDepthAttenuation));
    gpu.bright.Set("uClip", nearClip, farClip);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    gpu.blur.Use();
    gpu.blur.Set("uSource", 0);
    // Unit 1 was active last, while the blur samples unit 0.
    glActiveTexture(GL_TEXTURE0);
    // Each round blurs across into bloomB and then vertically back into bloomA, so no draw samples
    // the target it writes. The step grows from 1 texel to 2 in the second round, which widens the
    // blur.
    for (int i = 0; i < 2; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.bloomB.fbo);
        glBindTexture(GL_TEXTURE_2D, gpu.bloomA.color);
        gpu.blur.Set("uStep", (1.0f + float(i)) / float(bw), 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.bloomA.fbo);
        glBindTexture(GL_TEXTURE_2D, gpu.bloomB.color);
        gpu.blur.Set("uStep", 0.0f, (1.0f + float(i)) / float(bh));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    // One bright pass plus two rounds of two blurs.
    pass.stats.drawCalls += 5;
}
