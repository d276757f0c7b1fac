/*
 * Checks the player's settings, floats addressed by an enumeration, on their way between memory,
 * store and engine. Set() clamps a value, Save() writes each under its own "Settings." key, and
 * Load() replaces an unusable entry with its default and one warning. The fixture collects these
 * warnings from the log; the last test builds a real engine instead, to see Apply() reach the
 * audio mixer.
 */
#include "core/PlayerSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Engine.h"
#include "platform/services/StandardSubsystems.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using V = PlayerSettings::Value;

// Settings read from an in-memory store, with the warnings they log.
class StoredSettings : public ::testing::Test {
protected:
    StoredSettings() : store(SettingsStore::OpenInMemory()) {
        Log::SetConsoleEnabled(false);
        // The sink captures `this` and appends to `warnings`, so it must not outlive the fixture.
        sink = Log::AddSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Warning) warnings.push_back(text);
        });
    }
    ~StoredSettings() override {
        // Runs before the members are destroyed, so no later message can reach a `warnings` that
        // is gone.
        Log::RemoveSink(sink);
        Log::SetConsoleEnabled(true);
    }

    std::unique_ptr<SettingsStore> store;
    PlayerSettings settings;
    std::vector<std::string> warnings;
    int sink = 0;
};
} // namespace

TEST_F(StoredSettings, SavedValuesComeBackUnderTheirOwnKeys) {
    settings.Set(V::FieldOfView, 85.0f);
    settings.Set(V::InvertY, 1.0f);
    settings.Set(V::MusicVolume, 0.25f);
    settings.Save(*store);
    EXPECT_EQ(store->GetFloat("Settings.FieldOfView"), 85.0f);
    EXPECT_FALSE(store->HasKey("GameData")) << "the progress record is not touched";

    // A second object, so the values it reports can only be defaults or come from the store.
    PlayerSettings loaded;
    loaded.Load(*store);
    EXPECT_EQ(loaded.Get(V::FieldOfView), 85.0f);
    EXPECT_TRUE(loaded.On(V::InvertY));
    EXPECT_EQ(loaded.Get(V::MusicVolume), 0.25f);
    EXPECT_EQ(loaded.Get(V::HeadBob), PlayerSettings::Default(V::HeadBob));
    EXPECT_TRUE(warnings.empty());
}

// Captions off, run held and zoom toggled, as the game played before the player chose.
TEST_F(StoredSettings, CaptionsRunAndZoomStartAsTheGameWasAndComeBackAsChosen) {
    EXPECT_FALSE(settings.On(V::Captions));
    EXPECT_FALSE(settings.Toggles(V::RunMode));
    EXPECT_TRUE(settings.Toggles(V::ZoomMode));
    settings.Set(V::Captions, 1.0f);
    // For the two modes 1 means that a press toggles and 0 that the key is held, so both are set
    // to the opposite of how they start.
    settings.Set(V::RunMode, 1.0f);
    settings.Set(V::ZoomMode, 0.0f);
    settings.Save(*store);
    EXPECT_EQ(store->GetFloat("Settings.Captions"), 1.0f);
    PlayerSettings loaded;
    loaded.Load(*store);
    EXPECT_TRUE(loaded.On(V::Captions));
    EXPECT_TRUE(loaded.Toggles(V::RunMode));
    EXPECT_FALSE(loaded.Toggles(V::ZoomMode));
}

TEST_F(StoredSettings, ABrokenValueTakesItsDefaultWithOneWarningAndTheOthersSurvive) {
    struct Case {
        const char* stored;
    };
    // "500" and "49.9" are numbers outside the range. "70 degrees" begins with a usable number but
    // has to be refused for its tail, and "nan" needs care because it compares false with both
    // limits.
    for (const Case& c : {Case{"wide"}, Case{"500"}, Case{"49.9"}, Case{""}, Case{"70 degrees"}, Case{"nan"}}) {
        warnings.clear();
        store->SetString("Settings.FieldOfView", c.stored);
        store->SetFloat("Settings.MasterVolume", 0.3f);
        settings.Load(*store);
        EXPECT_EQ(settings.Get(V::FieldOfView), PlayerSettings::Default(V::FieldOfView)) << c.stored;
        EXPECT_EQ(settings.Get(V::MasterVolume), 0.3f) << c.stored;
        // Stops the test here on any other count, as the next line reads the first entry.
        ASSERT_EQ(warnings.size(), 1u) << c.stored;
        EXPECT_NE(warnings[0].find("Settings.FieldOfView"), std::string::npos) << warnings[0];
    }
}

TEST_F(StoredSettings, SetClampsToTheRangeAndTheLargestSubtitleIsBigEnough) {
    settings.Set(V::FieldOfView, 300.0f);
    EXPECT_EQ(settings.Get(V::FieldOfView), PlayerSettings::Max(V::FieldOfView));
    settings.Set(V::PadLookSpeed, -1.0f);
    EXPECT_EQ(settings.Get(V::PadLookSpeed), PlayerSettings::Min(V::PadLookSpeed));
    // The setting is a step and not a size in itself: 2 has to yield a font of at least 46, and 0
    // one smaller than entry 1 of the table.
    settings.Set(V::SubtitleSize, 2.0f);
    EXPECT_GE(settings.SubtitleFont(), 46);
    settings.Set(V::SubtitleSize, 0.0f);
    EXPECT_LT(settings.SubtitleFont(), PlayerSettings::kSubtitleFonts[1]);
}

// Head responses for headphones unless the player turns them off for speakers.
TEST(PlayerSettingsOnTheEngine, TheHrtfSwitchChoosesHeadResponsesOrPanning) {
    Log::SetConsoleEnabled(false);
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    AddStandardSubsystems(engine);
    PlayerSettings& settings = PlayerSettings::Of(engine);
    AudioMixer& mixer = engine.Subsystems().Get<AudioMixer>();
    EXPECT_TRUE(settings.On(V::Hrtf));
    settings.Apply(engine);
    EXPECT_TRUE(mixer.HrtfActive()) << "scripts/setup installs libopenal-data";
    settings.Set(V::Hrtf, 0.0f);
    settings.Apply(engine);
    EXPECT_FALSE(mixer.HrtfActive());
    // Switched back on in the same engine, so the change is shown to work both ways on a running
    // mixer.
    settings.Set(V::Hrtf, 1.0f);
    settings.Apply(engine);
    EXPECT_TRUE(mixer.HrtfActive());
    Log::SetConsoleEnabled(true);
}
