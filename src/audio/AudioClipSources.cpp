/*
 * The first registry to wake becomes the shared instance, and later ones leave it alone while it
 * lives.
 */
#include "audio/AudioClipSources.h"

void AudioClipSources::Awake() {
    if (!s_instance) s_instance = this;
}
