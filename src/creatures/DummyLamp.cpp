/*
 * Turns one hit on a lamp into the end of the level. Start registers the hint and the audio
 * sources; DoDamage then darkens the lamp, swaps the hum for the shot sound, schedules completion
 * and plays the particles. The didHit flag makes all of that happen once.
 */
#include "creatures/DummyLamp.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioSourceX.h"
#include "level/HintManager.h"
#include "level/LevelEnds.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

void DummyLamp::Start() {
    // The marker sits on the glowing lamp, not at the foot of its post.
    if (HintManager* hints = story.hints.Get())
        hints->Add(emmisionObj ? *emmisionObj.Get() : GetObject(), HintType::DummyLamp, 1);
    source = GetComponent<AudioSource>();
    if (AudioSource* own = source.Get()) AudioSourceX::AddInMusicLibrary(*own);
    // The hum pauses with the panels too.
    if (AudioSource* hum = rootSource.Get(); hum && hum != source.Get())
        AudioSourceX::AddInMusicLibrary(*hum);
}

void DummyLamp::DoDamage(const Vector3&) {
    // Without this a second hit would ask for level completion again.
    if (didHit) return;
    didHit = true;
    if (SceneObject* glow = emmisionObj.Get()) glow->SetActive(false);
    // Stopped before the shot sound starts: the hum may share this object's own source, and
    // stopping it afterwards would cut the shot off.
    if (AudioSource* hum = rootSource.Get()) hum->Stop();
    AudioClipSources* clips = story.clips.Get();
    if (AudioSource* own = source.Get(); own && clips)
        AudioSourceX::XPlay(AudioSourceX::SetVolume(*own, kShotVolume), clips->WickmawShot);
    LevelEnds::Complete(levelEnds, kPanelDelay, GetObject().Name());
    if (HintManager* hints = story.hints.Get()) hints->Remove(HintType::DummyLamp);
    for (const Ref<ParticleSystem>& burst : particles)
        if (ParticleSystem* p = burst.Get()) p->Play();
}
