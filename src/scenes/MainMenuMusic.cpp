/*
 * Holds the menu track back by an end-of-frame wait; Start only launches the routine.
 */
#include "scenes/MainMenuMusic.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioManager.h"
#include "platform/math/Random.h"

void MainMenuMusic::Start() {
    StartRoutine(PlayAfterFirstFrame());
}

Routine MainMenuMusic::PlayAfterFirstFrame() {
    co_await Wait::EndOfFrame();
    AudioClipSources* clips = AudioClipSources::Instance();
    AudioManager* audio = AudioManager::Instance();
    // Both singletons are read after the wait, and if either is missing no music plays.
    if (!clips || !audio) co_return;
    if (Random::Value() > 0.5f) {
        audio->PlayMusic(clips->MainMenu_1, 1.0f, true);
    } else {
        audio->PlayMusic(clips->MainMenu_2, 0.45f, true);
    }
}
