/*
 * Brings up levels 1 to 9, each in a fresh engine entered through the Intro scene, and checks that
 * nothing logs an error and that the held item and ambience suit the level. Trace events fill a
 * per-level record while frames are stepped, and the expectations read it afterwards.
 */
#include "EngineFixture.h"

#include "core/GameData.h"
#include "platform/log/LogRecorder.h"
#include "platform/services/StandardSubsystems.h"
#include "player/ItemHolder.h"
#include "scenes/SceneCatalog.h"

#include <set>

namespace {
// Sets up the real gameplay scene at `level` and plays past any opening cut-scene.
struct LevelRun {
    int level = 0;
    bool started = false;
    bool holdsRifle = false;
    std::set<std::string> music;
    int errors = 0;
};
} // namespace

TEST(AllLevels, EveryLevelSetsUpWithoutErrors) {
    Log::SetConsoleEnabled(false);
    for (int level = 1; level <= 9; ++level) {
        LevelRun run;
        run.level = level;
        // The recorder and `run` are declared before the engine and so outlive it; the trace
        // listener below holds `run` by reference.
        LogRecorder log;
        Engine engine;
        AddStandardSubsystems(engine);
        engine.Assets().Get<GameData>().SelectedLevel = level;
        engine.Trace().AddListener([&run](const TraceEvent& e) {
            if (e.kind == "level") run.started = true;
            if (e.kind == "music") run.music.insert(std::get<std::string>(*e.Field("clip")));
        });
        RegisterScenes(engine.Scenes(), StartOptions{level});
        engine.Scenes().LoadScene("Intro");
        // Gives up after 600 frames, so a level that never starts fails an expectation instead of
        // looping forever.
        for (int frame = 0; frame < 60 * 10 && !run.started; ++frame) engine.Step();
        engine.Step();
        SceneObject* player = engine.Find("Player");
        ASSERT_NE(player, nullptr) << "level " << level;
        run.holdsRifle = player->GetComponent<ItemHolder>()->isEquiped(Items::Sniper);
        run.errors = log.Count(LogLevel::Error);

        EXPECT_TRUE(run.started) << "level " << level << " never started";
        EXPECT_EQ(run.errors, 0) << "level " << level;
        bool rifleLevel = level == 4 || level == 8 || level == 9;
        EXPECT_EQ(run.holdsRifle, rifleLevel) << "level " << level;
        EXPECT_EQ(run.music.count(level <= 4 ? "WindAmbience" : "NightAmbience"), 1u) << "level " << level;
    }
    Log::SetConsoleEnabled(true);
}
