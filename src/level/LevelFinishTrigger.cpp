/*
 * Closes a level in two separate steps: a timed routine shows two subtitles and a hint marker, and
 * the player's first entry into the trigger removes that hint and completes the level, after a
 * fade if there is one.
 */
#include "level/LevelFinishTrigger.h"

#include "level/CameraFadeX.h"
#include "level/HintManager.h"
#include "level/LevelEnds.h"
#include "level/SubtitleManager.h"
#include "platform/scene/SceneObject.h"

void LevelFinishTrigger::ReachFinishPoint() {
    StartRoutine(FinishRoutine());
}

Routine LevelFinishTrigger::FinishRoutine() {
    co_await Wait::Seconds(kFirstLineAfter);
    if (SubtitleManager* lines = story.lines.Get())
        lines->Show(SubtitleManager::HeDidNotSaw(), 3.0f, 0.0f, false);
    co_await Wait::Seconds(kSecondLineAfter);
    if (SubtitleManager* lines = story.lines.Get())
        lines->Show(SubtitleManager::StayNearBoneFire(), 4.0f, 0.0f, false);
    if (HintManager* hints = story.hints.Get()) {
        hints->Add(GetObject(), HintType::FinishPoint, 1);
        hints->Show();
    }
}

void LevelFinishTrigger::OnTriggerEnter(Component& other) {
    if (!other.GetObject().CompareTag("Player") || isTriggered) return;
    isTriggered = true;
    if (HintManager* hints = story.hints.Get()) hints->Remove(HintType::FinishPoint);
    // Captures the ending pointer and the object's name rather than this, so the callback reads
    // nothing from the trigger when the fade ends.
    auto complete = [ends = levelEnds, who = GetObject().Name()] { LevelEnds::Complete(ends, 0.0f, who); };
    if (CameraFadeX* fade = story.fade.Get()) {
        fade->In(kFadeSeconds, true, complete);
    } else {
        complete();
    }
}
