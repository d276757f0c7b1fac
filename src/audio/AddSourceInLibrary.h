#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/Ref.h"

/// Registers a scene-authored source in the audio library each time it is enabled, and plays it
/// directly when `playOnAwake` is set (not subject to the sound switches).
class AddSourceInLibrary : public Behaviour {
public:
    /// Left unset, the source on this object is taken.
    Ref<AudioSource> source;
    bool playOnAwake = false;

    void OnEnable() override;
};
