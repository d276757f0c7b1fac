/*
 * Checks how the manager's music source, its effects source and the sources registered in its
 * library answer to play, pause, resume and the two global switches. Each test gets a fresh scene
 * with a manager and one spare source, drives them directly and steps the engine where playback
 * time matters. The switches are static and so shared by the whole process, which is why the
 * fixture sets them before and after each test.
 */
#include "EngineFixture.h"

#include "audio/AddSourceInLibrary.h"
#include "audio/AudioClipSources.h"
#include "audio/AudioManager.h"
#include "audio/AudioSourceX.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/LogRecorder.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsSystem.h"

#include <vector>

namespace {
// Sized for 48000 mono samples a second, so the default ten seconds is 480000 samples: long enough
// that no test here runs off the end of the clip while stepping.
std::shared_ptr<AudioClip> Tone(const char* name, float seconds = 10.0f) {
    return AudioClip::Create(name, 1, std::vector<float>(static_cast<size_t>(seconds * 48000), 0.1f));
}

class Sound : public EngineFixture {
protected:
    Sound() {
        AudioManager::IsSfxOn = AudioManager::IsMusicOn = true;
        LoadAndStep("S", [this](Scene& s) {
            manager = &s.CreateObject("AudioManager").AddComponent<AudioManager>();
            prop = &s.CreateObject("Radio").AddComponent<AudioSource>();
        });
    }
    // A test may leave a switch off; turning both back on keeps that from silencing later tests in
    // the same process.
    ~Sound() override { AudioManager::IsSfxOn = AudioManager::IsMusicOn = true; }
    AudioSource& Music() { return *manager->music_source; }

    // Borrowed pointers: the scene's objects own these components, so `prop` must not be used once
    // its object is destroyed.
    AudioManager* manager = nullptr;
    AudioSource* prop = nullptr;
    std::shared_ptr<AudioClip> wind = Tone("WindAmbience"), click = Tone("UIClick", 0.2f);
};
} // namespace

TEST_F(Sound, ManagerOwnsItsTwoSourcesAsChildrenAndRegistersThem) {
    EXPECT_EQ(manager->sfx_source->GetObject().Name(), "SFX-Source");
    EXPECT_EQ(manager->music_source->GetObject().Name(), "Music-Source");
    EXPECT_EQ(manager->sfx_source->GetObject().GetTransform().Parent(), &manager->GetTransform());
    EXPECT_FLOAT_EQ(manager->sfx_source->MaxDistance(), 2000.0f);
    EXPECT_EQ(manager->audioTracks.size(), 2u);
}

TEST_F(Sound, PlayMusicKeepsOrRestartsTheSameClip) {
    manager->PlayMusic(wind, 1.0f);
    StepSeconds(1.0);
    // The clip is already playing, so the whole call is ignored, its volume included: the volume
    // stays at 1.0 and the time near 1 s.
    manager->PlayMusic(wind, 0.3f);
    EXPECT_GT(Music().Time(), 0.9f) << "already playing: left running";
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);
    // Passing false gives up that protection: the same clip starts again from 0 and the new volume
    // of 0.3 takes effect.
    manager->PlayMusic(wind, 0.3f, false);
    EXPECT_FLOAT_EQ(Music().Time(), 0.0f);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.3f);
    EXPECT_TRUE(Music().Loop());
}

TEST_F(Sound, PlayMusicRestartsAStoppedClipAndMusicOffSilencesOnlyMusic) {
    manager->PlayMusic(wind);
    StepSeconds(1.0);
    manager->PauseAllSounds();
    // Being the same clip is not enough to be left alone; it must also be playing. After the pause
    // it is not, so it starts from 0 rather than from the 1 s it had reached.
    manager->PlayMusic(wind);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(Music().Time(), 0.0f);

    // Stopped first, so that silence after the next PlayMusic shows a refused start and not music
    // left over from before.
    Music().Stop();
    AudioManager::IsMusicOn = false;
    manager->PlayMusic(wind);
    AudioSourceX::XPlay(*prop, wind);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_FALSE(prop->IsPlaying());
    manager->PlaySfx(click);
    EXPECT_EQ(manager->sfx_source->OneShotCount(), 1) << "effects still play";
}

