#include "platform/render/Renderer.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorLut.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuContext.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QuadIndices.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Texture.h"
#include "platform/render/UiRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiSystem.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxPointLights = 8;
constexpr int kLutSize = ColorLut::kDefaultSize;
constexpr int kUnitMain = 0;
constexpr int kUnitShadow = 1;
constexpr int kParticleFloats = 9; // position 3, uv 2, colour 4

/// A framebuffer with a colour texture and, optionally, a depth texture.
struct Target {
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;

    void Free() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteTextures(1, &depth);
        fbo = color = depth = 0;
        width = height = 0;
    }
    /// (Re)creates at the size; no-op when already that size.
    void Ensure(int w, int h, bool withColor, bool withDepth, bool depthCompare) {
        w = std::max(w, 1);
        h = std::max(h, 1);
        if (fbo && w == width && h == height) return;
        Free();
        width = w;
        height = h;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (withColor) {
            glGenTextures(1, &color);
            glBindTexture(GL_TEXTURE_2D, color);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        } else {
            GLenum none = GL_NONE;
            glDrawBuffers(1, &none);
            glReadBuffer(GL_NONE);
        }
        if (withDepth) {
            glGenTextures(1, &depth);
            glBindTexture(GL_TEXTURE_2D, depth);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                         nullptr);
            // Compare mode gives hardware 2x2 filtering of the shadow test; plain depth needs nearest.
            const GLint filter = depthCompare ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            if (depthCompare) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
            }
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Warning("Render: an internal framebuffer is incomplete");
    }
};

GLuint MakeTexture(int w, int h, const uint8_t* rgba, GLint filter) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

/// Six planes (a, b, c, d) with a*x + b*y + c*z + d >= 0 inside, from a view-projection matrix.
struct Frustum {
    float p[6][4];

    explicit Frustum(const Matrix4x4& m) {
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                float* plane = p[i * 2 + s];
                const float sign = s == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c)
                    plane[c] = m(3, c) + sign * m(i, c);
                const float len = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
                if (len > 0.0f)
                    for (int c = 0; c < 4; ++c)
                        plane[c] /= len;
            }
    }
    bool Sphere(const Vector3& c, float r) const {
        for (const auto& plane : p)
            if (plane[0] * c.x + plane[1] * c.y + plane[2] * c.z + plane[3] < -r) return false;
        return true;
    }
};

float MaxScale(const Matrix4x4& m) {
    auto col = [&](int c) { return std::sqrt(m(0, c) * m(0, c) + m(1, c) * m(1, c) + m(2, c) * m(2, c)); };
    return std::max({col(0), col(1), col(2)});
}

} // namespace

/// GL objects of one context; made again when the current context changes.
struct Renderer::Gpu {
    uint32_t context = 0;
    GlProgram surface, shadow, sky, particle, bright, blur, composite;
    GLuint emptyVao = 0;
    GLuint white = 0;
    GLuint black = 0;
    GLuint lut = 0;
    PostEffectSettings lutSettings;
    bool lutValid = false;
    Target scene, shadowMap, bloomA, bloomB;
    GLuint instanceVbo = 0;
    GLuint particleVao = 0, particleVbo = 0, particleIbo = 0;
    int particleCapacity = 0;
    std::vector<float> scratch;

