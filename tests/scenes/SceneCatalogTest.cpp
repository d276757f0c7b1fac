/*
 * Runs the registered scenes from "Intro" onwards and checks the order they load in, the text they
 * show and the music they start. The fixture listens to the engine's trace and collects scene and
 * clip names, which the tests compare as whole lists, so an extra or missing load fails too. Start
 * has to come first in a test, as it registers the scenes before loading one.
 */
#include "EngineFixture.h"

#include "audio/AudioManager.h"
#include "core/PersistentDataManager.h"
#include "core/SceneHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/ui/Text.h"
#include "scenes/SceneCatalog.h"

#include <string>
#include <vector>

namespace {
class Catalog : public EngineFixture {
protected:
    Catalog() {
        // These flags are static and outlive each test's engine, so they are set here to keep one
        // test from muting the next.
        AudioManager::IsSfxOn = AudioManager::IsMusicOn = true;
        // The listener is in place before Start, which is why "Intro" is the first name in the
        // list.
        engine.Trace().AddListener([this](const TraceEvent& e) {
            if (e.kind == "scene") scenes.push_back(std::get<std::string>(*e.Field("name")));
            if (e.kind == "music") music.push_back(std::get<std::string>(*e.Field("clip")));
        });
    }
    // Level 0 leads through the intro to the menu; the test that passes 7 ends up in "GamePlay"
    // instead.
    void Start(int level = 0) {
        RegisterScenes(engine.Scenes(), StartOptions{level});
        engine.Scenes().LoadScene("Intro");
        Step();
    }
    std::string TextOf(const char* path) { return engine.Find(path)->GetComponent<Text>()->GetText(); }

    std::vector<std::string> scenes, music;
};
} // namespace

TEST_F(Catalog, IntroShowsTheTitleThenTheMenuPlaysOneOfItsTracksWithTheManagersKept) {
    Random::InitState(3);
    Start();
    EXPECT_EQ(TextOf("IntroCanvas/Title"), "WICKMAW");
    EXPECT_FALSE(TextOf("IntroCanvas/Line").empty());
    Ref<AudioManager> audio = AudioManager::Instance();
    Ref<SceneHandler> handler = SceneHandler::Instance();
    Ref<PersistentDataManager> data = PersistentDataManager::Instance();
    EXPECT_TRUE(audio->SaveSettings);

    StepSeconds(3.0);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Intro", "MainMenu"}));
    EXPECT_TRUE(audio && handler && data) << "the persistent managers survive the hand-over";
    EXPECT_EQ(TextOf("MenuCanvas/Title"), "WICKMAW");
    ASSERT_EQ(music.size(), 1u);
    const AudioSource* source = audio->GetMusicSource();
    ASSERT_TRUE(source->IsPlaying());
    // Either track is accepted, and the expected volume follows from the one picked.
    if (music[0] == "MainMenu_1") {
        EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    } else {
        EXPECT_EQ(music[0], "MainMenu_2");
        EXPECT_FLOAT_EQ(source->Volume(), 0.45f);
    }
}

TEST_F(Catalog, TheMenuPicksEitherTrackEachAtItsOwnVolume) {
    Start();
    StepSeconds(3.0);
    std::vector<std::string> picked;
    // Each seed reloads the menu and so makes a new pick. Across the six, both tracks have to turn
    // up at least once.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Random::InitState(seed);
        engine.Scenes().LoadScene("MainMenu");
        Step(2);
        const AudioSource* source = AudioManager::Instance()->GetMusicSource();
        ASSERT_TRUE(source->Clip());
        const std::string name = source->Clip()->Name();
        EXPECT_FLOAT_EQ(source->Volume(), name == "MainMenu_1" ? 1.0f : 0.45f) << name;
        picked.push_back(name);
    }
    EXPECT_NE(std::find(picked.begin(), picked.end(), "MainMenu_1"), picked.end());
    EXPECT_NE(std::find(picked.begin(), picked.end(), "MainMenu_2"), picked.end());
}

TEST_F(Catalog, LevelOptionGoesStraightToTheGameplayStretch) {
    Start(7);
    Step(2);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Intro", "GamePlay"}));
    EXPECT_NE(engine.Find("Desert/MudHouse"), nullptr);
    EXPECT_NE(engine.Find("Desert/WhistleTower"), nullptr);
    // The whole list is compared, so a menu track started on the way would fail here.
    EXPECT_EQ(music, std::vector<std::string>{"NightAmbience"});
}
