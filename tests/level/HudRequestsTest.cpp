#include "EngineFixture.h"

#include "core/GameData.h"
#include "level/DrinkWater.h"
#include "level/HintManager.h"
#include "level/HudRequests.h"
#include "level/RecordingHud.h"
#include "platform/log/LogRecorder.h"

namespace {
class LevelWithoutHud : public EngineFixture {
protected:
    LevelWithoutHud() {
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