    Gpu() {
        context = GpuContext::Current();
        surface.Build(ShaderSources::SurfaceVertex(), ShaderSources::SurfaceFragment(), "surface");
        shadow.Build(ShaderSources::ShadowVertex(), ShaderSources::ShadowFragment(), "shadow");
        sky.Build(ShaderSources::FullscreenVertex(), ShaderSources::SkyFragment(), "sky");
        particle.Build(ShaderSources::ParticleVertex(), ShaderSources::ParticleFragment(), "particle");
        bright.Build(ShaderSources::FullscreenVertex(), ShaderSources::BrightFragment(), "bright");
        blur.Build(ShaderSources::FullscreenVertex(), ShaderSources::BlurFragment(), "blur");
        composite.Build(ShaderSources::FullscreenVertex(), ShaderSources::CompositeFragment(), "composite");
        glGenVertexArrays(1, &emptyVao);
        const uint8_t whitePixel[4] = {255, 255, 255, 255};
        const uint8_t blackPixel[4] = {0, 0, 0, 255};
        white = MakeTexture(1, 1, whitePixel, GL_NEAREST);
        black = MakeTexture(1, 1, blackPixel, GL_NEAREST);
        glGenBuffers(1, &instanceVbo);
        glGenVertexArrays(1, &particleVao);
        glGenBuffers(1, &particleVbo);
        glGenBuffers(1, &particleIbo);
        shadowMap.Ensure(1, 1, false, true, true);
    }
    ~Gpu() {
        // Another context's names are not ours to delete; that context took them with it.
        if (context != GpuContext::Current() || context == 0) return;
        for (GlProgram* p : {&surface, &shadow, &sky, &particle, &bright, &blur, &composite})
            p->Free();
        for (Target* t : {&scene, &shadowMap, &bloomA, &bloomB})
            t->Free();
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &particleVao);
        GLuint textures[] = {white, black, lut};
        glDeleteTextures(3, textures);
        GLuint buffers[] = {instanceVbo, particleVbo, particleIbo};
        glDeleteBuffers(3, buffers);
    }

    /// Draws lists.items[order[first]] onwards, `run` items of one mesh that is bound: one instanced call
    /// when there are several, else one plain call. `instanceData` is scratch. Returns the index count.
    int DrawRun(const FrameLists& lists, const std::vector<int>& order, size_t first, size_t run,
                std::vector<float>& instanceData);

    void EnsureLut(const PostEffectSettings& post) {
        const bool same = lutValid && post.colorGrading == lutSettings.colorGrading &&
                          post.saturation == lutSettings.saturation &&
                          post.contrast == lutSettings.contrast && post.exposure == lutSettings.exposure &&
                          post.tintR == lutSettings.tintR && post.tintG == lutSettings.tintG &&
                          post.tintB == lutSettings.tintB && post.liftR == lutSettings.liftR &&
                          post.liftG == lutSettings.liftG && post.liftB == lutSettings.liftB;
        if (same) return;
        std::vector<uint8_t> pixels = ColorLut::Build(post, kLutSize);
        if (lut) glDeleteTextures(1, &lut);
        lut = MakeTexture(kLutSize * kLutSize, kLutSize, pixels.data(), GL_LINEAR);
        lutSettings = post;
        lutValid = true;
    }
};

/// What one frame draws, gathered once from the loaded scenes.
struct Renderer::FrameLists {
    struct Item {
        Mesh* mesh;
        Material* material;
        Texture* texture;
        Matrix4x4 model;
        Vector3 center;
        float radius;
        uint32_t layerBit;
        bool castShadows;
        bool receiveShadows;
    };
    std::vector<Camera*> cameras;
    std::vector<Item> items;
    std::vector<Light*> pointLights;
    Light* sun = nullptr;
    std::vector<ParticleSystem*> particles;
};

Renderer::Renderer(Engine& engine) : m_engine(engine) {}

Renderer::Renderer() : Renderer(Engine::Current()) {}

Renderer::~Renderer() = default;

void Renderer::SetQualitySettings(const QualitySettings& settings) {
    m_quality = settings;
    m_quality.renderScale = Mathf::Clamp(settings.renderScale, 0.25f, 1.0f);
    m_quality.shadowMapSize = std::clamp(settings.shadowMapSize, 0, 4096);
    m_quality.particleBudget = std::max(settings.particleBudget, 0);
}

void Renderer::SetOutput(uint32_t framebuffer, int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Render: output size must be positive");
        return;
    }
    m_hasOutput = true;
    m_outputFramebuffer = framebuffer;
    m_outputWidth = width;
    m_outputHeight = height;
    m_engine.SetScreenSize(width, height);
}

void Renderer::RegisterTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return;
    m_textures[texture->Name()] = std::move(texture);
}

