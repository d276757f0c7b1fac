/*
 * Drives a radio whose role decides what one interaction does. The crackling one loops a sound,
 * shows a line and ends the level after a delay; the one that calls for help runs a timed routine
 * that reports the call, shows a second line and then ends the level. Start finds the audio source
 * that PlayOnSource later uses, so it has to run first.
 */
#include "level/Radio.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioSourceX.h"
#include "level/HintManager.h"
#include "level/LevelEnds.h"
#include "level/SubtitleManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

#include <string>

namespace {
void ShowLine(const StoryServices& story, const char* text, float duration, float delay) {
    if (SubtitleManager* lines = story.lines.Get()) lines->Show(text, duration, delay, false);
}
} // namespace

void Radio::Start() {
    CanInteract = role != RadioRole::Silent;
    if (!CanInteract) return;
    source = GetObject().GetComponent<AudioSource>();
    if (AudioSource* own = source.Get()) {
        AudioSourceX::AddInMusicLibrary(*own);
    } else {
        Log::Warning("Radio: no audio source on '" + GetObject().Name() + "'; the radio stays silent");
    }
    if (HintManager* hints = story.hints.Get()) hints->Add(GetObject(), HintType::Radio, 0);
}

void Radio::OnInteract() {
    if (role == RadioRole::Crackles) {
        PlayOnSource(&AudioClipSources::RadioNotWorking, true);
        ShowLine(story, SubtitleManager::UselessRadio(), 2.0f, 2.0f);
        LevelEnds::Complete(levelEnds, kBrokenPanelDelay, GetObject().Name());
    } else if (role == RadioRole::CallsForHelp) {
        StartRoutine(HelpRoutine());
    }
    if (HintManager* hints = story.hints.Get()) hints->Remove(HintType::Radio);
    // One use per radio: a second interaction would complete the level or start the routine again.
    CanInteract = false;
}

Routine Radio::HelpRoutine() {
    ShowLine(story, SubtitleManager::RadioWorking(), 1.5f, 2.0f);
    PlayOnSource(&AudioClipSources::RadioWorking, false);
    if (onCallForHelp) onCallForHelp();
    co_await Wait::Seconds(kHelpMessageAfter);
    ShowLine(story, SubtitleManager::HelpIsComing(), 2.5f, 0.0f);
    co_await Wait::Seconds(kPanelAfterHelp);
    // The wait has already passed inside the routine, so the delay here is zero, unlike in the
    // crackling branch.
    LevelEnds::Complete(levelEnds, 0.0f, GetObject().Name());
}

void Radio::PlayOnSource(std::shared_ptr<AudioClip> AudioClipSources::*clip, bool loop) {
    AudioSource* own = source.Get();
    AudioClipSources* clips = story.clips.Get();
    // A missing source or clip registry costs just the sound; the subtitles and the level's end
    // still follow.
    if (!own || !clips) return;
    AudioSourceX::XPlay(*own, clips->*clip);
    AudioSourceX::SetVolume(*own, kVolume);
    AudioSourceX::SetLoop(*own, loop);
}
