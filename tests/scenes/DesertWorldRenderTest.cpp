#include "EngineFixture.h"

#include "core/GameData.h"
#include "level/BoneFire.h"
#include "level/EnvironmentHandler.h"
#include "level/GamePlayHandler.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/SceneObject.h"
#include "player/ItemHolder.h"
#include "player/PlayerLook.h"
#include "scenes/GamePlayScene.h"
#include "scenes/desert/DesertTerrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {
// The gameplay scene from a level's spawn point with that level's props switched on, kept as a
// screenshot (in WICKMAW_RENDER_DUMP when set).
class DesertWorldRender : public EngineFixture {
protected:
    void SetUp() override {
        context = OffscreenContext::Create(320, 180);
        if (!context) GTEST_SKIP() << "no EGL / GLES 3 context on this machine; GL tests skipped";
        engine.Subsystems().Get<Renderer>().SetOutput(context->Framebuffer(), 320, 180);
        engine.Scenes().Register("GamePlay", GamePlayScene::Build);
        const char* dump = std::getenv("WICKMAW_RENDER_DUMP");
        shots = dump ? std::filesystem::path(dump) : std::filesystem::path(::testing::TempDir());
    }

    /// Plays `level` past the opening fade and returns the mean luma of the 320 x 180 frame.
    float Shoot(int level, const std::string& name) {
        Start(level);
        return Capture(name);
    }
    void Start(int level) {
        engine.Assets().Get<GameData>().SelectedLevel = level;
        engine.Scenes().LoadScene("GamePlay");
        Step();
        SceneObject* props = engine.Find("Level" + std::to_string(level) + "/Props");
        EXPECT_NE(props, nullptr);
        if (props) props->SetActive(true);
        StepSeconds(1.2);
    }
    /// Keeps a 1280 x 720 screenshot and returns the mean luma of the 320 x 180 frame.
    float Capture(const std::string& name) {
        const std::string path = (shots / name).string();
        EXPECT_TRUE(Screenshot::Capture(engine, path, 1280, 720)) << path;
        const std::vector<uint8_t> pixels = context->ReadPixels();
        double sum = 0.0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            sum += (0.2126 * pixels[i] + 0.7152 * pixels[i + 1] + 0.0722 * pixels[i + 2]) / 255.0;
        return float(sum / (pixels.size() / 4));
    }
    /// Puts the player's feet at `feet` and turns the view to `target` (level when `target` is level
    /// with the eyes).
    void StandAndLook(const Vector3& feet, const Vector3& target) {
        SceneObject& player = *engine.Find("Player");
        player.GetTransform().SetPosition(feet);
        Camera* camera = player.GetComponentInChildren<Camera>();
        const Vector3 d = target - camera->GetTransform().Position();
        player.GetTransform().SetRotation(Quaternion::Euler(0.0f, std::atan2(d.x, d.z) * Mathf::kRad2Deg, 0.0f));
        const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::kRad2Deg;
        camera->GetTransform().SetLocalRotation(Quaternion::Euler(pitch, 0.0f, 0.0f));
        PlayerLook::Resync(player);
        engine.Subsystems().Get<PhysicsWorld>().SyncTransforms();
    }
    /// The ground under `p` (its height found by a ray from above).
    Vector3 Ground(Vector3 p) {
        const auto hit = engine.Subsystems().Get<PhysicsWorld>().Raycast(p + Vector3(0.0f, 50.0f, 0.0f), Vector3::Down, 100.0f);
        EXPECT_TRUE(hit.has_value());
        if (hit) p.y = hit->point.y;
        return p;
    }
    /// Statistics of the world alone: the HUD's bright buttons and subtitles off.
    void HideHud() { engine.Find("HUD")->SetActive(false); }
    Camera& PlayerCamera() { return *engine.Find("Player")->GetComponentInChildren<Camera>(); }

    /// Level `level` with the player 4.5 units south of the camp's fire, looking north; then the fire
    /// lit with the bird in hand. The luma of the frame before and after.
    std::pair<float, float> LightTheFire(int level, const std::string& name) {
        Start(level);
        const Vector3 fire = engine.Find("Story/BoneFire")->GetTransform().Position();
        StandAndLook(fire + Vector3(0.0f, 1.0f, -4.5f), fire + Vector3(0.0f, 1.0f + 1.7f, 100.0f));
        StepSeconds(0.5);
        const float cold = Capture(name + "-cold.png");
        GamePlayHandler::Instance()->itemHolder->Equip(Items::DeadBird);
        engine.Find("Story/BoneFire")->GetComponent<BoneFire>()->OnInteract();
        StepSeconds(3.0);
        EXPECT_TRUE(engine.Find("Story/BoneFire/DeadBird")->ActiveInHierarchy());
        return {cold, Capture(name + "-lit.png")};
    }