std::shared_ptr<Texture> Renderer::FindTexture(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

void Renderer::Update() {
    const float dt = m_engine.Time().DeltaTime();
    std::vector<ParticleSystem*> systems;
    int alive = 0;
    for (Scene* scene : m_engine.Scenes().LoadedScenes())
        for (const auto& object : scene->Objects()) {
            if (!object->ActiveInHierarchy() || object->IsDestroyPending()) continue;
            for (ParticleSystem* ps : object->GetComponents<ParticleSystem>())
                if (ps->Enabled()) {
                    systems.push_back(ps);
                    alive += ps->ParticleCount();
                }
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

namespace {

struct CameraFrame {
    Camera* camera;
    Matrix4x4 view;
    Matrix4x4 proj;
    Matrix4x4 viewProj;
    Vector3 position;
    Vector3 forward, right, up;
    float tanHalf;
    float aspect;
};

void SetModelAttribute(const Matrix4x4& model) {
    for (int c = 0; c < 4; ++c)
        glVertexAttrib4fv(4 + c, &model.m[c * 4]);
}

void BindInstanceAttributes(GLuint buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                              reinterpret_cast<void*>(c * 4 * sizeof(float)));
        glVertexAttribDivisor(4 + c, 1);
    }
}

void UnbindInstanceAttributes() {
    for (int c = 0; c < 4; ++c) {
        glVertexAttribDivisor(4 + c, 0);
        glDisableVertexAttribArray(4 + c);
    }
}

} // namespace

int Renderer::Gpu::DrawRun(const FrameLists& lists, const std::vector<int>& order, size_t first, size_t run,
                           std::vector<float>& instanceData) {
    const FrameLists::Item& item = lists.items[order[first]];
    const int indexCount = item.mesh->UploadedIndexCount();
    if (run > 1) {
        instanceData.resize(run * 16);
        for (size_t k = 0; k < run; ++k)
            std::memcpy(&instanceData[k * 16], lists.items[order[first + k]].model.m, 16 * sizeof(float));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData.size() * sizeof(float)), instanceData.data(),
                     GL_STREAM_DRAW);
        BindInstanceAttributes(instanceVbo);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(run));
        UnbindInstanceAttributes();
    } else {
        SetModelAttribute(item.model);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    }
    return indexCount;
}

