/*
 * Draws a frame in a fixed order: the cameras' scenes at the render scale, then the post effects
 * into the output framebuffer, then the UI on top. The drawing entry points first check for an
 * output and a current GL context. DrawScene clears the statistics, gathers the frame's lists and
 * bundles them with the settings and GL objects into one PassContext that the passes share. DrawUi
 * writes its counts into the same statistics, so within a frame it has to come after DrawScene.
 */
#include "platform/render/Renderer.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/BackgroundPass.h"
#include "platform/render/BloomPass.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/CompositePass.h"
#include "platform/render/CullPass.h"
#include "platform/render/FrameLighting.h"
#include "platform/render/GpuContext.h"
#include "platform/render/GpuResources.h"
#include "platform/render/OpaquePass.h"
#include "platform/render/ParticlePass.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PassContext.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/PointShadowPass.h"
#include "platform/render/ShadowPass.h"
#include "platform/render/SurfaceDrawer.h"
#include "platform/render/Texture.h"
#include "platform/render/TransparentPass.h"
#include "platform/render/UiRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiSystem.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <vector>

Renderer::Renderer(Engine& engine) : m_engine(engine), m_world(engine.Subsystems().Get<RenderWorld>()) {}

Renderer::Renderer() : Renderer(Engine::Current()) {}

// Defined here, where GpuResources and UiRenderer are complete types, as their unique_ptr members
// need that to delete them.
Renderer::~Renderer() = default;

void Renderer::SetQuality(QualityLevel level) {
    SetQualitySettings(QualitySettings::For(level));
    if (m_qualityListener) m_qualityListener(level);
}

void Renderer::SetQualitySettings(const QualitySettings& settings) {
    m_quality = settings;
    // The quality's own scale is kept unmultiplied, so a later player scale starts from it and not
    // from an earlier product: 0.8 with a player scale of 0.5 gives 0.4, and a player scale of 1.0
    // then gives 0.8 again.
    m_qualityRenderScale = settings.renderScale;
    m_quality.renderScale = Mathf::Clamp(settings.renderScale * m_playerRenderScale, 0.25f, 1.0f);
    m_quality.shadowMapSize = std::clamp(settings.shadowMapSize, 0, 4096);
    m_quality.particleBudget = std::max(settings.particleBudget, 0);
}

void Renderer::SetPlayerRenderScale(float scale) {
    m_playerRenderScale = scale;
    // A product below the range is raised: 0.5 * 0.4 = 0.2 becomes 0.25.
    m_quality.renderScale = Mathf::Clamp(m_qualityRenderScale * m_playerRenderScale, 0.25f, 1.0f);
}

void Renderer::SetOutput(uint32_t framebuffer, int width, int height) {
    // A bad size leaves the previous output in place.
    if (width <= 0 || height <= 0) {
        Log::Warning("Render: output size must be positive");
        return;
    }
    m_hasOutput = true;
    m_outputFramebuffer = framebuffer;
    m_outputWidth = width;
    m_outputHeight = height;
    // The engine's screen size follows the output, so code that swaps the output for a while has
    // to put both back.
    m_engine.SetScreenSize(width, height);
}

void Renderer::RegisterTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return;
    m_textures[texture->Name()] = std::move(texture);
}

void Renderer::RegisterTextureMaker(const std::string& name, std::function<std::shared_ptr<Texture>()> maker) {
    if (!maker || m_textures.count(name) || m_textureMakers.count(name)) return;
    m_textureMakers.emplace(name, std::move(maker));
}

std::shared_ptr<Texture> Renderer::FindTexture(const std::string& name) const {
    if (auto it = m_textures.find(name); it != m_textures.end()) return it->second;
    auto maker = m_textureMakers.find(name);
    if (maker == m_textureMakers.end()) return nullptr;
    std::shared_ptr<Texture> made = maker->second();
    // The maker is dropped even when it made nothing, so it is not tried again and later lookups
    // of the name give nullptr.
    m_textureMakers.erase(maker);
    if (made) m_textures[name] = made;
    return made;
}

void Renderer::Update() {
    const float dt = m_engine.Time().DeltaTime();
    std::vector<ParticleSystem*> systems;
    int alive = 0;
    // Objects about to be destroyed are neither simulated nor counted. The count covers all the
    // other systems before the first one advances: a budget of 1000 with 300 particles alive
    // passes 700 on to Simulate.
    for (ParticleSystem* ps : m_world.ParticleSystems())
        if (!ps->GetObject().IsDestroyPending()) {
            systems.push_back(ps);
            alive += ps->ParticleCount();
        }
    int budget = std::max(0, m_quality.particleBudget - alive);
    for (ParticleSystem* ps : systems)
        ps->Simulate(dt, budget);
}

void Renderer::Render() {
    if (!m_hasOutput || GpuContext::Current() == 0) return;
    DrawScene();
}

void Renderer::RenderOverlay() {
    if (!m_hasOutput || GpuContext::Current() == 0) return;
    if (UiSystem* ui = m_engine.Subsystems().Find<UiSystem>()) DrawUi(ui->BuildForFrame());
}

void Renderer::RenderFrame() {
    if (!m_hasOutput || GpuContext::Current() == 0) {
        // Cleared so that LastStats does not go on showing an older frame as this one.
        m_stats = {};
        return;
    }
    DrawScene();
    // Laid out again for the output now: a shot may be at another size than the frame was.
    if (UiSystem* ui = m_engine.Subsystems().Find<UiSystem>()) {
        ui->Build();
        DrawUi(ui->DrawList());
    }
}

