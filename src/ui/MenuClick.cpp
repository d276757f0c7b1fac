/*
 * Plays the click through the audio manager, and stays silent unless the clip store exists too.
 */
#include "ui/MenuClick.h"

#include "audio/AudioClipSources.h"
#include "audio/AudioManager.h"

void PlayMenuClick() {
    AudioClipSources* clips = AudioClipSources::Instance();
    if (AudioManager* audio = AudioManager::Instance(); audio && clips) audio->PlaySfx(clips->UIClick, true, 0.25f);
}
