#include "EngineFixture.h"

#include "core/GameData.h"
#include "level/DrinkWater.h"
#include "level/HintManager.h"
#include "level/HudRequests.h"
#include "level/RecordingHud.h"
#include "level/RecordingLevelEnds.h"
#include "platform/log/LogRecorder.h"

namespace {
class LevelWithoutHud : public EngineFixture {
protected:
    LevelWithoutHud() {
        // Set before the load, because the water takes part only in level 1.
        engine.Assets().Get<GameData>().SelectedLevel = 1;
        LoadAndStep("GamePlay", [this](Scene& s) {
            s.CreateObject("HintManager").AddComponent<HintManager>();
            water = &s.CreateObject("Water").AddComponent<DrinkWater>();
        });
        Step();
    }
    DrinkWater* water = nullptr;
};
} // namespace

// Without a HUD the requests go nowhere: one warning in the run, nothing made in its place.
TEST_F(LevelWithoutHud, RequestsAreDroppedWithOneWarning) {
    LogRecorder log;
    // Two requests follow each other, yet the warning may appear once.
    water->OnInteract();
    HintManager::Instance()->Remove(HintType::Water);
    EXPECT_EQ(log.Count("no HUD is registered"), 1);
    EXPECT_EQ(engine.Find("UIManager"), nullptr);
}

TEST_F(LevelWithoutHud, ARegisteredHudGetsTheRequestsUntilItLeaves) {
    RecordingHud hud;
    HudRequests::Register(hud);
    water->OnInteract();
    HintManager::Instance()->Remove(HintType::Water);
    HudRequests::Unregister(hud);
    water->OnInteract();
    EXPECT_EQ(hud.calls.calls, std::vector<std::string>{"hint off"});
}

// A story object built alone ends the level through what it was handed; without it, a warning and no end.
TEST_F(LevelWithoutHud, ABareStoryObjectEndsTheLevelThroughWhatItWasHanded) {
    LogRecorder log;
    water->OnInteract();
    EXPECT_EQ(log.Count("'Water' has no level to end"), 1);
    EXPECT_EQ(engine.Assets().Get<GameData>().LevelsUnlocked, 1) << "nothing unlocked";
    RecordingLevelEnds ends;
    water->levelEnds = &ends;
    water->drinkable = true;
    water->Start();
    EXPECT_TRUE(water->CanInteract);
    water->OnInteract();
    EXPECT_EQ(ends.calls.calls, std::vector<std::string>{"complete 0"});
}
