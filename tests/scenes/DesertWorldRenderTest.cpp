#include "EngineFixture.h"

#include "core/GameData.h"
#include "level/EnvironmentHandler.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/SceneObject.h"
#include "scenes/GamePlayScene.h"

#include <cstdlib>
#include <filesystem>
#include <string>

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
        engine.Assets().Get<GameData>().SelectedLevel = level;
        engine.Scenes().LoadScene("GamePlay");
        Step();
        SceneObject* props = engine.Find("Level" + std::to_string(level) + "/Props");
        EXPECT_NE(props, nullptr);
        if (props) props->SetActive(true);
        StepSeconds(1.2);
        const std::string path = (shots / name).string();
        EXPECT_TRUE(Screenshot::Capture(engine, path, 1280, 720)) << path;
        const std::vector<uint8_t> pixels = context->ReadPixels();
        double sum = 0.0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            sum += (0.2126 * pixels[i] + 0.7152 * pixels[i + 1] + 0.0722 * pixels[i + 2]) / 255.0;
        return float(sum / (pixels.size() / 4));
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
