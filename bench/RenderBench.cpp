// Frame time of a test scene (terrain, a few hundred boxes, trees, a shadow-casting sun, fog, sky,
// a fire) rendered offscreen at 1280x720 for each quality level.
//
// WICKMAW_RENDER_SHOT=dir also writes the scene at each level to dir/render-bench-<level>.png.

#include "content/MeshFactory.h"
#include "content/SurfaceTextures.h"
#include "platform/math/RandomStream.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/services/StandardSubsystems.h"

#include "RenderBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Times frames of one generated scene in two benchmarks. BuildScene fills the scene and the
// renderer's settings from a fixed seed, and TerrainHeight supplies both the ground mesh and the
// height of what stands on it. BM_RenderFrame runs the scene for two simulated seconds, then times
// drawing alone at a quality level; BM_RenderLampFrame moves the camera to the fire and times the
// cost of its shadows. Both create the GL context before the engine, so the engine is destroyed
// while the context still exists, and both draw one untimed frame before measuring.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kTerrainSamples = 129;
constexpr float kTerrainCell = 1.5f;
// Centres the terrain on the origin: 128 cells of 1.5 units are 192 across, so the first sample
// lies at -96 and the last at +96. The ranges used to scatter boxes and trees stay inside that
// square.
constexpr float kTerrainOffset = -(kTerrainSamples - 1) * kTerrainCell * 0.5f;

// The one source of ground height. The three waves add up to at most 1.6 + 0.7 + 0.25 = 2.55 units
// above or below zero. A change here moves the mesh and everything placed on it together.
float TerrainHeight(float x, float z) {
    return 1.6f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.7f * std::sin(x * 0.13f + z * 0.09f) +
           0.25f * std::sin(x * 0.4f) * std::sin(z * 0.35f);
}

