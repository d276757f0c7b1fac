/*
 * Runs the last scare of a level as one timed routine: swing until the player is near, settle,
 * flee, speak a line, then end the level. Start decides by role whether the object takes part and
 * collects the player, clip player and audio source that the routine needs. PlayScareAnim must
 * therefore come after a Start in a working role. One audio source serves both the looping creak
 * and the flight sound.
 */
#include "creatures/DecorAI.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioSourceX.h"
#include "creatures/ScareTrace.h"
#include "level/GamePlayHandler.h"
#include "level/HintManager.h"
#include "level/LevelEnds.h"
#include "level/SubtitleManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

#include <limits>

namespace {
constexpr float kSwingVolume = 0.15f;
constexpr float kCrossFadeSeconds = 0.25f;

// The member pointer lets callers name a clip without testing the clip collection themselves;
// without a collection the result is null.
AudioClipSources::Clip ClipOf(const StoryServices& story, AudioClipSources::Clip AudioClipSources::*field) {
    AudioClipSources* clips = story.clips.Get();
    return clips ? clips->*field : nullptr;
}

void Say(const StoryServices& story, const char* line, float duration, float delay) {
    if (SubtitleManager* lines = story.lines.Get()) lines->Show(line, duration, delay, false);
}
} // namespace

void DecorAI::Start() {
    if (role == DecorRole::Gone) {
        GetObject().SetActive(false);
        return;
    }
    // An inert decor leaves player, anim and source empty, which is what makes PlayScareAnim warn
    // and return.
    if (role == DecorRole::Inert) return;
    if (HintManager* hints = story.hints.Get())
        hints->Add(figure ? *figure.Get() : GetObject(), HintType::MovingDecor, 1);
    if (GamePlayHandler* handler = story.gameplay.Get()) player = handler->Player;
    anim = GetComponent<ClipPlayer>();
    source = GetComponent<AudioSource>();
    if (AudioSource* s = source.Get()) AudioSourceX::AddInMusicLibrary(*s);
}

void DecorAI::PlayScareAnim() {
    if (!player || !anim || !source) {
        Log::Warning(
            "Scares: the moving decor has no player, clip player or audio source (it works only where the level "
            "has it work); no scare");
        return;
    }
    StartRoutine(ScareRoutine());
}

Routine DecorAI::ScareRoutine() {
    Swing();
    ScareTrace::Stage("decor_swing");
    // Measured from this very frame on, then once a frame.
    while (DistanceToPlayer() > kSettleDistance)
        co_await Wait::Frame();
    Settle();
    ScareTrace::Stage("decor_settle");
    co_await Wait::Seconds(kSettleSeconds);
    Flee();
    ScareTrace::Stage("decor_flee");
    co_await Wait::Seconds(kFleeSeconds);
    Say(story, SubtitleManager::JustANightmare(), 1.0f, 0.0f);
    co_await Wait::Seconds(kLastLineSeconds);
    CompleteLevel();
}

void DecorAI::Swing() {
    if (Transform* first = GetTransform().GetChild(0)) first->GetObject().SetActive(true);
    // The setters hand the source on, so loop and volume are in place before the clip starts.
    if (AudioSource* s = source.Get())
        AudioSourceX::XPlay(AudioSourceX::SetVolume(AudioSourceX::SetLoop(*s, true), kSwingVolume),
                            ClipOf(story, &AudioClipSources::DecorSwing));
    if (ClipPlayer* clips = anim.Get()) clips->Play(animSwing);
}

void DecorAI::Settle() {
    // The hint goes as soon as the player has come close, since it has then done its work.
    if (HintManager* hints = story.hints.Get()) hints->Remove(HintType::MovingDecor);
    if (AudioSource* s = source.Get()) s->Stop();
    if (ClipPlayer* clips = anim.Get()) clips->CrossFade(animNormal, kCrossFadeSeconds);
}

void DecorAI::Flee() {
    if (ClipPlayer* clips = anim.Get()) clips->Play(animFlee);
    // Loop and volume are set again because Swing left this same source looping at 0.15.
    if (AudioSource* s = source.Get())
        AudioSourceX::XPlay(AudioSourceX::SetVolume(AudioSourceX::SetLoop(*s, false), 1.0f),
                            ClipOf(story, &AudioClipSources::DecorFlee));
    // The 4 s delay falls inside the 12 s flight wait, so this line comes well before the last
    // one.
    Say(story, SubtitleManager::IAmAfraid(), 2.0f, 4.0f);
}

float DecorAI::DistanceToPlayer() const {
    // A player that is gone is never near.
    SceneObject* watcher = player.Get();
    // Infinity stays above kSettleDistance, so without a player the routine keeps swinging and the
    // level does not complete from here.
    if (!watcher) return std::numeric_limits<float>::infinity();
    return Vector3::Distance(GetTransform().Position(), watcher->GetTransform().Position());
}

void DecorAI::CompleteLevel() {
    // No extra delay is asked for, because ScareRoutine has already waited kLastLineSeconds.
    LevelEnds::Complete(levelEnds, 0.0f, GetObject().Name());
}
