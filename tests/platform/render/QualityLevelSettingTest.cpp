/*
 * Checks that the quality level is probed once, remembered in the settings folder and restored on
 * later starts. RunOnce stands for one start of the game: it builds an engine on the folder,
 * restores the level and returns what it saw, so successive calls share nothing but the files. A
 * counting probe shows whether the stored level was used. The last test runs the real probe on the
 * current GL driver.
 */
#include "EngineFixture.h"

#include "platform/render/OffscreenContext.h"
#include "platform/render/QualityLevelSetting.h"
#include "platform/render/QualityProbe.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsSystem.h"

#include <GLES3/gl3.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// Runs one start of an engine on the settings folder `dir`: restores the level with a probe that
/// answers `probed`, then lets `during` act on the renderer.
struct Start {
    QualityLevel restored;
    int probes = 0;
    QualitySettings applied;
};

Start RunOnce(const fs::path& dir, QualityLevel probed, const std::function<void(Engine&)>& during = {}) {
    Engine engine(std::make_unique<FixedClock>(1.0 / 60.0));
    AddStandardSubsystems(engine);
    // The store has to be in place before Restore, which looks there for a remembered level.
    SettingsSystem::Of(engine).SetStore(SettingsStore::Open(dir.string()));
    Start start{};
    start.restored = QualityLevelSetting::Restore(engine, [&] {
        ++start.probes;
        return probed;
    });
    // Read before `during` runs, so it shows what Restore applied and not a change made later in
    // the same start.
    start.applied = engine.Subsystems().Get<Renderer>().Quality();
    if (during) during(engine);
    return start;
}

class QualityLevelSettingTest : public ::testing::Test {
protected:
    QualityLevelSettingTest() { Log::SetConsoleEnabled(false); }
    ~QualityLevelSettingTest() override {
        Log::SetConsoleEnabled(true);
        fs::remove_all(dir);
    }
    // The process id keeps concurrent runs apart, and the destructor removes the folder so that
    // each test begins with no stored level.
    fs::path dir = fs::temp_directory_path() / ("wickmaw-quality-" + std::to_string(::getpid()));
};

} // namespace

TEST_F(QualityLevelSettingTest, TheFirstStartProbesAndLaterStartsKeepTheLastLevelSet) {
    Start first = RunOnce(dir, QualityLevel::Low);
    EXPECT_EQ(first.probes, 1);
    EXPECT_EQ(first.restored, QualityLevel::Low);
    EXPECT_EQ(first.applied.renderScale, QualitySettings::For(QualityLevel::Low).renderScale);
    EXPECT_EQ(first.applied.particleBudget, QualitySettings::For(QualityLevel::Low).particleBudget);

    // The probe would answer High, so getting Low back proves that the first start's level was
    // stored. The change to Medium comes after `restored` is taken and shows up only in the third
    // start.
    Start second = RunOnce(dir, QualityLevel::High, [](Engine& engine) {
        engine.Subsystems().Get<Renderer>().SetQuality(QualityLevel::Medium);
    });
    EXPECT_EQ(second.probes, 0) << "a remembered level is not probed again";
    EXPECT_EQ(second.restored, QualityLevel::Low);

    Start third = RunOnce(dir, QualityLevel::High);
    EXPECT_EQ(third.probes, 0);
    EXPECT_EQ(third.restored, QualityLevel::Medium);
    EXPECT_EQ(third.applied.shadowMapSize, QualitySettings::For(QualityLevel::Medium).shadowMapSize);
}

TEST_F(QualityLevelSettingTest, AnUnknownStoredLevelIsProbedAgainAndTheGameRecordIsLeftAlone) {
    for (int bad : {-3, 3, 99}) {
        {
            // The inner block ends this handle's life before RunOnce opens the same folder.
            auto store = SettingsStore::Open(dir.string());
            store->SetInt(QualityLevelSetting::kKey, bad);
            store->SetString("GameData", "{\"QualityIndex\":0}");
        }
        Start start = RunOnce(dir, QualityLevel::Medium);
        EXPECT_EQ(start.probes, 1) << bad;
        EXPECT_EQ(start.restored, QualityLevel::Medium) << bad;
        // Opened afresh to see what was kept: the probed level must have replaced the bad one, or
        // the next start would probe again, and the neighbouring record must be unchanged.
        auto store = SettingsStore::Open(dir.string());
        EXPECT_EQ(store->GetInt(QualityLevelSetting::kKey), int(QualityLevel::Medium)) << bad;
        EXPECT_EQ(store->GetString("GameData"), "{\"QualityIndex\":0}") << bad;
    }
}

TEST(QualityProbeTest, TheSoftwareRendererGetsLow) {
    auto context = OffscreenContext::Create(16, 16);
    if (!context) GTEST_SKIP() << "no EGL / GLES 3 context on this machine; GL tests skipped";
    // The driver's name can be read only while a GL context is current, so `context` must stay
    // alive to the end of the test.
    const std::string name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // A hardware driver may rightly get another level, so the expectation is limited to software
    // renderers.
    if (!QualityProbe::IsSoftware(name)) GTEST_SKIP() << "a hardware driver: " << name;
    EXPECT_EQ(QualityProbe::Pick(), QualityLevel::Low);
}