void BuildScene(Scene& scene, Renderer& renderer) {
    // A fixed seed gives every quality level and every run the same layout. The draws form one
    // sequence, so an extra Range call among the boxes also shifts every tree after them.
    RandomStream random(7);

    RenderSettings& rs = renderer.Settings();
    rs.skybox = ProceduralSky::Day();
    rs.skybox.horizonColor = {0.74f, 0.78f, 0.80f, 1};
    rs.ambientMode = AmbientMode::Skybox;
    rs.ambientIntensity = 0.8f;
    rs.fog = true;
    rs.fogMode = FogMode::ExponentialSquared;
    rs.fogDensity = 0.011f;
    // Fog fades to the colour of the sky's horizon, so distant ground melts into the sky without a
    // visible edge. The night and dusk pictures keep the same pairing.
    rs.fogColor = rs.skybox.horizonColor;

    SceneObject& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetPosition({0.0f, TerrainHeight(0, -30) + 2.6f, -30.0f});
    camera.GetTransform().SetEulerAngles({8.0f, 12.0f, 0.0f});
    Camera& cam = camera.AddComponent<Camera>();
    cam.SetFieldOfView(60.0f);
    // The farthest terrain corner is about 158 units from the camera (96 across, 126 ahead), so a
    // far plane at 400 cuts nothing off.
    cam.SetFarClipPlane(400.0f);

    SceneObject& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().SetEulerAngles({38.0f, -35.0f, 0.0f});
    Light& sun = sunObject.AddComponent<Light>(LightType::Directional);
    sun.SetColor({1.0f, 0.93f, 0.80f, 1});
    sun.SetIntensity(0.95f);
    sun.SetShadows(LightShadows::Hard);
    sun.SetShadowStrength(0.85f);
    // BM_RenderFrame gets the sun back through this setting when it relights the scene for its
    // extra pictures.
    rs.sun = &sun;

    // Terrain.
    std::vector<float> heights(size_t(kTerrainSamples) * kTerrainSamples);
    // Rows run along z, so the index is z * 129 + x. Heights are sampled at world positions:
    // sample (64, 64) is at -96 + 64 * 1.5 = 0, the world origin. The terrain object must be moved
    // by the same offset, or boxes and trees would no longer meet the ground.
    for (int z = 0; z < kTerrainSamples; ++z)
        for (int x = 0; x < kTerrainSamples; ++x)
            heights[size_t(z) * kTerrainSamples + x] =
                TerrainHeight(kTerrainOffset + x * kTerrainCell, kTerrainOffset + z * kTerrainCell);
    auto grass = std::make_shared<Material>("Standard", Color{0.42f, 0.52f, 0.28f, 1});
    grass->SetMainTexture(SurfaceTextures::Make(Surface::Sand, 3, 64).albedo);
    grass->SetTextureScale(0.25f);
    SceneObject& terrain = scene.CreateObject("Terrain");
    terrain.GetTransform().SetPosition({kTerrainOffset, 0.0f, kTerrainOffset});
    terrain.AddComponent<MeshRenderer>(
        MeshFactory::Heightfield(heights, kTerrainSamples, kTerrainSamples, kTerrainCell), grass);

    // A few hundred crates and rocks, instanced.
    auto box = MeshFactory::Box();
    auto crate = std::make_shared<Material>("Standard", Color{0.62f, 0.46f, 0.30f, 1});
    crate->SetMainTexture(SurfaceTextures::Make(Surface::Planks, 5, 64).albedo);
    // Instancing needs a shared mesh and material, which is why all 320 boxes use one mesh and two
    // materials. The i % 3 test gives 107 rocks and 213 crates.
    crate->SetEnableInstancing(true);
    auto rock = std::make_shared<Material>("Standard", Color{0.55f, 0.55f, 0.53f, 1});
    rock->SetEnableInstancing(true);
    for (int i = 0; i < 320; ++i) {
        const float x = random.Range(-80.0f, 80.0f), z = random.Range(-25.0f, 90.0f);
        const float s = random.Range(0.5f, 1.8f);
        SceneObject& o = scene.CreateObject("Box");
        o.GetTransform().SetPosition({x, TerrainHeight(x, z) + s * 0.45f, z});
        o.GetTransform().SetEulerAngles({0.0f, random.Range(0.0f, 90.0f), 0.0f});
        o.GetTransform().SetLocalScale({s, s * random.Range(0.6f, 1.2f), s});
        o.AddComponent<MeshRenderer>(box, i % 3 == 0 ? rock : crate);
    }

    // Trees: trunk and two cones.
    auto trunk = MeshFactory::Cylinder(0.18f, 2.0f, 10);
    auto cone = MeshFactory::Cone(1.2f, 2.6f, 14);
    auto bark = std::make_shared<Material>("Standard", Color{0.33f, 0.24f, 0.17f, 1});
    bark->SetEnableInstancing(true);
    auto leaves = std::make_shared<Material>("Standard", Color{0.20f, 0.36f, 0.18f, 1});
    leaves->SetEnableInstancing(true);
    for (int i = 0; i < 60; ++i) {
        const float x = random.Range(-90.0f, 90.0f), z = random.Range(-10.0f, 95.0f);
        const float y = TerrainHeight(x, z);
        const float s = random.Range(0.8f, 1.5f);
        SceneObject& tree = scene.CreateObject("Tree");
        tree.GetTransform().SetPosition({x, y, z});
        tree.GetTransform().SetLocalScale({s, s, s});
        // Trunk and leaves are children of the tree, so their local offsets and sizes are
        // multiplied by its scale s. The 60 trees add 180 mesh renderers.
        SceneObject& t = scene.CreateObject("Trunk", &tree.GetTransform());
        t.GetTransform().SetLocalPosition({0, 1.0f, 0});
        t.AddComponent<MeshRenderer>(trunk, bark);
        for (int k = 0; k < 2; ++k) {
            SceneObject& c = scene.CreateObject("Leaves", &tree.GetTransform());
            // The second cone (k = 1) sits at 2.6 + 1.1 = 3.7 with scale 0.7. In a tree with s =
            // 1.5 that is 5.55 units above the ground.
            c.GetTransform().SetLocalPosition({0, 2.6f + k * 1.1f, 0});
            c.GetTransform().SetLocalScale(Vector3::One * (1.0f - k * 0.3f));
            c.AddComponent<MeshRenderer>(cone, leaves);
        }
    }

    // A camp fire with an ember glow and smoke.
    const Vector3 firePos{3.0f, TerrainHeight(3, -18) + 0.1f, -18.0f};
    auto ember = std::make_shared<Material>("Standard", Color{0.2f, 0.1f, 0.05f, 1});
    ember->SetEmissionColor({1.0f, 0.45f, 0.1f, 1});
    // BM_RenderLampFrame looks this object up by name to move it, so the two names have to match.
    SceneObject& logs = scene.CreateObject("FireLogs");
    logs.GetTransform().SetPosition(firePos);
    logs.GetTransform().SetLocalScale({0.9f, 0.25f, 0.9f});
    logs.AddComponent<MeshRenderer>(box, ember);
    SceneObject& fireLight = scene.CreateObject("FireLight");
    fireLight.GetTransform().SetPosition(firePos + Vector3{0, 1.0f, 0});
    Light& point = fireLight.AddComponent<Light>(LightType::Point);
    point.SetColor({1.0f, 0.55f, 0.2f, 1});
    point.SetIntensity(1.5f);
    point.SetRange(8.0f);
    point.SetShadows(LightShadows::Hard);
    SceneObject& fire = scene.CreateObject("Fire");
    fire.GetTransform().SetPosition(firePos + Vector3{0, 0.2f, 0});
    // Tips the emitter from the z axis to straight up, so that flames rise; the smoke is turned
    // likewise.
    fire.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    ParticleSystem& flames = fire.AddComponent<ParticleSystem>();
    auto& f = flames.Main();
    // At 90 particles a second living 0.65 s on average, about 58 flames are alive once the fire
    // has settled.
    f.emissionRate = 90.0f;
    f.startLifetimeMin = 0.4f, f.startLifetimeMax = 0.9f;
    f.startSpeedMin = 1.0f, f.startSpeedMax = 2.2f;
    f.startSizeMin = 0.3f, f.startSizeMax = 0.6f;
    f.sizeAtEnd = 0.3f;
    f.coneAngle = 12.0f;
    f.shapeRadius = 0.25f;
    f.startColor = {1.0f, 0.6f, 0.2f, 1.0f};
    f.endColor = {0.8f, 0.15f, 0.02f, 0.0f};
    f.blend = ParticleBlend::Additive;
    SceneObject& smokeObject = scene.CreateObject("Smoke");
    smokeObject.GetTransform().SetPosition(firePos + Vector3{0, 1.0f, 0});
    smokeObject.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    ParticleSystem& smoke = smokeObject.AddComponent<ParticleSystem>();
    auto& m = smoke.Main();
    // Smoke lives at least 2.5 s, longer than the 2 s warm-up, so none has expired by then and
    // about 14 * 2 = 28 puffs are in the timed frames.
    m.emissionRate = 14.0f;
    m.startLifetimeMin = 2.5f, m.startLifetimeMax = 4.0f;
    m.startSpeedMin = 0.6f, m.startSpeedMax = 1.1f;
    m.startSizeMin = 0.6f, m.startSizeMax = 1.0f;
    m.sizeAtEnd = 3.0f;
    m.coneAngle = 15.0f;
    m.startColor = {0.35f, 0.35f, 0.35f, 0.45f};
    m.endColor = {0.6f, 0.6f, 0.6f, 0.0f};
}