void Renderer::DrawScene() {
    m_stats = {};
    if (!m_gpu || m_gpu->context != GpuContext::Current()) {
        m_gpu.reset();
        m_gpu = std::make_unique<Gpu>();
    }
    Gpu& gpu = *m_gpu;

    // Gather what the scenes hold, once for every camera.
    FrameLists lists;
    Light* firstDirectional = nullptr;
    for (Scene* scene : m_engine.Scenes().LoadedScenes())
        for (const auto& object : scene->Objects()) {
            if (!object->ActiveInHierarchy() || object->IsDestroyPending()) continue;
            for (const auto& component : object->Components()) {
                Component* c = component.get();
                if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
                    if (!r->Enabled() || !r->GetMesh() || !r->GetMaterial()) continue;
                    Mesh* mesh = r->GetMesh().get();
                    Material* material = r->GetMaterial().get();
                    Texture* texture = material->MainTexture().get();
                    if (!texture && !material->TextureName().empty())
                        texture = FindTexture(material->TextureName()).get();
                    const Matrix4x4 model = object->GetTransform().LocalToWorldMatrix();
                    const Vector3 localCenter = (mesh->BoundsMin() + mesh->BoundsMax()) * 0.5f;
                    const float radius =
                        (mesh->BoundsMax() - mesh->BoundsMin()).Magnitude() * 0.5f * MaxScale(model);
                    lists.items.push_back(
                        {mesh, material, texture, model, model.MultiplyPoint3x4(localCenter), radius,
                         1u << (object->Layer() & 31), r->CastShadows(), r->ReceiveShadows()});
                } else if (auto* cam = dynamic_cast<Camera*>(c)) {
                    if (cam->Enabled()) lists.cameras.push_back(cam);
                } else if (auto* light = dynamic_cast<Light*>(c)) {
                    if (!light->Enabled()) continue;
                    if (light->Type() == LightType::Point) {
                        lists.pointLights.push_back(light);
                    } else if (!firstDirectional) {
                        firstDirectional = light;
                    }
                } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
                    if (ps->Enabled() && ps->ParticleCount() > 0) lists.particles.push_back(ps);
                }
            }
        }
    lists.sun = firstDirectional;
    if (Light* chosen = m_settings.sun.Get();
        chosen && chosen->Enabled() && chosen->GetObject().ActiveInHierarchy())
        lists.sun = chosen;
    std::stable_sort(lists.cameras.begin(), lists.cameras.end(),
                     [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });

    const int sceneW = std::max(1, int(std::lround(m_outputWidth * m_quality.renderScale)));
    const int sceneH = std::max(1, int(std::lround(m_outputHeight * m_quality.renderScale)));
    gpu.scene.Ensure(sceneW, sceneH, true, true, false);
    const bool wantShadows =
        lists.sun && lists.sun->Shadows() == LightShadows::Hard && m_quality.shadowMapSize > 0;
    if (wantShadows)
        gpu.shadowMap.Ensure(m_quality.shadowMapSize, m_quality.shadowMapSize, false, true, true);

    // Ambient: flat, the three colours, or the three colours of the sky.
    Color ambientSky = m_settings.ambientSkyColor, ambientEquator = m_settings.ambientEquatorColor,
          ambientGround = m_settings.ambientGroundColor;
    if (m_settings.ambientMode == AmbientMode::Flat) {
        ambientSky = ambientEquator = ambientGround = m_settings.ambientLight;
    } else if (m_settings.ambientMode == AmbientMode::Skybox) {
        const ProceduralSky& s = m_settings.skybox;
        ambientSky = Color::Lerp(s.horizonColor, s.topColor, 0.5f);
        ambientEquator = s.horizonColor;
        ambientGround = Color::Lerp(s.groundColor, s.horizonColor, 0.3f);
    }
    ambientSky = ambientSky * m_settings.ambientIntensity;
    ambientEquator = ambientEquator * m_settings.ambientIntensity;
    ambientGround = ambientGround * m_settings.ambientIntensity;
    const int fogMode = !m_settings.fog                              ? 0
                        : m_settings.fogMode == FogMode::Linear      ? 1
                        : m_settings.fogMode == FogMode::Exponential ? 2
                                                                     : 3;
    const Vector3 toSun = lists.sun ? -lists.sun->GetTransform().Forward().Normalized() : Vector3::Up;
    const Color sunColor = lists.sun ? lists.sun->GetColor() * lists.sun->Intensity() : Color::Black;

    glFrontFace(GL_CW);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.scene.fbo);
    glViewport(0, 0, sceneW, sceneH);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    float mainNear = 0.3f, mainFar = 1000.0f;
    bool mainSet = false;
    std::vector<int> visible;
    std::vector<int> casters;
    std::vector<float> instanceData;

    for (Camera* camera : lists.cameras) {
        const Rect rect = camera->PixelRect();
        const float scale = m_quality.renderScale;
        const int vx = int(std::lround(rect.x * scale)), vy = int(std::lround(rect.y * scale));
        const int vw = std::max(1, int(std::lround(rect.width * scale)));
        const int vh = std::max(1, int(std::lround(rect.height * scale)));
        CameraFrame cf;
        cf.camera = camera;
        const Transform& ct = camera->GetTransform();
        cf.position = ct.Position();
        cf.forward = ct.Forward();
        cf.right = ct.Right();
        cf.up = ct.Up();
        cf.view = camera->WorldToCameraMatrix();
        cf.proj = camera->ProjectionMatrix();
        cf.viewProj = cf.proj * cf.view;
        cf.tanHalf = std::tan(camera->FieldOfView() * 0.5f * Mathf::kDeg2Rad);
        cf.aspect = camera->Aspect();
        if (!mainSet) {
            mainNear = camera->NearClipPlane();
            mainFar = camera->FarClipPlane();
            mainSet = true;
        }
        ++m_stats.cameras;

        // Shadow map of the sun, fitted around the part of this view within the shadow distance.
        Matrix4x4 lightViewProj;
        float normalOffset = 0.0f;
        const float shadowDistance = std::min(m_quality.shadowDistance, camera->FarClipPlane());
        if (wantShadows) {
            const Vector3 center = cf.position + cf.forward * (shadowDistance * 0.5f);
            const Vector3 farCorner = cf.position + cf.forward * shadowDistance +
                                      cf.right * (shadowDistance * cf.tanHalf * cf.aspect) +
                                      cf.up * (shadowDistance * cf.tanHalf);
            const float radius = std::ceil((farCorner - center).Magnitude());
            const Quaternion lightRotation =
                Quaternion::LookRotation(-toSun, std::fabs(toSun.y) > 0.99f ? Vector3::Forward : Vector3::Up);
            const Matrix4x4 lightView = Matrix4x4::View(Vector3::Zero, lightRotation);
            Vector3 lc = lightView.MultiplyPoint3x4(center);
            // Snap to whole texels so the shadow edges do not crawl as the camera moves.
            const float texel = 2.0f * radius / float(m_quality.shadowMapSize);
            lc.x = std::floor(lc.x / texel) * texel;
            lc.y = std::floor(lc.y / texel) * texel;
            constexpr float kCasterReach = 80.0f;
            const Matrix4x4 lightProj =
                Matrix4x4::Orthographic(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                        lc.z - radius - kCasterReach, lc.z + radius);
            lightViewProj = lightProj * lightView;
            normalOffset = texel * 1.5f;

            glBindFramebuffer(GL_FRAMEBUFFER, gpu.shadowMap.fbo);
            glViewport(0, 0, gpu.shadowMap.width, gpu.shadowMap.height);
            glDepthMask(GL_TRUE);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 3.0f);
            gpu.shadow.Use();
            gpu.shadow.Set("uLightViewProj", lightViewProj);
            casters.clear();
            for (int i = 0; i < int(lists.items.size()); ++i) {
                const auto& item = lists.items[i];
                if (!item.castShadows || item.material->Kind() == ShaderKind::Transparent) continue;
                if (!(item.layerBit & camera->CullingMask())) continue;
                const Vector3 p = lightView.MultiplyPoint3x4(item.center);
                if (std::fabs(p.x - lc.x) > radius + item.radius ||
                    std::fabs(p.y - lc.y) > radius + item.radius || p.z > lc.z + radius + item.radius)
                    continue;
                casters.push_back(i);
            }
            // Depth only: casters of one mesh batch into instanced calls when their materials allow it.
            std::sort(casters.begin(), casters.end(), [&](int a, int b) {
                const auto &ia = lists.items[a], &ib = lists.items[b];
                if (ia.mesh != ib.mesh) return ia.mesh < ib.mesh;
                return ia.material->EnableInstancing() < ib.material->EnableInstancing();
            });
            for (size_t ci = 0; ci < casters.size();) {
                const auto& item = lists.items[casters[ci]];
                size_t run = 1;
                if (item.material->EnableInstancing())
                    while (ci + run < casters.size() && lists.items[casters[ci + run]].mesh == item.mesh &&
                           lists.items[casters[ci + run]].material->EnableInstancing())
                        ++run;
                m_stats.shadowCasters += int(run);
                if (!item.mesh->Bind()) {
                    ci += run;
                    continue;
                }
                gpu.DrawRun(lists, casters, ci, run, instanceData);
                ++m_stats.drawCalls;
                ci += run;
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
            glBindFramebuffer(GL_FRAMEBUFFER, gpu.scene.fbo);
        }

        glViewport(vx, vy, vw, vh);
        glScissor(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        const bool drawSky = camera->ClearFlags() == CameraClearFlags::Skybox && m_settings.useSkybox;
        switch (camera->ClearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color bg = camera->BackgroundColor();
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

        if (drawSky) {
            const ProceduralSky& s = m_settings.skybox;
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            gpu.sky.Use();
            gpu.sky.Set("uForward", cf.forward);
            gpu.sky.Set("uRight", cf.right);
            gpu.sky.Set("uUp", cf.up);
            gpu.sky.Set("uTanHalf", cf.tanHalf * cf.aspect, cf.tanHalf);
            gpu.sky.Set("uTop", s.topColor);
            gpu.sky.Set("uHorizon", s.horizonColor);
            gpu.sky.Set("uGround", s.groundColor);
            gpu.sky.Set("uSharpness", std::max(s.horizonSharpness, 0.01f));
            gpu.sky.Set("uToSun", toSun);
            gpu.sky.Set("uSunColor", s.sunColor);
            gpu.sky.Set("uSunSize", s.sunSize * Mathf::kDeg2Rad);
            gpu.sky.Set("uSunGlow", s.sunGlow);
            gpu.sky.Set("uNight", s.night ? 1 : 0);
            gpu.sky.Set("uMoonColor", s.moonColor);
            gpu.sky.Set("uMoonSize", s.moonSize * Mathf::kDeg2Rad);
            gpu.sky.Set("uStarDensity", s.starDensity);
            gpu.sky.Set("uStarBrightness", s.starBrightness);
            glBindVertexArray(gpu.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++m_stats.drawCalls;
        }

        // Surfaces.
        const Frustum frustum(cf.viewProj);
        visible.clear();
        for (int i = 0; i < int(lists.items.size()); ++i) {
            const auto& item = lists.items[i];
            if (!(item.layerBit & camera->CullingMask())) continue;
            if (!frustum.Sphere(item.center, item.radius)) {
                ++m_stats.culled;
                continue;
            }
            visible.push_back(i);
        }
        // Opaque first, grouped by material and mesh so instancing can batch; then transparent far to near.
        auto isTransparent = [&](int i) {
            return lists.items[i].material->Kind() == ShaderKind::Transparent;
        };
        auto split =
            std::stable_partition(visible.begin(), visible.end(), [&](int i) { return !isTransparent(i); });
        std::sort(visible.begin(), split, [&](int a, int b) {
            const auto &ia = lists.items[a], &ib = lists.items[b];
            if (ia.material != ib.material) return ia.material < ib.material;
            return ia.mesh < ib.mesh;
        });
        std::sort(split, visible.end(), [&](int a, int b) {
            return (lists.items[a].center - cf.position).SqrMagnitude() >
                   (lists.items[b].center - cf.position).SqrMagnitude();
        });

        // Point lights nearest the camera first.
        std::vector<Light*> points = lists.pointLights;
        std::sort(points.begin(), points.end(), [&](Light* a, Light* b) {
            return (a->GetTransform().Position() - cf.position).SqrMagnitude() <
                   (b->GetTransform().Position() - cf.position).SqrMagnitude();
        });
        const int pointCount = std::min<int>(int(points.size()), kMaxPointLights);
        float pointPos[kMaxPointLights * 4] = {};
        float pointColor[kMaxPointLights * 3] = {};
        for (int i = 0; i < pointCount; ++i) {
            const Vector3 p = points[i]->GetTransform().Position();
            const Color c = points[i]->GetColor() * points[i]->Intensity();
            pointPos[i * 4 + 0] = p.x, pointPos[i * 4 + 1] = p.y, pointPos[i * 4 + 2] = p.z;
            pointPos[i * 4 + 3] = points[i]->Range();
            pointColor[i * 3 + 0] = c.r, pointColor[i * 3 + 1] = c.g, pointColor[i * 3 + 2] = c.b;
        }

        GlProgram& sp = gpu.surface;
        sp.Use();
        sp.Set("uViewProj", cf.viewProj);
        sp.Set("uLightViewProj", lightViewProj);
        sp.Set("uNormalOffset", normalOffset);
        sp.Set("uCameraPos", cf.position);
        sp.Set("uAmbientSky", ambientSky);
        sp.Set("uAmbientEquator", ambientEquator);
        sp.Set("uAmbientGround", ambientGround);
        sp.Set("uToSun", toSun);
        sp.Set("uSunColor", sunColor);
        sp.Set("uShadowStrength", lists.sun ? lists.sun->ShadowStrength() : 0.0f);
        sp.Set("uShadowDistance", shadowDistance);
        sp.Set("uMainTex", kUnitMain);
        sp.Set("uShadowMap", kUnitShadow);
        sp.Set("uPointCount", pointCount);
        glUniform4fv(sp.U("uPointPosRange"), kMaxPointLights, pointPos);
        glUniform3fv(sp.U("uPointColor"), kMaxPointLights, pointColor);
        sp.Set("uFogMode", fogMode);
        glUniform3f(sp.U("uFogParams"), m_settings.fogStartDistance, m_settings.fogEndDistance,
                    m_settings.fogDensity);
        sp.Set("uFogColor", m_settings.fogColor);
        // A shadow sampler must always see a depth texture with compare mode; ours is bound even when unused.
        glActiveTexture(GL_TEXTURE0 + kUnitShadow);
        glBindTexture(GL_TEXTURE_2D, gpu.shadowMap.depth);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);

        const Material* boundMaterial = nullptr;
        const Texture* boundTexture = nullptr;
        bool blending = false;
        int boundShadows = -1;
        for (size_t vi = 0; vi < visible.size();) {
            const auto& item = lists.items[visible[vi]];
            const bool transparent = isTransparent(visible[vi]);
            if (transparent != blending) {
                blending = transparent;
                if (blending) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    glDepthMask(GL_FALSE);
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
            }
            if (item.material != boundMaterial || item.texture != boundTexture) {
                boundMaterial = item.material;
                boundTexture = item.texture;
                sp.Set4("uColor", item.material->MainColor());
                sp.Set("uEmission", item.material->EmissionColor());
                sp.Set("uLit", item.material->Kind() == ShaderKind::Unlit ? 0 : 1);
                sp.Set("uTexScale", item.material->TextureScale());
                if (item.texture) {
                    item.texture->Bind(kUnitMain);
                } else {
                    glActiveTexture(GL_TEXTURE0 + kUnitMain);
                    glBindTexture(GL_TEXTURE_2D, gpu.white);
                }
            }
            if (!item.mesh->Bind()) {
                ++vi;
                continue;
            }
            // Shadows only on receivers.
            const int shadows = wantShadows && item.receiveShadows ? 1 : 0;
            if (shadows != boundShadows) {
                boundShadows = shadows;
                sp.Set("uShadows", shadows);
            }
            // A run of the same mesh and material draws as one instanced call when the material allows.
            size_t run = 1;
            if (item.material->EnableInstancing() && !transparent)
                while (vi + run < visible.size() && lists.items[visible[vi + run]].mesh == item.mesh &&
                       lists.items[visible[vi + run]].material == item.material &&
                       lists.items[visible[vi + run]].texture == item.texture)
                    ++run;
            const int indexCount = gpu.DrawRun(lists, visible, vi, run, instanceData);
            ++m_stats.drawCalls;
            m_stats.triangles += int(run) * indexCount / 3;
            vi += run;
        }

        // Particles: alpha-blended systems, then additive ones, as camera-facing quads.
        if (!lists.particles.empty()) {
            int total = 0;
            for (ParticleSystem* ps : lists.particles)
                total += ps->ParticleCount();
            if (total > gpu.particleCapacity) {
                gpu.particleCapacity = std::max(total, gpu.particleCapacity * 2);
                glBindVertexArray(gpu.particleVao);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.particleIbo);
                QuadIndices::Upload(gpu.particleCapacity);
                glBindBuffer(GL_ARRAY_BUFFER, gpu.particleVbo);
                const GLsizei stride = kParticleFloats * sizeof(float);
                glEnableVertexAttribArray(0);
                glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
                glEnableVertexAttribArray(2);
                glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(3 * sizeof(float)));
                glEnableVertexAttribArray(3);
                glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(5 * sizeof(float)));
            }
            GlProgram& pp = gpu.particle;
            pp.Use();
            pp.Set("uViewProj", cf.viewProj);
            pp.Set("uCameraPos", cf.position);
            pp.Set("uFogMode", fogMode);
            glUniform3f(pp.U("uFogParams"), m_settings.fogStartDistance, m_settings.fogEndDistance,
                        m_settings.fogDensity);
            pp.Set("uFogColor", m_settings.fogColor);
            // Smoke and dust take the scene's light, so they do not glow at night.
            const Color particleLight = ambientEquator + sunColor * 0.6f;
            glUniform3f(pp.U("uLight"), std::min(particleLight.r, 1.0f), std::min(particleLight.g, 1.0f),
                        std::min(particleLight.b, 1.0f));
            glBindVertexArray(gpu.particleVao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.particleVbo);
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            std::vector<const ParticleSystem::Particle*> order;
            for (int pass = 0; pass < 2; ++pass) {
                const ParticleBlend blend = pass == 0 ? ParticleBlend::Alpha : ParticleBlend::Additive;
                for (ParticleSystem* ps : lists.particles) {
                    if (ps->Main().blend != blend) continue;
                    order.clear();
                    for (const auto& p : ps->Particles())
                        order.push_back(&p);
                    if (blend == ParticleBlend::Alpha)
                        std::sort(order.begin(), order.end(), [&](auto* a, auto* b) {
                            return (a->position - cf.position).SqrMagnitude() >
                                   (b->position - cf.position).SqrMagnitude();
                        });
                    auto& v = gpu.scratch;
                    v.resize(order.size() * 4 * kParticleFloats);
                    size_t o = 0;
                    for (const auto* p : order) {
                        const float half = ps->SizeOf(*p) * 0.5f;
                        const Color c = ps->ColorOf(*p);
                        const Vector3 r = cf.right * half, u = cf.up * half;
                        const Vector3 corners[4] = {p->position - r - u, p->position - r + u,
                                                    p->position + r + u, p->position + r - u};
                        const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                        for (int k = 0; k < 4; ++k) {
                            float* f = &v[o];
                            f[0] = corners[k].x, f[1] = corners[k].y, f[2] = corners[k].z;
                            f[3] = uvs[k][0], f[4] = uvs[k][1];
                            f[5] = c.r, f[6] = c.g, f[7] = c.b, f[8] = c.a;
                            o += kParticleFloats;
                        }
                    }
                    if (order.empty()) continue;
                    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(),
                                 GL_STREAM_DRAW);
                    if (blend == ParticleBlend::Alpha) {
                        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    } else {
                        glBlendFunc(GL_ONE, GL_ONE);
                    }
                    pp.Set("uAdditive", blend == ParticleBlend::Additive ? 1 : 0);
                    glDrawElements(GL_TRIANGLES, GLsizei(order.size() * 6), GL_UNSIGNED_INT, nullptr);
                    ++m_stats.drawCalls;
                    m_stats.particles += int(order.size());
                }
            }
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    // Post: bright pass at quarter size, blurred twice, added back; then the colour table.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(gpu.emptyVao);
    const bool bloom = m_post.enabled && m_post.bloom && m_quality.bloom && m_post.bloomIntensity > 0.0f;
    if (bloom) {
        const int bw = std::max(1, sceneW / 4), bh = std::max(1, sceneH / 4);
        gpu.bloomA.Ensure(bw, bh, true, false, false);
        gpu.bloomB.Ensure(bw, bh, true, false, false);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.bloomA.fbo);
        glViewport(0, 0, bw, bh);
        gpu.bright.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, gpu.scene.color);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, gpu.scene.depth);
        gpu.bright.Set("uScene", 0);
        gpu.bright.Set("uDepth", 1);
        gpu.bright.Set("uTexel", 1.0f / sceneW, 1.0f / sceneH);
        gpu.bright.Set("uThreshold", m_post.bloomThreshold);
        gpu.bright.Set("uDepthAttenuation", Mathf::Clamp01(m_post.bloomDepthAttenuation));
        gpu.bright.Set("uClip", mainNear, mainFar);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        gpu.blur.Use();
        gpu.blur.Set("uSource", 0);
        glActiveTexture(GL_TEXTURE0);
        for (int i = 0; i < 2; ++i) {
            glBindFramebuffer(GL_FRAMEBUFFER, gpu.bloomB.fbo);
            glBindTexture(GL_TEXTURE_2D, gpu.bloomA.color);
            gpu.blur.Set("uStep", (1.0f + i) / bw, 0.0f);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glBindFramebuffer(GL_FRAMEBUFFER, gpu.bloomA.fbo);
            glBindTexture(GL_TEXTURE_2D, gpu.bloomB.color);
            gpu.blur.Set("uStep", 0.0f, (1.0f + i) / bh);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        m_stats.drawCalls += 5;
    }
    const bool useLut = m_post.enabled && m_post.colorGrading;
    if (useLut) gpu.EnsureLut(m_post);
    glBindFramebuffer(GL_FRAMEBUFFER, m_outputFramebuffer);
    glViewport(0, 0, m_outputWidth, m_outputHeight);
    gpu.composite.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.scene.color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom ? gpu.bloomA.color : gpu.black);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, useLut ? gpu.lut : gpu.black);
    gpu.composite.Set("uScene", 0);
    gpu.composite.Set("uBloom", 1);
    gpu.composite.Set("uLut", 2);
    gpu.composite.Set("uBloomIntensity", bloom ? m_post.bloomIntensity : 0.0f);
    gpu.composite.Set("uLutSize", float(kLutSize));
    gpu.composite.Set("uUseLut", useLut ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_stats.drawCalls;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}
