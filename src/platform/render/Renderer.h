#pragma once

#include "platform/render/FrameLists.h"
#include "platform/render/PostEffectSettings.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/scene/EngineSubsystem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class Engine;
class GpuResources;
class RenderWorld;
class Texture;
class UiDrawList;
class UiRenderer;
struct PassContext;

/// Draws the render world: every enabled camera by depth (shadow map, sky, opaque, transparent,
/// particles), then the post-effect pass (bloom, colour look-up table) into the output framebuffer, then
/// the UiSystem's draw list over it (when that subsystem exists). In the engine's frame the scene goes out
/// in Render and the UI in RenderOverlay, after the GUI pass, so the list drawn is the one of the same
/// frame. Simulates particle systems in the update phase. With no output set, or no GL context current
/// (headless runs), rendering does nothing. Reach it with `engine.Subsystems().Get<Renderer>()`.
class Renderer : public EngineSubsystem {
public:
    explicit Renderer(Engine& engine);
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderSettings& Settings() { return m_settings; }
    PostEffectSettings& PostEffects() { return m_post; }

    /// The settings of a level; told to the quality listener, which remembers it for the next start.
    void SetQuality(QualityLevel level);
    void SetQualityListener(std::function<void(QualityLevel)> listener) { m_qualityListener = std::move(listener); }
    /// Custom values; render scale is clamped to [0.25, 1], the shadow map to [0, 4096].
    void SetQualitySettings(const QualitySettings& settings);
    /// The player's render scale, multiplied into the quality's; the product is clamped to [0.25, 1].
    void SetPlayerRenderScale(float scale);
    const QualitySettings& Quality() const { return m_quality; }
    int ParticleBudget() const { return m_quality.particleBudget; }

    /// The framebuffer frames go to (0 for a window's), its size in pixels. The GL context that owns it
    /// must be current when a frame is rendered.
    void SetOutput(uint32_t framebuffer, int width, int height);
    void ClearOutput() { m_hasOutput = false; }
    bool HasOutput() const { return m_hasOutput; }
    uint32_t OutputFramebuffer() const { return m_outputFramebuffer; }
    int OutputWidth() const { return m_outputWidth; }
    int OutputHeight() const { return m_outputHeight; }

    /// Materials that name a texture find it here.
    void RegisterTexture(std::shared_ptr<Texture> texture);
    /// The texture `name` is made by `maker` when it is first found, so a run that never shows it never
    /// pays for it. Ignored when the name already has a texture or a maker.
    void RegisterTextureMaker(const std::string& name, std::function<std::shared_ptr<Texture>()> maker);
    /// The registered texture of `name`, made now if it has a maker; nullptr when it has neither.
    std::shared_ptr<Texture> FindTexture(const std::string& name) const;

    /// Particle systems advance by the frame's scaled delta time, within the particle budget.
    void Update() override;
    /// Renders the scenes when there is an output and a current context.
    void Render() override;
    /// Draws the UI of this frame over the scenes: the UiSystem builds its list first if it has not yet
    /// done so in this frame's overlay phase, so the two subsystems may be called in either order.
    void RenderOverlay() override;
    /// Renders a frame now into the output (the Screenshot helper uses this): the scenes, then the
    /// UiSystem's list built again for the output's size (the GUI pass and toasts as last recorded).
    void RenderFrame();
    /// Draws `list` over the output now (pixels, origin top left); fonts come from the FontLibrary.
    void DrawUi(const UiDrawList& list);
    /// Gets the GL side ready while a loading screen shows, so the loaded scene's first frame does not pay
    /// for it: the renderer's objects made and every program of the current quality built (or read from
    /// the program cache). Cheap once done; nothing without an output and a current context.
    void Prepare();
    /// Counts of the last frame (the UI's in uiQuads and uiDrawCalls).
    const RenderStats& LastStats() const { return m_stats; }

private:
    /// The GL objects of the current context, made again when it changed.
    GpuResources& Gpu();
    void DrawScene();
    void DrawCameras(const PassContext& pass);

    Engine& m_engine;
    RenderWorld& m_world;
    RenderSettings m_settings;
    PostEffectSettings m_post;
    QualitySettings m_quality;
    float m_qualityRenderScale = 1.0f;
    float m_playerRenderScale = 1.0f;
    std::function<void(QualityLevel)> m_qualityListener;
    mutable std::map<std::string, std::shared_ptr<Texture>> m_textures;
    mutable std::map<std::string, std::function<std::shared_ptr<Texture>()>> m_textureMakers;
    bool m_hasOutput = false;
    uint32_t m_outputFramebuffer = 0;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    RenderStats m_stats;
    FrameLists m_lists;
    std::unique_ptr<GpuResources> m_gpu;
    std::unique_ptr<UiRenderer> m_ui;
};