    std::unique_ptr<OffscreenContext> context;
    std::filesystem::path shots;
};
} // namespace

TEST_F(DesertWorldRender, SpawnViewsByDayAndNight) {
    const float water = Shoot(1, "desert-level1-day.png");
    const float house = Shoot(2, "desert-level2-day.png");
    const float tower = Shoot(6, "desert-level6-night.png");
    const float hut = Shoot(5, "desert-level5-night.png");
    EXPECT_GT(water, 0.35f);
    EXPECT_GT(house, 0.35f);
    EXPECT_LT(hut, water * 0.5f);
    EXPECT_GT(hut, 0.02f) << "the hut is a shape in the dark, not black";
    EXPECT_GT(tower, 0.02f);
}

TEST_F(DesertWorldRender, TheBonfireLightsUpTheCamp) {
    // Level 4's fire as it burns, and the same fire under a night level's sky, where its light tells most.
    const auto [dayCold, dayLit] = LightTheFire(4, "bonfire-level4");
    EXPECT_GT(dayLit, dayCold) << "flames and firelight add to the day";
    const auto [nightCold, nightLit] = LightTheFire(6, "bonfire-night");
    EXPECT_GT(nightLit, nightCold * 1.3f) << "the fire lights up the night";
}

namespace {
// A 320 x 180 frame read back (8-bit RGB, rows from the bottom) with block and band statistics.
// Distance along `ray` to the dunes raised by 0.3, or 1e9 when it clears them within 400 units.
float DunesAlong(const Ray& ray) {
    for (float t = 0.0f; t < 400.0f; t += 0.5f) {
        const Vector3 p = ray.origin + ray.direction * t;
        if (p.y < DesertTerrain::Height(p.x, p.z) + 0.3f) return t;
    }
    return 1e9f;
}

struct Frame {
    static constexpr int kW = 320, kH = 180;
    std::vector<uint8_t> rgba;

    /// Mean colour (0..255) of the pixels with x in [x0, x1) and y (from the top) in [y0, y1).
    std::array<double, 3> Mean(int x0, int x1, int y0, int y1) const {
        std::array<double, 3> sum{};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c) sum[size_t(c)] += rgba[(size_t(kH - 1 - y) * kW + size_t(x)) * 4 + size_t(c)];
        const double n = double((x1 - x0) * (y1 - y0));
        for (double& v : sum) v /= n;
        return sum;
    }
    static double Luma(const std::array<double, 3>& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }
    /// Centre (x, y from the top) of the brightest 16 x 16 block.
    std::pair<int, int> BrightestBlock() const {
        double best = -1.0;
        std::pair<int, int> at{0, 0};
        for (int y = 0; y + 16 <= kH; y += 8)
            for (int x = 0; x + 16 <= kW; x += 8)
                if (const double l = Luma(Mean(x, x + 16, y, y + 16)); l > best) best = l, at = {x + 8, y + 8};
        return at;
    }
};
} // namespace

