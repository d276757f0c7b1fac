/*
 * Sets the fire up at start by its `role`: usable with a hint, smoking, or left cold. StartFire
 * serves both the smoking fire and the cooking one. OnInteract does nothing without the dead bird
 * in hand; with it, the fire is lit, closed to further use, and the level's end is passed to
 * LevelEnds.
 */
#include "level/BoneFire.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioSourceX.h"
#include "level/GamePlayHandler.h"
#include "level/HintManager.h"
#include "level/LevelEnds.h"
#include "level/SubtitleManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "player/ItemHolder.h"

namespace {
// Null when the handler or its holder is absent, which OnInteract treats like a hand without the
// bird.
ItemHolder* Hand(const StoryServices& story) {
    GamePlayHandler* handler = story.gameplay.Get();
    return handler ? handler->itemHolder.Get() : nullptr;
}

} // namespace

void BoneFire::Start() {
    CanInteract = role == FireRole::WaitsForBird;
    if (CanInteract)
        if (HintManager* hints = story.hints.Get()) hints->Add(GetObject(), HintType::BoneFire, 2);
    if (role == FireRole::Smoking) StartFire(true);
}

// The smoke-only path returns before the light and sound are touched. Its size check tolerates a
// short effect list: with two entries the embers play and the smoke is skipped.
void BoneFire::StartFire(bool justSmoke) {
    if (justSmoke) {
        // The nights after the hunt: the fire smoulders, smoke rising and embers glowing in the dark.
        for (const int i : {kEmbersIndex, kSmokeIndex})
            if (particles.size() > static_cast<size_t>(i) && particles[i]) particles[i]->Play();
        return;
    }
    if (Light* light = lightObj.Get()) light->GetObject().SetActive(true);
    source = GetObject().GetComponent<AudioSource>();
    if (AudioSource* fire = source.Get()) {
        AudioSourceX::AddInMusicLibrary(*fire);
        AudioSourceX::SetLoop(*fire, true);
        AudioSourceX::SetVolume(*fire, kVolume);
        if (AudioClipSources* clips = story.clips.Get()) AudioSourceX::XPlay(*fire, clips->BoneFire);
    } else {
        Log::Warning("BoneFire: no audio source on '" + GetObject().Name() + "'; the fire burns silently");
    }
    for (const Ref<ParticleSystem>& effect : particles)
        if (effect) effect->Play();
}

void BoneFire::OnInteract() {
    ItemHolder* hand = Hand(story);
    if (!hand || !hand->isEquiped(Items::DeadBird)) return;
    StartFire(false);
    // Closed at once, because the level-complete panel is still seconds away and the fire must not
    // be cooked on twice.
    CanInteract = false;
    if (SceneObject* bird = deadBird.Get()) bird->SetActive(true);
    // Comes after the check for the bird; with the hand emptied, a repeated call would stop at
    // that check.
    hand->UnEquipCurrentItem();
    if (HintManager* hints = story.hints.Get()) hints->Remove(HintType::BoneFire);
    LevelEnds::Complete(levelEnds, kPanelDelay, GetObject().Name());
    if (SubtitleManager* lines = story.lines.Get()) lines->Show(SubtitleManager::IWillRest(), 2.5f, 0.0f, false);
}