void BM_RenderFrame(benchmark::State& state) {
    const auto level = static_cast<QualityLevel>(state.range(0));
    auto context = RenderBenchSupport::CreateContext(state, kWidth, kHeight);
    if (!context) return;
    // A fixed step makes the 120 warm-up steps exactly two simulated seconds on any machine,
    // however long they really take.
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    AddStandardSubsystems(engine);
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    renderer.SetQuality(level);
    renderer.SetOutput(context->Framebuffer(), kWidth, kHeight);
    engine.Scenes().Register("bench", [&](Scene& s) { BuildScene(s, renderer); });
    engine.Scenes().LoadScene("bench");
    // Two seconds of frames so the fire and smoke are going.
    renderer.ClearOutput();
    for (int i = 0; i < 120; ++i)
        engine.Step();
    // The warm-up ran with the output cleared, so it has to be set again before anything can be
    // drawn into the context. The frame that follows keeps first-use work out of the timing and is
    // also the one saved as a picture.
    renderer.SetOutput(context->Framebuffer(), kWidth, kHeight);
    renderer.RenderFrame();
    context->Finish();
    if (const char* dir = std::getenv("WICKMAW_RENDER_SHOT")) {
        context->WritePng(std::string(dir) + "/render-bench-" + RenderBenchSupport::QualityName(level) +
                          ".png");
        if (level == QualityLevel::High) {
            // The same place at night: moon light, stars, dark fog, the fire carrying the frame.
            const RenderSettings day = renderer.Settings();
            // A reference, so edits reach the renderer directly, while `day` is a copy to go back
            // to. Assigning `day` back restores the settings but not the sun's own angle, colour
            // and intensity, which live in the Light and its transform.
            RenderSettings& rs = renderer.Settings();
            Light* sun = rs.sun.Get();
            const Vector3 sunEuler = sun->GetTransform().EulerAngles();
            rs.skybox = ProceduralSky::Night();
            rs.ambientIntensity = 0.6f;
            rs.fogColor = rs.skybox.horizonColor;
            rs.fogDensity = 0.02f;
            sun->GetTransform().SetEulerAngles({25.0f, 160.0f, 0.0f});
            sun->SetColor({0.55f, 0.62f, 0.85f, 1});
            sun->SetIntensity(0.22f);
            renderer.RenderFrame();
            context->WritePng(std::string(dir) + "/render-bench-night.png");
            // Late afternoon with the sun in view: the disc, its glow and bloom, long shadows.
            rs = day;
            rs.skybox.horizonColor = {0.95f, 0.78f, 0.60f, 1};
            rs.skybox.topColor = {0.30f, 0.45f, 0.75f, 1};
            rs.fogColor = rs.skybox.horizonColor;
            // A light heading of 196 degrees puts the sun's disc at 196 - 180 = 16, only 4 degrees
            // from the camera's heading of 12. It stands 9 degrees above the horizon while the
            // camera looks 8 down, so it is 17 degrees above the middle of the picture.
            sun->GetTransform().SetEulerAngles({9.0f, 196.0f, 0.0f});
            sun->SetColor({1.0f, 0.80f, 0.55f, 1});
            sun->SetIntensity(0.9f);
            renderer.RenderFrame();
            context->WritePng(std::string(dir) + "/render-bench-dusk.png");
            rs = day;
            // Without this the timed frames would be lit differently whenever pictures are asked
            // for. The colour and intensity repeat the values in BuildScene and must change with
            // them.
            sun->GetTransform().SetEulerAngles(sunEuler);
            sun->SetColor({1.0f, 0.93f, 0.80f, 1});
            sun->SetIntensity(0.95f);
        }
    }

    // Calls RenderFrame and not Step, so scene updates stay out of the timing. Finish waits for
    // the GPU; without it the loop would measure little more than handing over commands.
    for (auto _ : state) {
        renderer.RenderFrame();
        context->Finish();
    }
    // These counters describe the last frame drawn; they are not sums or averages over the run.
    const RenderStats& stats = renderer.LastStats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["tris"] = stats.triangles;
    state.counters["casters"] = stats.shadowCasters;
    state.counters["culled"] = stats.culled;
    state.counters["particles"] = stats.particles;
    state.SetLabel(std::string(RenderBenchSupport::QualityName(level)) + " on " + context->RendererName());
}

