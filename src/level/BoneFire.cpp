#include "level/BoneFire.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioSourceX.h"
#include "core/GameData.h"
#include "level/GamePlayHandler.h"
#include "level/HintManager.h"
#include "level/HudRequests.h"
#include "level/SubtitleManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "player/ItemHolder.h"

namespace {
int SelectedLevel() {
    return Engine::Current().Assets().Get<GameData>().SelectedLevel;
}

ItemHolder* Hand() {
    GamePlayHandler* handler = GamePlayHandler::Instance();
    return handler ? handler->itemHolder.Get() : nullptr;
}

void CompleteLevelIn(float seconds) {
    if (HudRequests* hud = HudRequests::Current()) hud->OpenLevelComplete(seconds);
}
} // namespace

void BoneFire::Start() {
    const int level = SelectedLevel();
    CanInteract = level == kLevel;
    if (CanInteract)
        if (HintManager* hints = HintManager::Instance()) hints->Add(GetObject(), HintType::BoneFire, 2);
    if (level > kLevel) StartFire(true);
}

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
        if (AudioClipSources* clips = AudioClipSources::Instance()) AudioSourceX::XPlay(*fire, clips->BoneFire);
    } else {
        Log::Warning("BoneFire: no audio source on '" + GetObject().Name() + "'; the fire burns silently");
    }
    for (const Ref<ParticleSystem>& effect : particles)
        if (effect) effect->Play();
}

void BoneFire::OnInteract() {
    ItemHolder* hand = Hand();
    if (!hand || !hand->isEquiped(Items::DeadBird)) return;
    StartFire(false);
    CanInteract = false;
    if (SceneObject* bird = deadBird.Get()) bird->SetActive(true);
    hand->UnEquipCurrentItem();
    if (HintManager* hints = HintManager::Instance()) hints->Remove(HintType::BoneFire);
    CompleteLevelIn(kPanelDelay);
    if (SubtitleManager* lines = SubtitleManager::Instance()) lines->Show(SubtitleManager::IWillRest(), 2.5f, 0.0f, false);
}
