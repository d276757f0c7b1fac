/*
 * Runs the whistle tower's ending. Entering the volume arms the whistle and shows its button,
 * leaving disarms it, and the key pressed while armed starts a routine that plays the whistle,
 * waits, roars and asks for the level's end. Once the routine has set its flag nothing here clears
 * it, so the whistle blows once and later entries and exits are ignored.
 */
#include "level/WhistleTrigger.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioManager.h"
#include "audio/AudioSourceX.h"
#include "core/input/ActionInput.h"
#include "level/HintManager.h"
#include "level/HudRequests.h"
#include "level/LevelEnds.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {
void ShowWhistleButton(bool show) {
    if (HudRequests* hud = HudRequests::Current()) hud->ActiveWhistleButton(show);
}

bool IsPlayer(const Component& other) {
    return other.GetObject().CompareTag("Player");
}
} // namespace

void WhistleTrigger::Start() {
    if (HintManager* hints = story.hints.Get()) hints->Add(GetObject(), HintType::WhistleTower, 0);
    if (AudioSource* roar = monsterRoar.Get()) AudioSourceX::AddInMusicLibrary(*roar);
}

void WhistleTrigger::Update() {
    if (isWhistling || !canWhistle) return;
    Engine& engine = GetObject().GetScene().GetEngine();
    // The whistle button is off with the touch controls while a panel holds the game.
    if (engine.Time().TimeScale() == 0.0f) return;
    if (ActionInput::Of(engine).Down(GameAction::Whistle)) StartRoutine(WhistleRoutine());
}

void WhistleTrigger::OnTriggerEnter(Component& other) {
    if (!IsPlayer(other) || isWhistling) return;
    SetPlayerInside(true);
    // The hint goes on arrival, before any whistle, and leaving does not bring it back.
    if (HintManager* hints = story.hints.Get()) hints->Remove(HintType::WhistleTower);
}

void WhistleTrigger::OnTriggerExit(Component& other) {
    if (!IsPlayer(other) || isWhistling) return;
    SetPlayerInside(false);
}

void WhistleTrigger::SetPlayerInside(bool inside) {
    canWhistle = inside;
    ShowWhistleButton(inside);
}

Routine WhistleTrigger::WhistleRoutine() {
    isWhistling = true;
    // Hides the button without touching canWhistle; isWhistling alone now blocks Update.
    ShowWhistleButton(false);
    AudioClipSources* clips = story.clips.Get();
    if (AudioManager* audio = story.audio.Get(); audio && clips) audio->PlaySfx(clips->Whistle, true, kWhistleVolume);
    co_await Wait::Seconds(kRoarAfter);
    if (AudioSource* roar = monsterRoar.Get()) {
        AudioSourceX::SetVolume(*roar, 1.0f);
        // Looked up again, since the clips may have gone during the wait.
        if (AudioClipSources* now = story.clips.Get()) AudioSourceX::XPlay(*roar, now->WickmawAwake);
    }
    // The delay counts from the roar: 6 s + 8 s puts the panel 14 s after the whistle.
    LevelEnds::Complete(levelEnds, kPanelDelay, GetObject().Name());
}