TEST_F(DesertWorldRender, TheFarDesertAtNightSinksIntoTheFogColour) {
    // From a dozen units over the sand beyond the camp, out over open dunes: every pixel of the band across the horizon
    // that shows sand 100 or more units off, or the lowest sky, is the fog's colour within a few levels,
    // so far sand and sky meet without a seam. A ray through each pixel tells how far it looks: marched
    // over the dunes raised a little (so a ray that grazes a crest counts as stopped there) and cast
    // against everything solid; rays that rise are sky.
    Start(5);
    HideHud();
    const Color fog = engine.Subsystems().Get<Renderer>().Settings().fogColor;
    const double fogRgb[3] = {fog.r * 255.0, fog.g * 255.0, fog.b * 255.0};
    const PhysicsWorld& physics = engine.Subsystems().Get<PhysicsWorld>();
    // Per pixel the film grain may stray a few levels; the means of far sand and of sky may not.
    struct Tally {
        int count = 0;
        std::array<double, 3> sum{};
    } farSand, sky;
    for (const Vector3 along : {Vector3(1.0f, 0.0f, 0.0f), Vector3(0.7f, 0.0f, 0.7f), Vector3(0.0f, 0.0f, 1.0f)}) {
        const Vector3 feet = Ground(along * 35.0f) + Vector3(0.0f, 12.0f, 0.0f);
        StandAndLook(feet, feet + Vector3(0.0f, 1.7f, 0.0f) + along * 300.0f);
        StepSeconds(0.05);
        Capture("night-horizon.png");
        const Frame frame{context->ReadPixels()};
        const Camera& camera = PlayerCamera();
        for (int y = Frame::kH / 2 - 4; y < Frame::kH / 2 + 8; ++y)
            for (int x = Frame::kW / 3; x < 2 * Frame::kW / 3; x += 3) {
                if (std::abs(x - Frame::kW / 2) < 10) continue; // the crosshair
                const Ray ray = camera.ScreenPointToRay(Vector3(x + 0.5f, Frame::kH - y - 0.5f, 0.0f));
                const float distance = std::min(DunesAlong(ray), physics.Raycast(ray.origin, ray.direction, 1000.0f)
                                                                     .value_or(RaycastHit{.distance = 1e9f})
                                                                     .distance);
                if (distance < 100.0f) continue;
                Tally& tally = ray.direction.y > 0.0f ? sky : farSand;
                const auto pixel = frame.Mean(x, x + 1, y, y + 1);
                ++tally.count;
                for (int c = 0; c < 3; ++c) {
                    tally.sum[size_t(c)] += pixel[size_t(c)];
                    ASSERT_NEAR(pixel[size_t(c)], fogRgb[c], 10.0) << "pixel " << x << ", " << y << " at " << distance;
                }
            }
    }
    ASSERT_GT(farSand.count, 20) << "the view takes in the far desert";
    ASSERT_GT(sky.count, 20);
    for (const Tally* tally : {&farSand, &sky})
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(tally->sum[size_t(c)] / tally->count, fogRgb[c], 3.0) << (tally == &sky ? "sky" : "far sand");
}

TEST_F(DesertWorldRender, AtNightTheStoryLightsAreTheBrightestThingInView) {
    struct Case {
        const char* name;
        int level;
        const char* light; // the object whose light should win
    };
    for (const Case& c : {Case{"dummy-lamp", 7, "Level7/Props/DummyLamp/Lamp/LampGlow"},
                          Case{"bonfire", 6, "Story/BoneFire"}}) {
        SCOPED_TRACE(c.name);
        if (c.level == 6) LightTheFire(c.level, "brightest-bonfire");
        if (c.level == 7) Start(c.level);
        // From the north-east, the moon behind, at the light's foot.
        const Vector3 light = engine.Find(c.light)->GetTransform().Position();
        const Vector3 ground = c.level == 7 ? engine.Find("Level7/Props/DummyLamp")->GetTransform().Position() : light;
        StandAndLook(Vector3(light.x + 5.0f, ground.y + 1.0f, light.z + 5.0f), light);
        StepSeconds(0.5);
        HideHud();
        Capture(std::string("brightest-") + c.name + ".png");
        const Frame frame{context->ReadPixels()};
        const Vector3 at = PlayerCamera().WorldToScreenPoint(engine.Find(c.light)->GetTransform().Position());
        const auto [bx, by] = frame.BrightestBlock();
        // Screen points count y from the bottom.
        EXPECT_LT(std::abs(bx - int(at.x)), 40) << "brightest block at " << bx << ", light at " << at.x;
        EXPECT_LT(std::abs(by - (Frame::kH - int(at.y))), 40) << "brightest block at " << by << ", light at " << at.y;
    }
}

TEST_F(DesertWorldRender, InsideTheHutAtNightIsDarkerThanTheSandOutside) {
    // The same downward look at the floor just inside the doorway and at the sand just outside it.
    Start(5);
    HideHud();
    const Vector3 hut = engine.Find("Hut")->GetTransform().Position();
    auto floorLuma = [&](const Vector3& feet, const std::string& name) {
        StandAndLook(feet + Vector3(0.0f, 0.2f, 0.0f), feet + Vector3(-1.5f, 0.0f, 0.01f));
        StepSeconds(0.2);
        Capture(name);
        const Frame frame{context->ReadPixels()};
        return Frame::Luma(frame.Mean(Frame::kW / 3, 2 * Frame::kW / 3, Frame::kH / 2, Frame::kH - 10));
    };
    const double inside = floorLuma(hut + Vector3(0.6f, 0.1f, 0.4f), "hut-inside.png");
    const double outside = floorLuma(Ground(hut + Vector3(6.0f, 0.0f, 0.4f)), "hut-outside.png");
    EXPECT_LT(inside, outside * 0.6) << "inside " << inside << ", outside " << outside;
}
