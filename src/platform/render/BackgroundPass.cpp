/*
 * Fills one camera's viewport before its surfaces and paints the procedural sky after them. Clear
 * confines itself to the camera's rectangle, and Draw runs the sky program as one full-screen
 * triangle tested against the depth the opaque surfaces left. Both read the same clear flags, so a
 * skybox camera first gets its background colour, which stays visible when the render settings use
 * no sky.
 */
#include "platform/render/BackgroundPass.h"

#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/FrameLighting.h"
#include "platform/render/GpuResources.h"
#include "platform/render/PassContext.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"

#include <GLES3/gl3.h>

#include <algorithm>

void BackgroundPass::Draw(const PassContext& pass, const CameraView& view) {
    if (view.camera.ClearFlags() == CameraClearFlags::Skybox && pass.settings.useSkybox) DrawSky(pass, view);
}

void BackgroundPass::Clear(const CameraView& view) {
    glViewport(view.x, view.y, view.width, view.height);
    glScissor(view.x, view.y, view.width, view.height);
    // glClear ignores the viewport and obeys only the scissor, so without this a camera covering
    // part of the target would wipe its neighbours too.
    glEnable(GL_SCISSOR_TEST);
    // Depth clears obey the depth mask, which DrawSky leaves off for whatever is drawn next.
    glDepthMask(GL_TRUE);
    switch (view.camera.ClearFlags()) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
        const Color bg = view.camera.BackgroundColor();
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    glDisable(GL_SCISSOR_TEST);
}

void BackgroundPass::DrawSky(const PassContext& pass, const CameraView& view) {
    const ProceduralSky& s = pass.settings.skybox;
    GlProgram& sky = pass.gpu.sky;
    // The full-screen triangle lies on the far plane: it passes only where nothing was drawn.
    glViewport(view.x, view.y, view.width, view.height);
    glEnable(GL_DEPTH_TEST);
    // Cleared depth equals the far plane, so GL_LESS would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky.Use();
    sky.Set("uForward", view.forward);
    sky.Set("uRight", view.right);
    sky.Set("uUp", view.up);
    // The tangent is vertical and the aspect widens it: 0.5 at aspect 2 gives 1.0 across and 0.5
    // up.
    sky.Set("uTanHalf", view.tanHalf * view.aspect, view.tanHalf);
    sky.Set("uTop", s.topColor);
    sky.Set("uHorizon", s.horizonColor);
    sky.Set("uGround", s.groundColor);
    sky.Set("uSharpness", std::max(s.horizonSharpness, 0.01f));
    sky.Set("uToSun", pass.lighting.toSun);
    sky.Set("uSunColor", s.sunColor);
    sky.Set("uSunSize", s.sunSize * Mathf::kDeg2Rad);
    sky.Set("uSunGlow", s.sunGlow);
    sky.Set("uNight", s.night ? 1 : 0);
    sky.Set("uMoonColor", s.moonColor);
    sky.Set("uMoonSize", s.moonSize * Mathf::kDeg2Rad);
    sky.Set("uStarDensity", s.starDensity);
    sky.Set("uStarBrightness", s.starBrightness);
    sky.Set("uFogColor", pass.settings.fogColor);
    sky.Set("uFogBlend", pass.settings.fog ? s.fogBlendHeight : 0.0f);
    sky.Set("uShimmer", pass.quality.movingEffects ? s.shimmer : 0.0f);
    sky.Set("uTime", pass.time);
    glBindVertexArray(pass.gpu.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++pass.stats.drawCalls;
}