TEST_F(Sound, DoublePauseRecordsSilenceSoResumeRestartsNothing) {
    // Registered in the library first, so that the manager's pause and resume reach this source
    // too.
    AudioSourceX::AddInMusicLibrary(AudioSourceX::SetLoop(*prop, true));
    AudioSourceX::XPlay(*prop, wind);
    StepSeconds(0.5);
    manager->PauseAllSounds();
    EXPECT_FALSE(prop->IsPlaying());
    manager->ResumeAllSounds();
    EXPECT_TRUE(prop->IsPlaying());
    EXPECT_NEAR(prop->Time(), 0.5f, 0.05f) << "resumed where it was";
    manager->PauseAllSounds();
    // Each pause records afresh which sources are playing. The second finds `prop` already silent
    // and overwrites the first record, so the resume has nothing to restart.
    manager->PauseAllSounds();
    manager->ResumeAllSounds();
    EXPECT_FALSE(prop->IsPlaying());
}

TEST_F(Sound, OneShotPlaysOverPausedSoundAndResumeNeedsMusicOn) {
    manager->PlayMusic(wind);
    manager->PauseAllSounds();
    manager->PlaySfx(click, true, 0.25f);
    EXPECT_EQ(manager->sfx_source->OneShotCount(), 1);
    AudioManager::IsMusicOn = false;
    // Created only now, so the count covers what the resume logs and nothing from the earlier
    // calls.
    LogRecorder log;
    manager->ResumeAllSounds();
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(log.Count("Can't Resume Sounds Bcz Music State Is Set To False!"), 1);
}

TEST_F(Sound, DuplicateRegistrationWarnsOnceAndDestroyedSourcesDropInOrder) {
    LogRecorder log;
    manager->AddNewAudioLibrary(prop);
    manager->AddNewAudioLibrary(prop);
    EXPECT_EQ(log.Count("Same Source Found!"), 1);
    EXPECT_EQ(manager->audioTracks.size(), 3u);
    AudioSource* other = &engine.Scenes().ActiveScene().CreateObject("Fire").AddComponent<AudioSource>();
    manager->AddNewAudioLibrary(other);
    // The library holds four tracks by now: the manager's two, `prop` and `other`. Losing `prop`
    // leaves three and moves `other` from index 3 to index 2, with the order of the rest kept.
    engine.Destroy(prop->GetObject());
    Step();
    manager->PauseAllSounds();
    ASSERT_EQ(manager->audioTracks.size(), 3u);
    EXPECT_EQ(manager->audioTracks[2].source.Get(), other);
}

TEST_F(Sound, SwitchesLoadOnEnableAndSaveOnDisableWhenAsked) {
    SettingsSystem::Of(engine).Store().SetString(AudioManager::MUSIC_KEY, "false");
    SettingsSystem::Of(engine).Store().SetString(AudioManager::SFX_KEY, "TRUE");
    manager->SaveSettings = true;
    manager->SetEnabled(false);
    EXPECT_EQ(SettingsSystem::Of(engine).Store().GetString(AudioManager::MUSIC_KEY, ""), "True")
        << "disable saved the live switches";
    // Disabling has just overwritten the stored "false" with "True", so it is written again to
    // give the enable something that differs from the live switch.
    SettingsSystem::Of(engine).Store().SetString(AudioManager::MUSIC_KEY, "false");
    manager->SetEnabled(true);
    EXPECT_FALSE(AudioManager::IsMusicOn);
    EXPECT_TRUE(AudioManager::IsSfxOn);
}

TEST_F(Sound, LibraryComponentRegistersAndRegistryKeepsTheFirst) {
    Scene& scene = engine.Scenes().ActiveScene();
    SceneObject& fire = scene.CreateObject("BoneFire");
    fire.AddComponent<AudioSource>().SetClip(wind);
    // The component looks for a source on its own object as it is added, so the AudioSource has to
    // be there first. The library then grows from two tracks to three.
    auto& add = fire.AddComponent<AddSourceInLibrary>();
    EXPECT_EQ(add.source.Get(), fire.GetComponent<AudioSource>());
    EXPECT_EQ(manager->audioTracks.size(), 3u);
    auto& first = scene.CreateObject("Clips").AddComponent<AudioClipSources>();
    scene.CreateObject("Clips2").AddComponent<AudioClipSources>();
    EXPECT_EQ(AudioClipSources::Instance(), &first);
}
