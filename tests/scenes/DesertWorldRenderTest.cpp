#include "EngineFixture.h"

#include "core/GameData.h"
#include "level/BoneFire.h"
#include "level/GamePlayHandler.h"
#include "level/EnvironmentHandler.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "player/ItemHolder.h"
#include "player/PlayerLook.h"
#include "scenes/GamePlayScene.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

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
    ~DesertWorldRender() override { EnvironmentHandler::UseDayLight = true; }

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
    /// Level `level` with the player 4.5 units south of the camp's fire, looking at it; then the fire
    /// lit with the bird in hand. The luma of the frame before and after.
    std::pair<float, float> LightTheFire(int level, const std::string& name) {
        Start(level);
        SceneObject& player = *engine.Find("Player");
        const Vector3 fire = engine.Find("Story/BoneFire")->GetTransform().Position();
        player.GetTransform().SetPosition(fire + Vector3(0.0f, 1.0f, -4.5f));
        player.GetTransform().SetRotation(Quaternion::Identity);
        PlayerLook::Resync(player);
        engine.Subsystems().Get<PhysicsWorld>().SyncTransforms();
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