void Renderer::DrawUi(const UiDrawList& list) {
    if (!m_hasOutput || GpuContext::Current() == 0) return;
    if (!m_ui) m_ui = std::make_unique<UiRenderer>();
    m_ui->Draw(list, *this, m_engine.Subsystems().Find<FontLibrary>());
    m_stats.uiQuads = m_ui->LastStats().quads;
    m_stats.uiDrawCalls = m_ui->LastStats().drawCalls;
    m_stats.drawCalls += m_stats.uiDrawCalls;
}

GpuResources& Renderer::Gpu() {
    if (!m_gpu || m_gpu->context != GpuContext::Current()) {
        // The old set is destroyed before the new one is built, so the two never exist side by
        // side.
        m_gpu.reset();
        m_gpu = std::make_unique<GpuResources>();
    }
    return *m_gpu;
}

void Renderer::Prepare() {
    if (!m_hasOutput || GpuContext::Current() == 0) return;
    Gpu().LinkFor(m_quality);
}

void Renderer::DrawScene() {
    m_stats = {};
    // Called for its effect: m_gpu must belong to the current context before it is dereferenced
    // below.
    Gpu();
    m_lists.Gather(m_world, m_settings, *this);
    // Needs the sun that Gather has just put in the lists.
    const FrameLighting lighting(m_settings, m_lists.sun, m_quality);
    // Time wraps every hour before it is narrowed to float, so small steps are not lost in a long
    // run: 3700 s becomes 100 s.
    const PassContext pass{*m_gpu,    m_lists,  lighting, m_settings, m_quality,
                           m_post,   m_stats,  float(std::fmod(m_engine.Time().UnscaledTime(), 3600.0))};
    // At least one pixel each way: a 1-pixel output at scale 0.25 would round to 0.
    const int sceneW = std::max(1, int(std::lround(m_outputWidth * m_quality.renderScale)));
    const int sceneH = std::max(1, int(std::lround(m_outputHeight * m_quality.renderScale)));
    m_gpu->BeginScene(sceneW, sceneH, lighting.shadows ? m_quality.shadowMapSize : 0);
    DrawCameras(pass);

    // Post effects; the bloom fades with depth between the clip planes of the first camera drawn.
    const bool bloom = BloomPass::Wanted(pass);
    if (bloom) {
        const Camera* first = m_lists.cameras.empty() ? nullptr : m_lists.cameras.front();
        BloomPass::Draw(pass, first ? first->NearClipPlane() : 0.3f, first ? first->FarClipPlane() : 1000.0f);
    }
    CompositePass::Draw(pass, bloom, m_outputFramebuffer, m_outputWidth, m_outputHeight);
}

namespace {

// The foreground layers take the front of the depth range, the rest of the view the back, so the world
// never hides them and the depth the bloom reads stays the world's.
constexpr float kForegroundDepth = 0.01f;

/// Opaque then transparent surfaces of one camera on `layers`, with the background between them when
/// `background` (the sky then shades only the pixels the opaque surfaces left).
void DrawSurfaces(const PassContext& pass, const CameraView& view, const ShadowPass::Result& shadow,
                  const PointShadowPass::Result& pointShadow, uint32_t layers, bool background) {
    CullPass::Collect(pass, view, layers, pass.gpu.opaque, pass.gpu.transparent);
    // With no surfaces on these layers the drawer is not set up at all, but the background is
    // still owed.
    if (pass.gpu.opaque.empty() && pass.gpu.transparent.empty()) {
        if (background) BackgroundPass::Draw(pass, view);
        return;
    }
    SurfaceDrawer surfaces(pass, view, shadow, pointShadow);
    OpaquePass::Draw(pass, surfaces, pass.gpu.opaque);
    if (background) {
        BackgroundPass::Draw(pass, view);
        surfaces.Resume();
    }
    TransparentPass::Draw(pass, view, surfaces, pass.gpu.transparent);
}

} // namespace

void Renderer::DrawCameras(const PassContext& pass) {
    for (Camera* camera : m_lists.cameras) {
        const CameraView view(*camera, m_quality.renderScale);
        ++m_stats.cameras;
        const ShadowPass::Result shadow = ShadowPass::Draw(pass, view);
        const PointShadowPass::Result pointShadow = PointShadowPass::Draw(pass, view);
        // The largest count of any one camera, not the sum: cameras with 2 and 3 shadowed lights
        // report 3.
        m_stats.pointShadows = std::max(m_stats.pointShadows, pointShadow.count);
        BackgroundPass::Clear(view);
        // Only layers the camera also draws count as foreground; the first DrawSurfaces call
        // leaves them out so they are not drawn twice.
        const uint32_t foreground = camera->CullingMask() & camera->ForegroundLayers();
        if (foreground) glDepthRangef(kForegroundDepth, 1.0f);
        DrawSurfaces(pass, view, shadow, pointShadow, camera->CullingMask() & ~foreground, true);
        ParticlePass::Draw(pass, view);
        // Without foreground layers the depth range was not narrowed, so there is nothing to
        // reset.
        if (!foreground) continue;
        // World depths lie in 0.01..1 and these in 0..0.01, so the foreground wins the depth test
        // without a depth clear. The shadows drawn for the world are used again.
        glDepthRangef(0.0f, kForegroundDepth);
        DrawSurfaces(pass, view.Foreground(), shadow, pointShadow, foreground, false);
        glDepthRangef(0.0f, 1.0f);
    }
}
