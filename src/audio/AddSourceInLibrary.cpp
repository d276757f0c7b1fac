/*
 * Falls back to the AudioSource on its own object, and does nothing when there is none either.
 */
#include "audio/AddSourceInLibrary.h"

#include "audio/AudioSourceX.h"
#include "platform/scene/SceneObject.h"

void AddSourceInLibrary::OnEnable() {
    if (!source) source = GetComponent<AudioSource>();
    AudioSource* s = source.Get();
    if (!s) return;
    // Enabling again while the source is still listed only logs the manager's duplicate warning.
    AudioSourceX::AddInMusicLibrary(*s);
    if (playOnAwake) s->Play();
}