/// Medium quality, the camera 4 m from the fire: its light without a shadow (0), with its shadow faces
/// kept from frame to frame (1), and drawn again every frame as the logs move (2).
void BM_RenderLampFrame(benchmark::State& state) {
    const int mode = int(state.range(0));
    auto context = RenderBenchSupport::CreateContext(state, kWidth, kHeight);
    if (!context) return;
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    AddStandardSubsystems(engine);
    Renderer& renderer = engine.Subsystems().Get<Renderer>();
    QualitySettings quality = QualitySettings::For(QualityLevel::Medium);
    // Changes only this local copy of the medium preset, so modes 1 and 2 keep its own number of
    // shadowed point lights.
    if (mode == 0) quality.pointShadowLights = 0;
    renderer.SetQualitySettings(quality);
    renderer.SetOutput(context->Framebuffer(), kWidth, kHeight);
    engine.Scenes().Register("bench", [&](Scene& s) { BuildScene(s, renderer); });
    engine.Scenes().LoadScene("bench");
    // One step is enough to have the objects in place for the lookups below, and leaves hardly any
    // particles to blur the comparison: 90 / 60 is 1.5 flames.
    engine.Step();
    // Repeats the fire position from BuildScene; the two must stay equal, or the camera aims
    // beside the fire and the first move of the logs is a jump.
    const Vector3 firePos{3.0f, TerrainHeight(3, -18) + 0.1f, -18.0f};
    engine.FindObjectOfType<Camera>()->GetTransform().SetPosition(firePos + Vector3{-2.0f, 1.7f, -3.5f});
    engine.FindObjectOfType<Camera>()->GetTransform().LookAt(firePos);
    Transform& logs = engine.Find("FireLogs")->GetTransform();
    renderer.RenderFrame(); // builds the programs and the first faces
    context->Finish();
    int frame = 0;
    for (auto _ : state) {
        // The offset goes 0.001, 0, 0.001, 0, so the logs never stand still between two frames and
        // kept shadow faces cannot be reused. A millimetre leaves the picture practically the same
        // as in mode 1.
        if (mode == 2) logs.SetPosition(firePos + Vector3{0.001f * float(++frame % 2), 0, 0});
        renderer.RenderFrame();
        context->Finish();
    }
    state.counters["lampShadows"] = renderer.LastStats().pointShadows;
    state.counters["lampCasters"] = renderer.LastStats().pointShadowCasters;
    state.SetLabel(std::string("medium on ") + context->RendererName());
}

} // namespace

// Real time is reported because waiting for the GPU in Finish may use hardly any CPU time.
BENCHMARK(BM_RenderLampFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_RenderFrame)
    ->Arg(int(QualityLevel::Low))
    ->Arg(int(QualityLevel::Medium))
    ->Arg(int(QualityLevel::High))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
