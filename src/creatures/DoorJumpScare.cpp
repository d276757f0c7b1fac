/*
 * Drives a scare in two gated steps: entering the trigger silences a whisper and reveals the
 * props, and looking along world +X then starts the routine that ends it. The flags enteredHut and
 * hasSeenGhost only move from false to true, so each step happens once and in that order. The
 * trigger callback sets the first, Update polls for the second, and the routine finally hands over
 * to the moving decor.
 */
#include "creatures/DoorJumpScare.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioManager.h"
#include "audio/AudioSourceX.h"
#include "creatures/DecorAI.h"
#include "creatures/ScareTrace.h"
#include "level/GamePlayHandler.h"
#include "level/HintManager.h"
#include "level/SubtitleManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

#include <cmath>

namespace {
// Float noise in a forward vector must not tip an exact kSeeAngle below it.
constexpr float kAngleNoise = 1e-3f;

AudioClipSources::Clip ClipOf(const StoryServices& story, AudioClipSources::Clip AudioClipSources::*field) {
    AudioClipSources* clips = story.clips.Get();
    return clips ? clips->*field : nullptr;
}

void PlaySfx(const StoryServices& story, AudioClipSources::Clip AudioClipSources::*field, float volume) {
    if (AudioManager* audio = story.audio.Get()) audio->PlaySfx(ClipOf(story, field), true, volume);
}
} // namespace

void DoorJumpScare::Start() {
    source = GetComponent<AudioSource>();
    if (AudioSource* whisper = source.Get()) {
        AudioSourceX::AddInMusicLibrary(*whisper);
        AudioSourceX::XPlay(AudioSourceX::SetLoop(*whisper, true), ClipOf(story, &AudioClipSources::Whisper));
    } else {
        Log::Warning("Scares: the hut door has no audio source; no whispering");
    }
    if (GamePlayHandler* handler = story.gameplay.Get()) player = handler->Player;
    // The props start hidden whatever state they were authored in.
    SetShown(false);
    if (HintManager* hints = story.hints.Get()) hints->Add(GetObject(), HintType::Whispers, 0);
}

void DoorJumpScare::OnTriggerEnter(Component& other) {
    // Other objects are ignored, and so are later entries by the player; otherwise coming back in
    // would show the props again after ScareNow had hidden them.
    if (!other.GetObject().CompareTag("Player") || enteredHut) return;
    PlaySfx(story, &AudioClipSources::WhisperStop, 1.0f);
    if (AudioSource* whisper = source.Get()) whisper->Stop();
    if (HintManager* hints = story.hints.Get()) hints->Remove(HintType::Whispers);
    SetShown(true);
    enteredHut = true;
    ScareTrace::Stage("entered");
}

void DoorJumpScare::Update() {
    if (!enteredHut || hasSeenGhost) return;
    SceneObject* watcher = player.Get();
    // A player that is gone leaves the scare pending rather than starting it.
    if (!watcher || !FacesPlusX(watcher->GetTransform().Forward())) return;
    // Set before the routine starts, so the next frame cannot start a second one while the decor
    // is still turning.
    hasSeenGhost = true;
    ScareTrace::Stage("seen");
    StartRoutine(ScareNow());
}

bool DoorJumpScare::FacesPlusX(const Vector3& forward) {
    const Vector3 flat(forward.x, 0.0f, forward.z);
    // A flattened vector shorter than 0.0001 has no usable direction and would make normalizing
    // meaningless.
    if (flat.SqrMagnitude() < 1e-8f) return false;
    // Only the heading counts: a forward of (0.8, -0.6, 0.08) flattens to about 5.7 degrees off +X
    // and passes, however far down the player looks. The effective limit is 9.999 degrees, so a
    // heading of exactly 10 that computes slightly low still fails.
    return Vector3::Angle(flat.Normalized(), Vector3(1.0f, 0.0f, 0.0f)) < kSeeAngle - kAngleNoise;
}

Routine DoorJumpScare::ScareNow() {
    PlaySfx(story, &AudioClipSources::DecorShowUp, 0.5f);
    if (SubtitleManager* lines = story.lines.Get()) {
        lines->Show(SubtitleManager::WoodenPieceByDoor(), 1.0f, 0.0f, false);
        // Queued together with the first line; the 5 s delay separates them, and the routine does
        // not wait for either.
        lines->Show(SubtitleManager::NeedToInvestigate(), 2.0f, 5.0f, false);
    }
    SceneObject* piece = scaryDecor.Get();
    SceneObject* pose = decorNewPos.Get();
    if (piece && pose) {
        TweenHandle jerk = Tweens::Rotate(TweenSystem::Of(Engine::Current()).Tweens(), piece->GetTransform(),
                                          pose->GetTransform().Rotation(), kJerkSeconds);
        // Waits for the turn to finish, as SetShown(false) below would otherwise hide the piece in
        // the middle of it.
        while (jerk.IsActive())
            co_await Wait::Frame();
    } else {
        // A missing piece or pose only skips the turn; the handover still takes place.
        Log::Warning("Scares: the door has no scary decor or no pose for it to turn to");
    }
    SetShown(false);
    if (DecorAI* decor = decorAI.Get())
        decor->PlayScareAnim();
    else
        Log::Warning("Scares: the door has no moving decor to hand over to");
}

// The first child and the scary decor always change together, and either may be missing.
void DoorJumpScare::SetShown(bool shown) {
    if (Transform* first = GetTransform().GetChild(0)) first->GetObject().SetActive(shown);
    if (SceneObject* piece = scaryDecor.Get()) piece->SetActive(shown);
}
