#include "EngineFixture.h"

#include "level/HintManager.h"
#include "level/Radio.h"
#include "level/RecordingLevelEnds.h"
#include "platform/audio/AudioSource.h"

#include <string>
#include <vector>

namespace {
// A crackling radio on a bare scene: only what a test hands it, no gameplay scene around it.
class RadioAlone : public EngineFixture {
protected:
    RadioAlone() {
        engine.Trace().AddListener([this](const TraceEvent& e) {
            if (e.kind == "hint_add" || e.kind == "hint_remove")
                log.Add(e.kind + " " + std::get<std::string>(*e.Field("type")));
        });
        LoadAndStep("Bare", [this](Scene& s) {
            hintManager = &s.CreateObject("Hints").AddComponent<HintManager>();
            SceneObject& set = s.CreateObject("Radio");
            set.AddComponent<AudioSource>();
            radio = &set.AddComponent<Radio>();
            radio->role = RadioRole::Crackles;
            radio->levelEnds = &ends;
        });
    }
    RecordingLevelEnds ends;
    HintManager* hintManager = nullptr;
    Radio* radio = nullptr;
};
} // namespace

// Without services handed in the radio still ends the level, and no manager is made for it on the quiet.
TEST_F(RadioAlone, WithoutServicesItEndsTheLevelAndMakesNoManager) {
    radio->Start();
    radio->OnInteract();
    EXPECT_EQ(ends.calls.calls, std::vector<std::string>{"complete 7"});
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(engine.Find("HintManager"), nullptr);
}

// The hints it was handed get its marker at the start and lose it at the interaction.
TEST_F(RadioAlone, ItsHintGoesToTheHintsItWasHanded) {
    radio->story.hints = hintManager;
    radio->Start();
    radio->OnInteract();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"hint_add Radio", "hint_remove Radio"}));
    EXPECT_EQ(ends.calls.calls, std::vector<std::string>{"complete 7"});
}
