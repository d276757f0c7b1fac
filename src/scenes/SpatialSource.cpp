/*
 * Adds the source with play-on-awake switched off, so the caller can finish setting up the
 * returned reference before it starts the sound.
 */
#include "scenes/SpatialSource.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"

AudioSource& SpatialSource::Add(SceneObject& object, float minDistance, float maxDistance, float blend) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(blend);
    source.SetRolloff(AudioRolloff::Logarithmic);
    source.SetMinDistance(minDistance);
    source.SetMaxDistance(maxDistance);
    return source;
}
